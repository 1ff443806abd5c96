#pragma once
// The decoder's view of one frame's compressed bytes: 16-bit little-endian words read
// most significant bit first, with a byte mode for stored blocks. Reading past the end
// yields zero bits and is detected afterwards (overrun()), which keeps the hot path free
// of checks; every caller bounds its own work, so the zeros cannot loop forever.
#include <cstddef>
#include <cstdint>
#include <span>

namespace pw::cab {

class LzxBitInput {
public:
    void reset(std::span<const std::uint8_t> bytes)
    {
        begin_ = bytes.data();
        next_ = begin_;
        end_ = begin_ + bytes.size();
        buffer_ = 0;
        count_ = 0;
        phantom_ = 0;
    }

    // At least 32 bits are available to peek after this.
    void ensure()
    {
        if (count_ < 32)
            refill();
    }
    std::uint32_t peek(int n) const { return static_cast<std::uint32_t>(buffer_ >> (64 - n)); }
    void skip(int n)
    {
        buffer_ <<= n;
        count_ -= n;
    }
    // n in 0..17
    std::uint32_t read(int n)
    {
        if (n == 0)
            return 0;
        ensure();
        const std::uint32_t v = peek(n);
        skip(n);
        return v;
    }

    // True once a bit beyond the input was consumed.
    bool overrun() const { return count_ < phantom_; }

    // Drops the bits up to the next 16-bit boundary; with `alwaysSome`, a whole word when
    // already there (the stored block's 1..16 pad bits).
    void alignTo16(bool alwaysSome)
    {
        ensure();
        const int partial = count_ % 16;
        skip(partial != 0 ? partial : (alwaysSome ? 16 : 0));
    }

    // Byte mode: offset of the next unread byte (after alignTo16), then raw reads.
    std::size_t bytePosition() const
    {
        const int real = count_ > phantom_ ? count_ - phantom_ : 0;
        return static_cast<std::size_t>(next_ - begin_) - static_cast<std::size_t>(real / 8);
    }
    std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
    const std::uint8_t* data() const { return begin_; }
    // Continues bit reading at byte `offset`.
    void seekBytes(std::size_t offset)
    {
        next_ = begin_ + offset;
        buffer_ = 0;
        count_ = 0;
        phantom_ = 0;
    }

private:
    void refill()
    {
        while (count_ <= 48) {
            std::uint64_t word = 0;
            if (end_ - next_ >= 2) {
                word = std::uint64_t(next_[0]) | std::uint64_t(next_[1]) << 8;
                next_ += 2;
            } else {
                phantom_ += 16;
            }
            buffer_ |= word << (48 - count_);
            count_ += 16;
        }
    }

    const std::uint8_t* begin_ = nullptr;
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::uint64_t buffer_ = 0; // next bit in the top bit
    int count_ = 0;            // valid bits in buffer_, always whole words before skips
    int phantom_ = 0;          // zero bits appended past the end, at the bottom of buffer_
};

} // namespace pw::cab
