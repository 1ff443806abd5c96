#pragma once
// One LZX Huffman code for decoding, built from its code lengths (canonical codes, at
// most 16 bits). Codes up to kTableBits long are found with one table look-up, longer
// ones by walking the canonical code ranges. Incomplete or over-subscribed length sets
// are refused; a set of all zeros is an empty code that fails only when used.
#include "cabinet/LzxBitInput.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace pw::cab {

class LzxDecodeTable {
public:
    static constexpr int kMaxCodeLength = 16;

    LzxDecodeTable(int tableBits, const char* name) : tableBits_(tableBits), name_(name) {}

    // Throws CabinetFormatError.
    void build(std::span<const std::uint8_t> lengths);

    std::uint32_t decode(LzxBitInput& in) const
    {
        in.ensure();
        const std::uint32_t entry = table_[in.peek(tableBits_)];
        if (entry & 0x1F) {
            in.skip(static_cast<int>(entry & 0x1F));
            return entry >> 5;
        }
        return decodeLong(in);
    }

private:
    std::uint32_t decodeLong(LzxBitInput& in) const;

    int tableBits_;
    const char* name_;
    bool empty_ = true;
    std::vector<std::uint32_t> table_; // symbol << 5 | length; length 0: longer code
    std::array<std::uint32_t, kMaxCodeLength + 1> firstCode_{};
    std::array<std::uint32_t, kMaxCodeLength + 1> count_{};
    std::array<std::uint32_t, kMaxCodeLength + 1> firstIndex_{};
    std::vector<std::uint16_t> sorted_; // symbols by (length, symbol)
};

} // namespace pw::cab
