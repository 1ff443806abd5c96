/*
 * Two ByteSource wrappers that undo branch filters while reading. FilterSource keeps a 64 KiB
 * buffer and lets its Converter process as much of it as it can. It hands out the converted part
 * and carries the unconverted tail over to the next fill. Bcj2Source merges four input streams
 * byte by byte, taking a 32-bit target from the call or jump stream whenever a range-coded flag
 * marks a branch byte as converted.
 */
#include "sfx/core/FilterSources.h"

#include "sfx/core/DecodeError.h"

#include <cstring>

namespace pw::sfx {

FilterSource::FilterSource(std::unique_ptr<ByteSource> in, std::unique_ptr<Converter> converter)
    : in_(std::move(in)), converter_(std::move(converter)), buffer_(1 << 16)
{
}

size_t FilterSource::read(uint8_t* out, size_t size)
{
    // Refills only once every converted byte was handed out; bytes between ready_ and filled_ wait
    // for more input so the converter can finish them.
    while (begin_ == ready_) {
        // Keep the unconverted tail, read more behind it.
        std::memmove(buffer_.data(), buffer_.data() + ready_, filled_ - ready_);
        filled_ -= ready_;
        // pos_ is the stream offset the converter sees for buffer_[0]; as a uint32_t it wraps past
        // 4 GiB.
        pos_ += uint32_t(ready_);
        begin_ = ready_ = 0;
        if (ended_)
            return 0;
        const size_t got = in_->read(buffer_.data() + filled_, buffer_.size() - filled_);
        if (got == 0) {
            // At the end of input the leftover tail is handed out as is, unconverted.
            ended_ = true;
            ready_ = filled_;
            if (ready_ == 0)
                return 0;
            break;
        }
        filled_ += got;
        ready_ = converter_->run(buffer_.data(), filled_, pos_);
    }
    const size_t n = ready_ - begin_ < size ? ready_ - begin_ : size;
    std::memcpy(out, buffer_.data() + begin_, n);
    begin_ += n;
    return n;
}

namespace {

std::unique_ptr<ByteSource>& input(std::vector<std::unique_ptr<ByteSource>>& inputs, size_t i)
{
    // Checked before any element is used, so the Bcj2Source initializer list never indexes a
    // vector of the wrong size.
    if (inputs.size() != 4)
        throw DecodeError("BCJ2 needs 4 input streams");
    return inputs[i];
}

} // namespace

Bcj2Source::Bcj2Source(std::vector<std::unique_ptr<ByteSource>> inputs, uint64_t outSize)
    : sources_(std::move(inputs)),
      main_(*input(sources_, 0)),
      call_(*input(sources_, 1), 1 << 12),
      jump_(*input(sources_, 2), 1 << 12),
      rcInput_(*input(sources_, 3), 1 << 12),
      rc_(rcInput_),
      left_(outSize)
{
    for (auto& p : probs_)
        p = RangeDecoder::kInitialProb;
}

uint32_t Bcj2Source::bigEndian32(InputBuffer& in)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | in.next();
    return v;
}

size_t Bcj2Source::read(uint8_t* out, size_t size)
{
    if (!started_) {
        rc_.start();
        started_ = true;
    }
    size_t done = 0;
    // Output stops at outSize even if the inputs hold more bytes.
    while (done < size && left_ > 0) {
        if (operandLeft_ != 0) {
            // Pending operand bytes go out low byte first.
            out[done++] = operand_[4 - operandLeft_--];
            --left_;
            continue;
        }
        const uint8_t b = main_.next();
        out[done++] = b;
        --left_;
        ++pos_;
        const bool jump = (b & 0xFE) == 0xE8 || (previous_ == 0x0F && (b & 0xF0) == 0x80);
        // A branch byte that is the very last output byte has no operand and reads no flag bit.
        if (!jump || left_ == 0) {
            previous_ = b;
            continue;
        }
        // E8 has one model per previous byte; E9 and the Jcc second byte get the two extra slots
        // 256 and 257.
        RangeDecoder::Prob& p = b == 0xE8 ? probs_[previous_] : (b == 0xE9 ? probs_[256] : probs_[257]);
        if (!rc_.bit(p)) {
            previous_ = b;
            continue;
        }
        if (left_ < 4)
            throw DecodeError("the BCJ2 data is corrupt (a jump target past the end)");
        // Stored targets are absolute, and subtracting the address just past the 4-byte operand
        // makes them relative. Example: pos_ 100 and stored 0x200 give 0x200 - 104 = 0x19C.
        const uint32_t target = bigEndian32(b == 0xE8 ? call_ : jump_) - (pos_ + 4);
        for (int i = 0; i < 4; ++i)
            operand_[i] = uint8_t(target >> (8 * i));
        operandLeft_ = 4;
        pos_ += 4;
        // The next branch test treats the operand's top byte as the previous byte.
        previous_ = uint8_t(target >> 24);
    }
    return done;
}

} // namespace pw::sfx
