#pragma once
// Random file sets for LZX round trips: the kinds of data that have broken encoders
// before (call opcodes at frame ends, runs, repeats at the window's reach), mixed and
// sized at random. A case is a pure function of its seed, so any failure is replayed
// by its seed alone.
#include "CabinetTestSupport.h"

#include <string>
#include <vector>

namespace cabtest {

enum class DataKind { Random, Words, Zeros, CallsAtFrameEnds, X86Code, ByteRuns, RepeatsAtWindowReach, Mix };
inline constexpr int kDataKinds = 8;

std::string kindName(DataKind kind);

struct RoundTripCase {
    int windowBits = 21;
    std::vector<SourceFile> files;
    std::string describe() const; // window, and each file's kind and size
};

// Seed s has window 15 + s % 7 and its first file of kind (s / 7) % kDataKinds, so
// every 7 * kDataKinds seeds in a row cover every kind at every window size.
RoundTripCase makeRoundTripCase(unsigned seed);

} // namespace cabtest
