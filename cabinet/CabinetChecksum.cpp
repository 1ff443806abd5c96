/*
 * Computes the cabinet data-block checksum: a folded XOR over the data, then over the block's two
 * 16-bit sizes.
 */
#include "cabinet/CabinetChecksum.h"

namespace pw::cab {

std::uint32_t cabinetChecksum(std::span<const std::uint8_t> bytes, std::uint32_t seed)
{
    std::uint32_t sum = seed;
    std::size_t i = 0;
    // Whole little-endian words: bytes 01 02 03 04 give 0x04030201.
    for (; i + 4 <= bytes.size(); i += 4)
        sum ^= std::uint32_t(bytes[i]) | std::uint32_t(bytes[i + 1]) << 8 | std::uint32_t(bytes[i + 2]) << 16
             | std::uint32_t(bytes[i + 3]) << 24;
    std::uint32_t tail = 0;
    for (; i < bytes.size(); ++i)
        tail = tail << 8 | bytes[i];
    return sum ^ tail;
}

std::uint32_t dataBlockChecksum(std::span<const std::uint8_t> compressed, std::uint16_t uncompressedSize)
{
    // The compressed size is kept to 16 bits, as in the block header field.
    const auto compressedSize = static_cast<std::uint16_t>(compressed.size());
    const std::uint8_t sizes[4] = {std::uint8_t(compressedSize), std::uint8_t(compressedSize >> 8),
                                   std::uint8_t(uncompressedSize), std::uint8_t(uncompressedSize >> 8)};
    // The data's sum, seeded with 0, seeds the sum of the four size bytes in header order: the
    // compressed size, then the uncompressed size.
    return cabinetChecksum(sizes, cabinetChecksum(compressed, 0));
}

} // namespace pw::cab
