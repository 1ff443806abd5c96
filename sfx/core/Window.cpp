/*
 * Allocates the dictionary buffer, at least 16 bytes, and turns an allocation failure into a
 * DecodeError; copyLast copies recent bytes out of the circular buffer in order.
 */
#include "sfx/core/Window.h"

#include "sfx/core/DecodeError.h"

#include <cstring>
#include <new>

namespace pw::sfx {

Window::Window(size_t capacity)
{
    try {
        data_.resize(capacity < 16 ? 16 : capacity);
    } catch (const std::bad_alloc&) {
        throw DecodeError("not enough memory for a dictionary of " + std::to_string(capacity) + " bytes");
    }
}

void Window::copyLast(uint8_t* out, size_t count) const
{
    if (count <= pos_) {
        std::memcpy(out, data_.data() + pos_ - count, count);
        return;
    }
    // When the bytes wrap, the older part comes from the buffer's end, followed by pos_ bytes from
    // its start.
    const size_t tail = count - pos_;
    std::memcpy(out, data_.data() + data_.size() - tail, tail);
    std::memcpy(out + tail, data_.data(), pos_);
}

} // namespace pw::sfx
