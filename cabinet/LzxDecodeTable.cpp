/*
 * Builds an LZX Huffman decoder from a list of code lengths. build counts the lengths, accepts
 * only a complete code or an all-zero one, derives each length's first canonical code and its rank
 * among the sorted symbols, and fills a direct table for codes up to tableBits_ long. decode in
 * the header uses that table, and decodeLong walks the longer lengths using firstCode_, count_,
 * firstIndex_ and sorted_.
 */
#include "cabinet/LzxDecodeTable.h"

#include "cabinet/CabinetFormatError.h"

#include <string>

namespace pw::cab {

void LzxDecodeTable::build(std::span<const std::uint8_t> lengths)
{
    count_.fill(0);
    for (std::uint8_t len : lengths) {
        if (len > kMaxCodeLength)
            throw CabinetFormatError(std::string("the ") + name_ + " has a code longer than 16 bits");
        ++count_[len];
    }
    count_[0] = 0;
    std::uint32_t space = 0; // in units of 2^-16
    for (int len = 1; len <= kMaxCodeLength; ++len)
        space += count_[len] << (kMaxCodeLength - len);
    table_.assign(std::size_t(1) << tableBits_, 0);
    // An empty code leaves the table all zero, so decode falls through to decodeLong, which
    // throws.
    empty_ = space == 0;
    if (empty_)
        return;
    if (space != (1u << kMaxCodeLength))
        throw CabinetFormatError(std::string("the ") + name_
                                 + (space > (1u << kMaxCodeLength) ? " is over-subscribed" : " is incomplete"));

    std::uint32_t code = 0;
    std::uint32_t index = 0;
    for (int len = 1; len <= kMaxCodeLength; ++len) {
        code = (code + count_[len - 1]) << 1;
        firstCode_[len] = code;
        firstIndex_[len] = index;
        index += count_[len];
    }
    sorted_.assign(index, 0);
    std::array<std::uint32_t, kMaxCodeLength + 1> nextIndex = firstIndex_;
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const int len = lengths[symbol];
        if (len == 0)
            continue;
        const std::uint32_t rank = nextIndex[len]++;
        sorted_[rank] = static_cast<std::uint16_t>(symbol);
        if (len <= tableBits_) {
            // The table holds 2^(tableBits_-len) entries for each short code: every index whose
            // top len bits equal that code.
            const std::uint32_t symbolCode = firstCode_[len] + (rank - firstIndex_[len]);
            const std::uint32_t first = symbolCode << (tableBits_ - len);
            const std::uint32_t span = 1u << (tableBits_ - len);
            // The low 5 bits hold the length; a nonzero value there marks a direct hit for decode.
            const std::uint32_t entry = static_cast<std::uint32_t>(symbol) << 5 | static_cast<std::uint32_t>(len);
            for (std::uint32_t i = 0; i < span; ++i)
                table_[first + i] = entry;
        }
    }
}

std::uint32_t LzxDecodeTable::decodeLong(LzxBitInput& in) const
{
    if (empty_)
        throw CabinetFormatError(std::string("a symbol is read from the empty ") + name_);
    const std::uint32_t bits = in.peek(kMaxCodeLength);
    // Codes no longer than tableBits_ are all in the table, so the search starts one bit beyond
    // it.
    for (int len = tableBits_ + 1; len <= kMaxCodeLength; ++len) {
        const std::uint32_t code = bits >> (kMaxCodeLength - len);
        // The unsigned subtraction wraps when code is below firstCode_, so one comparison checks
        // both ends of the range.
        if (code - firstCode_[len] < count_[len]) {
            in.skip(len);
            return sorted_[firstIndex_[len] + (code - firstCode_[len])];
        }
    }
    // a complete code always matches
    throw CabinetFormatError(std::string("the ") + name_ + " has no code for the input");
}

} // namespace pw::cab
