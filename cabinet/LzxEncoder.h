#pragma once
// LZX for cabinets: a window of 2^15..2^21 bytes, input cut into 32,768-byte frames,
// each frame call-translated, parsed against the window, and written as part of a
// block of a few frames (one cabinet data block per frame).
//
// Memory: the window twice over (history plus room to slide), the match finder's
// table (12 MiB), and the open block's frames and symbols (at most 16 frames): about
// 24 MiB at a 2 MiB window, whatever the input size.
#include "cabinet/BlockEncoder.h"
#include "cabinet/LzxBlockWriter.h"
#include "cabinet/LzxLargeTable.h"
#include "cabinet/LzxParser.h"

#include <deque>

namespace pw::cab {

class LzxEncoder final : public BlockEncoder {
public:
    explicit LzxEncoder(int windowBits, const lzx::ParserSettings& settings = {});

    void feed(std::span<const std::uint8_t> bytes) override;
    void finish() override;
    bool take(CompressedBlock& out) override;

private:
    void compressFrame();
    void writePendingBlock();

    std::uint32_t windowSize_;
    lzx::LargeTable<std::uint8_t> window_;
    std::uint32_t windowStart_ = 0; // stream position of window_[0]
    std::uint32_t dataEnd_ = 0;     // stream position after the last frame taken in
    std::vector<std::uint8_t> input_;
    lzx::Parser parser_;
    lzx::BlockWriter writer_;
    lzx::RepeatedOffsets repeated_{1, 1, 1};
    std::vector<lzx::Frame> pendingFrames_;
    std::vector<std::uint32_t> blockHistogram_; // main then length symbols of pendingFrames_
    std::deque<CompressedBlock> ready_;
};

} // namespace pw::cab
