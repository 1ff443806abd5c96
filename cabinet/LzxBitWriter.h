#pragma once
// LZX packs bits into 16-bit little-endian words, most significant bit first.
#include <cstdint>
#include <vector>

namespace pw::cab::lzx {

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // count <= 16
    void put(std::uint32_t value, int count)
    {
        acc_ = (acc_ << count) | value;
        held_ += count;
        if (held_ >= 16) {
            held_ -= 16;
            const auto word = static_cast<std::uint16_t>(acc_ >> held_);
            out_.push_back(static_cast<std::uint8_t>(word));
            out_.push_back(static_cast<std::uint8_t>(word >> 8));
            acc_ &= (1u << held_) - 1;
        }
    }
    void putLong(std::uint32_t value, int count)
    {
        if (count > 16) {
            put(value >> 16, count - 16);
            put(value & 0xFFFF, 16);
        } else {
            put(value, count);
        }
    }
    // Pads with zero bits to the next 16-bit boundary (none when already there).
    void align()
    {
        if (held_)
            put(0, 16 - held_);
    }
    bool aligned() const { return held_ == 0; }

private:
    std::vector<std::uint8_t>& out_;
    std::uint32_t acc_ = 0;
    int held_ = 0;
};

} // namespace pw::cab::lzx
