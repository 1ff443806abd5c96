#pragma once
// Turns a frame into LZX symbols: literals and matches against the window, with the
// three repeated offsets LZX keeps (R0, R1, R2).
//
// Lazy parsing with prices: at each position the repeated offsets are tried first
// (they cost no offset bits), then the match finder; each candidate is scored by the
// bits it saves over coding its bytes as literals, priced with the code lengths of the
// previous block, so that a short match far away loses to a slightly shorter repeated
// or near one, and matches are not taken where literals are cheap. Before taking a match the parser looks one and
// two positions ahead and emits literals instead when a clearly better match starts
// there. Matches never cross the frame's end, which LZX's per-frame realignment needs.
#include "cabinet/LzxMatchFinder.h"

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
    std::uint32_t niceLength = 96;
    int lookahead = 2;
};

// Bits per symbol as the last coded block's trees spent them; the parser's prices.
struct SymbolCosts {
    std::vector<std::uint8_t> main;   // main tree symbols
    std::vector<std::uint8_t> length; // length tree symbols

    // Costs before any block is coded, and of symbols a tree left out.
    static SymbolCosts initial(int mainSymbols);
    static SymbolCosts fromCodeLengths(const std::vector<std::uint8_t>& main, const std::vector<std::uint8_t>& length);
};

class Parser {
public:
    Parser(int windowBits, const ParserSettings& settings);

    void setCosts(SymbolCosts costs) { costs_ = std::move(costs); }

    // Parses [frameStart, frameEnd) of the window (see MatchFinder::setWindow), updating
    // `repeated` as the decoder will.
    void parseFrame(const std::uint8_t* window, std::uint32_t windowStart, std::uint32_t frameStart,
                    std::uint32_t frameEnd, RepeatedOffsets& repeated, std::vector<Item>& out);

private:
    struct Choice {
        std::uint32_t length = 0;
        std::uint32_t formattedOffset = 0; // 0..2: repeated offset; else offset + 2
        int score = 0;
    };
    Choice best(std::uint32_t pos, std::uint32_t frameEnd, const RepeatedOffsets& repeated);
    int matchCost(std::uint32_t length, std::uint32_t formattedOffset) const;
    int score(std::uint32_t pos, std::uint32_t length, std::uint32_t formattedOffset) const;

    MatchFinder finder_;
    ParserSettings settings_;
    std::uint32_t maxOffset_;
    const std::uint8_t* window_ = nullptr;
    std::uint32_t windowStart_ = 0;
    SymbolCosts costs_;
    // literal bits of the frame's bytes, summed from its start: a match's saving
    std::vector<std::uint32_t> literalPrefix_;
    std::uint32_t frameStart_ = 0;
};

} // namespace pw::cab::lzx
