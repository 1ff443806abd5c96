#pragma once
// Writes LZX blocks, one or more whole frames each, and cuts the bit stream into one
// cabinet data block per frame (the stream is realigned to 16 bits at each frame end,
// so a frame's bytes stand alone).
//
// For each block the cheapest of three forms is chosen from exact code lengths:
// verbatim (offset bits written raw), aligned (the low three offset bits Huffman coded,
// which pays when offsets share alignment, as in x86 code and tables) and uncompressed
// (data that does not compress). Trees are sent as differences from the previous
// block's trees through a 20-symbol pretree, with runs of zeros and of equal lengths.
#include "cabinet/BlockEncoder.h"
#include "cabinet/LzxParser.h"

#include <deque>
#include <span>

namespace pw::cab::lzx {

struct Frame {
    std::vector<std::uint8_t> bytes; // after call translation
    std::vector<Item> items;
    RepeatedOffsets repeatedAfter{1, 1, 1}; // R0..R2 once the decoder has taken the frame in
};

class BlockWriter {
public:
    explicit BlockWriter(int windowBits);

    void write(std::span<const Frame> frames, std::deque<CompressedBlock>& out);

private:
    int mainSymbols_;
    bool streamStarted_ = false;
    std::vector<std::uint8_t> previousMain_;
    std::vector<std::uint8_t> previousLength_;
};

} // namespace pw::cab::lzx
