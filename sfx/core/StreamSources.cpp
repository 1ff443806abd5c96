/*
 * Two byte sources that stop after a set count: PackedSource reads a range of the archive file,
 * and SizedSource passes an inner source through but throws if that source runs dry first.
 */
#include "sfx/core/StreamSources.h"

#include "sfx/core/DecodeError.h"

namespace pw::sfx {

size_t PackedSource::read(uint8_t* out, size_t size)
{
    const size_t n = left_ < size ? size_t(left_) : size;
    if (n == 0)
        return 0;
    file_.readAt(offset_, out, n);
    offset_ += n;
    left_ -= n;
    return n;
}

size_t SizedSource::read(uint8_t* out, size_t size)
{
    const size_t n = left_ < size ? size_t(left_) : size;
    if (n == 0)
        return 0;
    const size_t got = in_->read(out, n);
    if (got == 0)
        throw DecodeError("the decoded data ends before its declared size");
    left_ -= got;
    return got;
}

} // namespace pw::sfx
