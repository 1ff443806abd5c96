#pragma once
// Length-limited Huffman codes in canonical order (shorter codes first, then by
// symbol), as LZX and deflate define them.
//
// Lengths come from the classic two-queue construction over sorted weights; when the
// deepest leaf exceeds the limit the weights are halved (rounding up) and the code is
// rebuilt, which loses a little against package-merge on rare skewed inputs but is
// simple and fast. At least two symbols are always given a code so that decoders that
// insist on a complete code accept it.
#include <cstdint>
#include <span>
#include <vector>

namespace pw::cab {

std::vector<std::uint8_t> huffmanLengths(std::span<const std::uint32_t> frequencies, int maxLength);

std::vector<std::uint16_t> canonicalCodes(std::span<const std::uint8_t> lengths);

} // namespace pw::cab
