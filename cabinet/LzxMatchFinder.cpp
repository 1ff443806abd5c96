#include "cabinet/LzxMatchFinder.h"

#include <bit>
#include <cstring>

namespace pw::cab::lzx {

namespace {

constexpr int kHashBits = 17;

std::uint32_t matchLength(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t limit)
{
    std::uint32_t n = 0;
    while (n + 8 <= limit) {
        std::uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (const std::uint64_t d = x ^ y)
            return n + static_cast<std::uint32_t>(std::countr_zero(d) / 8);
        n += 8;
    }
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

} // namespace

MatchFinder::MatchFinder(int windowBits, int maxChain, std::uint32_t niceLength)
    : ringMask_((1u << windowBits) - 1), maxChain_(maxChain), niceLength_(niceLength),
      head_(std::size_t(1) << kHashBits, 0), prev_(std::size_t(1) << windowBits, 0)
{
}

std::uint32_t MatchFinder::hashAt(std::uint32_t pos) const
{
    const std::uint8_t* p = window_ + (pos - windowStart_);
    const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
    return (v * 2654435761u) >> (32 - kHashBits);
}

void MatchFinder::insertUpTo(std::uint32_t upto)
{
    while (nextInsert_ < upto && nextInsert_ + 3 <= dataEnd_) {
        const std::uint32_t h = hashAt(nextInsert_);
        prev_[nextInsert_ & ringMask_] = head_[h];
        head_[h] = nextInsert_ + 1;
        ++nextInsert_;
    }
}

std::size_t MatchFinder::find(std::uint32_t pos, std::uint32_t maxLength, std::uint32_t maxOffset, MatchCandidate* out,
                              std::size_t outCapacity)
{
    insertUpTo(pos);
    std::size_t count = 0;
    if (maxLength >= 3 && pos + 3 <= dataEnd_) {
        const std::uint8_t* cur = window_ + (pos - windowStart_);
        const std::uint32_t lowest = pos > maxOffset ? pos - maxOffset : 0;
        std::uint32_t best = 2;
        std::uint32_t link = head_[hashAt(pos)];
        for (int steps = maxChain_; link != 0 && steps > 0; --steps) {
            const std::uint32_t cand = link - 1;
            if (cand < lowest)
                break;
            const std::uint8_t* c = window_ + (cand - windowStart_);
            // positions after `pos` are there when a caller looked ahead; skip them
            if (cand < pos && c[best] == cur[best] && c[0] == cur[0] && c[1] == cur[1]) {
                const std::uint32_t len = matchLength(cur, c, maxLength);
                if (len > best) {
                    best = len;
                    if (count < outCapacity)
                        out[count++] = {len, pos - cand};
                    else
                        out[count - 1] = {len, pos - cand};
                    if (len >= niceLength_ || len >= maxLength)
                        break;
                }
            }
            const std::uint32_t next = prev_[cand & ringMask_];
            if (next >= link)
                break;
            link = next;
        }
    }
    insertUpTo(pos + 1);
    return count;
}

} // namespace pw::cab::lzx
