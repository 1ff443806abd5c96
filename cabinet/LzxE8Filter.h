#pragma once
// The x86 call translation LZX applies before compressing: in each frame, the four
// bytes after an 0xE8 byte (a CALL's relative target) become an absolute target, so
// calls to one function look alike and match. The decoder undoes it on each frame it
// outputs, scanning the same way (an E8 and its four bytes are skipped together; the
// last ten bytes of a frame, frames of ten bytes or less, and frames from the first
// GiB of the stream on are left alone).
#include <cstdint>

namespace pw::cab::lzx {

inline constexpr std::uint32_t kLastTranslatedPosition = 1u << 30;

// `offset` is the frame's position in the folder's uncompressed stream.
void translateCalls(std::uint8_t* frame, std::uint32_t size, std::uint32_t offset, std::uint32_t translationSize);

} // namespace pw::cab::lzx
