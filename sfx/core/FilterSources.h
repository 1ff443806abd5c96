#pragma once

#include "sfx/core/BranchConverters.h"
#include "sfx/core/ByteSource.h"
#include "sfx/core/InputBuffer.h"
#include "sfx/core/RangeDecoder.h"

#include <memory>
#include <vector>

namespace pw::sfx {

// Runs a Converter over a stream.
class FilterSource : public ByteSource {
public:
    FilterSource(std::unique_ptr<ByteSource> in, std::unique_ptr<Converter> converter);
    size_t read(uint8_t* out, size_t size) override;

private:
    std::unique_ptr<ByteSource> in_;
    std::unique_ptr<Converter> converter_;
    std::vector<uint8_t> buffer_;
    size_t begin_ = 0;  // next byte to hand out
    size_t ready_ = 0;  // end of the converted bytes
    size_t filled_ = 0; // end of the bytes read
    uint32_t pos_ = 0;  // stream position of buffer_[0]
    bool ended_ = false;
};

// BCJ2: x86 CALL and JMP targets taken out into two streams of their own, with a range
// coded stream saying which E8/E9/Jcc bytes were converted.
class Bcj2Source : public ByteSource {
public:
    // inputs: main, call, jump, range coder, in that order.
    Bcj2Source(std::vector<std::unique_ptr<ByteSource>> inputs, uint64_t outSize);
    size_t read(uint8_t* out, size_t size) override;

private:
    uint32_t bigEndian32(InputBuffer& in);

    std::vector<std::unique_ptr<ByteSource>> sources_;
    InputBuffer main_, call_, jump_, rcInput_;
    RangeDecoder rc_;
    RangeDecoder::Prob probs_[258];
    uint64_t left_;
    uint32_t pos_ = 0;
    uint8_t previous_ = 0;
    uint8_t operand_[4] = {};
    unsigned operandLeft_ = 0;
    bool started_ = false;
};

} // namespace pw::sfx
