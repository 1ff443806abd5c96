#pragma once
// MSZIP: each block is "CK" and a complete deflate stream of at most 32,768 bytes of
// input, made by zlib.
//
// The format lets a block refer back into the previous block, so one deflate stream
// runs through the whole folder: each block ends with a sync flush (byte-aligned, all
// input out) followed by an empty final fixed-Huffman block, which closes the block's
// stream for the decoder while zlib keeps its window and hash chains. That costs six
// bytes a block and saves the re-priming a fresh stream with a dictionary would need.
#include "cabinet/BlockEncoder.h"

#include <deque>

#include <zlib.h>

namespace pw::cab {

class MszipEncoder final : public BlockEncoder {
public:
    explicit MszipEncoder(int level = 5);
    ~MszipEncoder() override;
    MszipEncoder(const MszipEncoder&) = delete;
    MszipEncoder& operator=(const MszipEncoder&) = delete;

    void feed(std::span<const std::uint8_t> bytes) override;
    void finish() override;
    bool take(CompressedBlock& out) override;

private:
    void compressPending();

    z_stream stream_{};
    int level_;
    int currentLevel_;
    std::vector<std::uint8_t> pending_;
    std::deque<CompressedBlock> ready_;
};

} // namespace pw::cab
