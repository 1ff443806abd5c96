/*
 * Buffers a ByteSource so range decoders can fetch single bytes cheaply. next() throws through
 * refill when the source runs dry, while take() returns a short count. Both add to consumed_,
 * which the LZMA2 code compares against chunk sizes.
 */
#include "sfx/core/InputBuffer.h"

#include "sfx/core/DecodeError.h"

#include <cstring>

namespace pw::sfx {

InputBuffer::InputBuffer(ByteSource& source, size_t capacity) : source_(source), data_(capacity) {}

void InputBuffer::refill()
{
    pos_ = 0;
    end_ = source_.read(data_.data(), data_.size());
    if (end_ == 0)
        throw DecodeError("the compressed data ends too early");
}

size_t InputBuffer::take(uint8_t* out, size_t size)
{
    size_t done = 0;
    while (done < size) {
        if (pos_ == end_) {
            pos_ = 0;
            end_ = source_.read(data_.data(), data_.size());
            if (end_ == 0)
                break;
        }
        const size_t n = end_ - pos_ < size - done ? end_ - pos_ : size - done;
        std::memcpy(out + done, data_.data() + pos_, n);
        pos_ += n;
        done += n;
    }
    consumed_ += done;
    return done;
}

} // namespace pw::sfx
