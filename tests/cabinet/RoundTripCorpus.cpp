/*
 * Builds the file sets for LZX round trips. makeRoundTripCase seeds one mt19937_64 from the seed,
 * takes the window from the seed, and asks dataOf for each file's bytes, so every size, kind and
 * content comes from that one generator in a fixed order. dataOf hands each kind to one generator
 * function, and Mix calls dataOf again for pieces of simpler kinds. Because one stream feeds
 * everything, adding or moving any draw changes the bytes a given seed produces.
 */
#include "RoundTripCorpus.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace cabtest {

namespace {

using Rng = std::mt19937_64;

// Both ends are included, so pick(rng, 1, 8) returns 1 through 8; low must not exceed high.
std::size_t pick(Rng& rng, std::size_t low, std::size_t high)
{
    return std::uniform_int_distribution<std::size_t>(low, high)(rng);
}

std::string randomData(Rng& rng, std::size_t n)
{
    std::string s(n, '\0');
    // Each byte takes the low 8 bits of a fresh 64-bit draw, so n bytes cost n draws.
    for (auto& c : s)
        c = static_cast<char>(rng());
    return s;
}

// Appends whole vocabulary entries until there are at least n bytes, then cuts to exactly n, so
// the last entry may be cut mid-word; n of 0 gives an empty string.
std::string words(Rng& rng, std::size_t n)
{
    static const char* const vocabulary[] = {"setup ",  "the ",    "Program Files ", "\r\n",      "int main() ",
                                             "return ", "0x7fff ", "cabinet ",       "window, ", "[Strings]\r\n"};
    std::string s;
    while (s.size() < n)
        s += vocabulary[pick(rng, 0, std::size(vocabulary) - 1)];
    s.resize(n);
    return s;
}

// Puts the opcode at position at, then the target little-endian in the next four bytes, skipping
// any that fall past the end, so a call near the end keeps only part of its operand; at must lie
// inside s. Example: target -2 gives E8 FE FF FF FF.
void putCall(std::string& s, std::size_t at, std::int32_t target)
{
    s[at] = '\xE8';
    for (int k = 0; k < 4 && at + 1 + k < s.size(); ++k)
        s[at + 1 + k] = static_cast<char>(target >> (8 * k));
}

// Dense call opcodes everywhere and in the last 11 bytes of every 32 KiB, where the
// translation stops short.
std::string callsAtFrameEnds(Rng& rng, std::size_t n)
{
    std::string s = randomData(rng, n);
    // Steps forward 1 to 8 bytes at a time, so calls overlap and a later call can overwrite part
    // of an earlier one's operand.
    for (std::size_t i = 0; i < n; i += pick(rng, 1, 8))
        putCall(s, i, static_cast<std::int32_t>(pick(rng, 0, 24000000)) - 12000000);
    // Visits every multiple of 32768 up to the first one at or past n, and sets each of the 11
    // bytes before it to E8 with chance one half. For n = 40000, end is 32768 and then 65536:
    // bytes 32757..32767 are touched, and the second range lies wholly past n.
    for (std::size_t end = 32768; end < n + 32768; end += 32768)
        for (std::size_t i = end >= 11 ? end - 11 : 0; i < std::min(end, n); ++i)
            if (rng() % 2)
                s[i] = '\xE8';
    return s;
}

std::string x86Code(Rng& rng, std::size_t n)
{
    static const std::string ops[] = {"\x55\x8b\xec", "\x8b\x45\x08", "\xc3", "\x83\xec\x10", "\x6a", "\x33\xc0",
                                      "\xff\x15\x00\x10\x40\x00", "\x89\x45\xfc"};
    std::string s;
    while (s.size() < n) {
        if (rng() % 4 == 0) {
            s += std::string(5, '\0');
            // s.size() already counts the five new bytes, so the operand plus the call's end lands
            // in -10000..10000. Example: a call at offset 100 with a pick of 10000 gets target
            // -105.
            putCall(s, s.size() - 5, static_cast<std::int32_t>(pick(rng, 0, 20000)) - 10000 - static_cast<std::int32_t>(s.size()));
        } else {
            s += ops[pick(rng, 0, std::size(ops) - 1)];
        }
    }
    s.resize(n);
    return s;
}

std::string byteRuns(Rng& rng, std::size_t n)
{
    std::string s;
    while (s.size() < n)
        s.append(pick(rng, 1, 5000), static_cast<char>(rng()));
    s.resize(n);
    return s;
}

// A block, then the same block again at distances within a few bytes of the window's
// size: matches at the very edge of what the decoder can reach.
std::string repeatsAtWindowReach(Rng& rng, std::size_t n, std::uint32_t window)
{
    const std::size_t blockLength = pick(rng, 64, 3000);
    const std::string block = randomData(rng, blockLength);
    // Raises n so at least one whole repeat fits: a block, its filler and the second copy take at
    // most window + 3 + blockLength bytes.
    n = std::max(n, window + 2 * blockLength + 8);
    std::string s = block;
    while (s.size() < n) {
        // The distance is measured start to start, so each copy begins window - 3 to window + 3
        // bytes after the one before. With window 32768, blockLength 1000 and a pick of 0, the
        // distance is 32765 and the filler 31765 bytes.
        const std::size_t distance = window + pick(rng, 0, 6) - 3;
        s += words(rng, distance - blockLength);
        s += block;
    }
    s.resize(n);
    return s;
}

std::string dataOf(DataKind kind, Rng& rng, std::size_t n, std::uint32_t window)
{
    switch (kind) {
    case DataKind::Random:
        return randomData(rng, n);
    case DataKind::Words:
        return words(rng, n);
    case DataKind::Zeros:
        // Zeros is the only kind that uses no draws.
        return std::string(n, '\0');
    case DataKind::CallsAtFrameEnds:
        return callsAtFrameEnds(rng, n);
    case DataKind::X86Code:
        return x86Code(rng, n);
    case DataKind::ByteRuns:
        return byteRuns(rng, n);
    case DataKind::RepeatsAtWindowReach:
        return repeatsAtWindowReach(rng, n, window);
    case DataKind::Mix:
        break;
    }
    std::string s;
    while (s.size() < n) {
        // In enum order this covers Random through ByteRuns, so recursion stops after one level;
        // pieces are 1 to 40000 bytes and the total is cut to n.
        const auto part = static_cast<DataKind>(pick(rng, 0, kDataKinds - 3)); // no repeats at reach, no mix
        s += dataOf(part, rng, pick(rng, 1, 40000), window);
    }
    s.resize(n);
    return s;
}

} // namespace

// The table is indexed by the enum value, so it must match the enum's order and length.
std::string kindName(DataKind kind)
{
    static const char* const names[] = {"random", "words", "zeros", "calls-at-frame-ends", "x86", "runs", "repeats-at-window-reach", "mix"};
    return names[static_cast<int>(kind)];
}

std::string RoundTripCase::describe() const
{
    // Example: windowBits 15 and two files give "window 2^15: 0-zeros.bin(10) 1-words.bin(0)".
    std::string s = "window 2^" + std::to_string(windowBits) + ":";
    for (const SourceFile& f : files)
        s += " " + f.name + "(" + std::to_string(f.bytes.size()) + ")";
    return s;
}

RoundTripCase makeRoundTripCase(unsigned seed)
{
    Rng rng(seed);
    RoundTripCase c;
    // windowBits runs from 15 to 21.
    c.windowBits = 15 + static_cast<int>(seed % 7);
    const std::uint32_t window = 1u << c.windowBits;
    const std::size_t count = pick(rng, 1, 20);
    for (std::size_t i = 0; i < count; ++i) {
        // Only the first file's kind comes from the seed; later kinds come from the generator.
        const auto kind = i == 0 ? static_cast<DataKind>((seed / 7) % kDataKinds)
                                 : static_cast<DataKind>(pick(rng, 0, kDataKinds - 1));
        // One draw in 25 picks a large file of 2000000 to 3000000 bytes; otherwise 0 to 300000, so
        // empty files occur.
        const std::size_t size = rng() % 25 == 0 ? pick(rng, 2000000, 3000000) : pick(rng, 0, 300000);
        // The index prefix keeps names distinct even when kinds repeat.
        c.files.push_back({std::to_string(i) + "-" + kindName(kind) + ".bin", dataOf(kind, rng, size, window)});
    }
    return c;
}

} // namespace cabtest
