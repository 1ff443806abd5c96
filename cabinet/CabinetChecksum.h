#pragma once
// The CFDATA checksum: 32-bit little-endian words XORed together, a 1..3 byte tail
// folded in with its first byte highest, and the block's two size fields run through
// the same sum seeded with the data's result.
#include <cstdint>
#include <span>

namespace pw::cab {

std::uint32_t cabinetChecksum(std::span<const std::uint8_t> bytes, std::uint32_t seed);

std::uint32_t dataBlockChecksum(std::span<const std::uint8_t> compressed, std::uint16_t uncompressedSize);

} // namespace pw::cab
