/*
 * Primes the range decoder from its first five input bytes, and rejects a nonzero lead byte or a
 * starting code equal to the full range.
 */
#include "sfx/core/RangeDecoder.h"

#include "sfx/core/DecodeError.h"

namespace pw::sfx {

void RangeDecoder::start()
{
    if (in_.next() != 0)
        throw DecodeError("the compressed data is corrupt (bad range coder start)");
    code_ = 0;
    for (int i = 0; i < 4; ++i)
        code_ = (code_ << 8) | in_.next();
    range_ = 0xFFFFFFFFu;
    if (code_ == range_)
        throw DecodeError("the compressed data is corrupt (bad range coder start)");
}

} // namespace pw::sfx
