#pragma once

#include "sfx/core/ByteSource.h"
#include "sfx/core/DecodeLimits.h"
#include "sfx/core/InputBuffer.h"
#include "sfx/core/LzmaDecoder.h"

#include <memory>
#include <vector>

namespace pw::sfx {

// 7z's LZMA coder: five property bytes, no size field, output size from the header.
class LzmaSource : public ByteSource {
public:
    LzmaSource(std::unique_ptr<ByteSource> in, const std::vector<uint8_t>& props, uint64_t outSize,
               const DecodeLimits& limits);
    size_t read(uint8_t* out, size_t size) override;

private:
    std::unique_ptr<ByteSource> source_;
    InputBuffer in_;
    RangeDecoder rc_;
    std::unique_ptr<LzmaDecoder> decoder_;
    std::unique_ptr<Window> window_;
    uint64_t left_;
    bool started_ = false;
};

// LZMA2: chunks of LZMA or stored data with resets between them.
class Lzma2Source : public ByteSource {
public:
    Lzma2Source(std::unique_ptr<ByteSource> in, const std::vector<uint8_t>& props, uint64_t outSize,
                const DecodeLimits& limits);
    size_t read(uint8_t* out, size_t size) override;

private:
    void startChunk();
    void endChunk();

    std::unique_ptr<ByteSource> source_;
    InputBuffer in_;
    RangeDecoder rc_;
    LzmaDecoder decoder_;
    std::unique_ptr<Window> window_;
    uint32_t chunkLeft_ = 0;
    uint32_t chunkPacked_ = 0;
    uint64_t chunkStart_ = 0;
    bool chunkStored_ = false;
    bool ended_ = false;
    bool needDictionaryReset_ = true;
    bool needProperties_ = true;
};

} // namespace pw::sfx
