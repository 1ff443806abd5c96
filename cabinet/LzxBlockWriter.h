#pragma once
// Writes LZX blocks, one or more whole frames each, and cuts the bit stream into one
// cabinet data block per frame (the stream is realigned to 16 bits at each frame end,
// so a frame's bytes stand alone).
//
// For each block the cheaper of two forms is chosen from exact code lengths: verbatim
// (offset bits written raw) and aligned (the low three offset bits Huffman coded, which
// pays when offsets share alignment, as in x86 code and tables). Trees are sent as
// differences from the previous block's trees through a 20-symbol pretree, with runs of
// zeros and of equal lengths.
#include "cabinet/BlockEncoder.h"
#include "cabinet/LzxParser.h"

#include <deque>
#include <span>

namespace pw::cab::lzx {

struct Frame {
    std::vector<std::uint8_t> bytes; // after call translation
    std::vector<Item> items;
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
