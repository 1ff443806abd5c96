#pragma once
// The seam between the cabinet container and a compressor. The container feeds a
// folder's bytes in any portions and takes finished data blocks; every block but the
// last of a folder stands for exactly kCabinetBlockSize input bytes.
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

namespace pw::cab {

inline constexpr std::uint32_t kCabinetBlockSize = 32768;

struct CompressedBlock {
    std::vector<std::uint8_t> data;
    std::uint32_t uncompressedSize = 0;
};

class BlockEncoder {
public:
    virtual ~BlockEncoder() = default;
    virtual void feed(std::span<const std::uint8_t> bytes) = 0;
    // No more input for this folder: the rest becomes blocks.
    virtual void finish() = 0;
    // Moves the next finished block into `out`; false when none is ready.
    virtual bool take(CompressedBlock& out) = 0;
};

// The take() of every encoder: the oldest finished block, or false when none is ready.
inline bool takeOldest(std::deque<CompressedBlock>& ready, CompressedBlock& out)
{
    if (ready.empty())
        return false;
    out = std::move(ready.front());
    ready.pop_front();
    return true;
}

enum class Compression { None, Mszip, Lzx };

// windowBits is used by LZX only (15..21).
std::unique_ptr<BlockEncoder> makeBlockEncoder(Compression type, int windowBits);

// The CFFOLDER typeCompress value.
std::uint16_t compressionTypeCode(Compression type, int windowBits);

} // namespace pw::cab
