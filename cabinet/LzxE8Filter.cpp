/*
 * Rewrites one frame in place, replacing the four bytes after each 0xE8 with the absolute call
 * target, and leaving values outside the translated ranges unchanged.
 */
#include "cabinet/LzxE8Filter.h"

namespace pw::cab::lzx {

void translateCalls(std::uint8_t* frame, std::uint32_t size, std::uint32_t offset, std::uint32_t translationSize)
{
    if (size <= 10 || offset >= kLastTranslatedPosition)
        return;
    const auto fileSize = static_cast<std::int64_t>(translationSize);
    // Stopping ten bytes short keeps every four-byte read after an E8 inside the frame.
    for (std::uint32_t i = 0; i < size - 10;) {
        if (frame[i] != 0xE8) {
            ++i;
            continue;
        }
        std::uint8_t* p = frame + i + 1;
        const auto relative = static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8
                                                        | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
        const std::int64_t position = std::int64_t(offset) + i;
        // For example, at position 100 with translationSize 1000, relative -50 lies in [-100,
        // 900), so it becomes 50.
        std::int64_t absolute = relative;
        // inverse of the decoder's rule, which maps [-position, fileSize) back
        if (relative >= -position && relative < fileSize - position)
            absolute = relative + position;
        else if (relative >= fileSize - position && relative < fileSize)
            absolute = relative - fileSize;
        const auto a = static_cast<std::uint32_t>(static_cast<std::int32_t>(absolute));
        p[0] = std::uint8_t(a);
        p[1] = std::uint8_t(a >> 8);
        p[2] = std::uint8_t(a >> 16);
        p[3] = std::uint8_t(a >> 24);
        // The E8 and its operand are skipped together, so operand bytes are never scanned as
        // another E8.
        i += 5;
    }
}

} // namespace pw::cab::lzx
