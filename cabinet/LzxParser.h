#pragma once
// Turns a frame into LZX symbols: literals and matches against the window, with the
// three repeated offsets LZX keeps (R0, R1, R2).
//
// A shortest-path parse over the frame: every position is reached by a literal or by
// any length of the matches found at earlier positions (the three repeated offsets,
// which cost no offset bits, and the match finder's candidates, found beforehand), each
// step priced in bits with the given code lengths; the cheapest way to the frame's end
// is emitted. The repeated offsets depend on the path, so each position keeps those of
// its cheapest arrival (an approximation: a dearer arrival with better offsets is not
// kept; for the commonest such case, a match, a literal and the match's offset again
// are priced as one step). A match of niceLength or more is taken without weighing the
// paths through it, which keeps long runs cheap to parse. Matches never cross the
// frame's end, which LZX's per-frame realignment needs.
#include "cabinet/LzxMatchFinder.h"
#include "cabinet/LzxTables.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pw::cab::lzx {

// One symbol of the main tree with what follows it.
struct Item {
    std::uint16_t main = 0;      // < 256: literal; else 256 + slot * 8 + min(length - 2, 7)
    std::uint8_t lengthFooter = 0; // length - 9 when the main symbol's length part is 7
    std::uint8_t extraBitCount = 0;
    std::uint32_t extraBits = 0; // formatted offset - slot base
};

using RepeatedOffsets = std::array<std::uint32_t, 3>;

struct ParserSettings {
    // a match this long is taken without weighing the paths through the bytes it
    // covers, which are not searched either (C++ text: 34 is 0.3 % smaller than 32)
    std::uint32_t niceLength = 34;
    // a match this long ends the search of a position (the longest is kept)
    std::uint32_t searchLength = kMaxMatch;
};

// Bits per symbol as the last coded block's trees spent them; the parser's prices.
struct SymbolCosts {
    std::vector<std::uint8_t> main;   // main tree symbols
    std::vector<std::uint8_t> length; // length tree symbols
    // an offset's low three bits when it has three extra bits or more: 3 each unless
    // the block is expected to code them (aligned)
    std::array<std::uint8_t, kAlignedSymbols> aligned{3, 3, 3, 3, 3, 3, 3, 3};

    // Costs before any block is coded, and of symbols a tree left out.
    static SymbolCosts initial(int mainSymbols);
    static SymbolCosts fromCodeLengths(const std::vector<std::uint8_t>& main, const std::vector<std::uint8_t>& length);
};

class Parser {
public:
    explicit Parser(const ParserSettings& settings) : settings_(settings) {}

    // Parses [frameStart, frameEnd) of the window (absolute positions from windowStart
    // on) with the frame's candidates, updating `repeated` as the decoder will.
    void parseFrame(const std::uint8_t* window, std::uint32_t windowStart, std::uint32_t frameStart,
                    std::uint32_t frameEnd, const FrameMatches& matches, const SymbolCosts& costs,
                    RepeatedOffsets& repeated, std::vector<Item>& out);

private:
    ParserSettings settings_;
    struct Node {
        std::uint32_t cost;   // bits to reach this position of the frame
        std::uint32_t length; // of the step that reaches it (1: a literal)
        std::uint32_t formattedOffset;
        // > 0: the step is a match, a literal, then this many bytes at the match's offset again
        std::uint32_t rep0Tail;
    };
    std::vector<Node> nodes_;
    std::vector<RepeatedOffsets> repeatedAt_; // after a position's step, once the parse has reached it
    std::vector<std::uint32_t> path_;
};

} // namespace pw::cab::lzx
