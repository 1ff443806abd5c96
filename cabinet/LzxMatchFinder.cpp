#include "cabinet/LzxMatchFinder.h"

#include <bit>
#include <cstring>

namespace pw::cab::lzx {

namespace {

constexpr int kBucketBits = 16;
constexpr int kHash3Bits = 15;
constexpr std::uint32_t kPrefetchDistance = 16;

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

std::uint32_t bucketOf(std::uint32_t head)
{
    return (head * 2654435761u) >> (32 - kBucketBits);
}

std::uint32_t hash3Of(std::uint32_t head)
{
    return ((head & 0xFFFFFF) * 2246822519u) >> (32 - kHash3Bits);
}

} // namespace

MatchFinder::MatchFinder(std::uint32_t niceLength)
    : niceLength_(niceLength), buckets_(std::size_t(1) << kBucketBits), newest_(std::size_t(1) << kBucketBits, 0),
      head3_(std::size_t(1) << kHash3Bits, 0)
{
    std::memset(buckets_.data(), 0, buckets_.size() * sizeof(Bucket));
}

std::uint32_t MatchFinder::headAt(std::uint32_t pos) const
{
    std::uint32_t v;
    std::memcpy(&v, window_ + (pos - windowStart_), 4);
    return v;
}

void MatchFinder::insertUpTo(std::uint32_t upto)
{
    while (nextInsert_ < upto && nextInsert_ + 8 <= dataEnd_) {
        const std::uint32_t head = headAt(nextInsert_);
        const std::uint32_t b = bucketOf(head);
        const auto slot = static_cast<std::uint8_t>((newest_[b] + 1) % kWays);
        buckets_[b].slots[slot] = {nextInsert_ + 1, head, tailAt(nextInsert_)};
        newest_[b] = slot;
        head3_[hash3Of(head)] = nextInsert_ + 1;
        ++nextInsert_;
    }
}

std::size_t MatchFinder::find(std::uint32_t pos, std::uint32_t maxLength, std::uint32_t maxOffset, MatchCandidate* out,
                              std::size_t outCapacity)
{
    insertUpTo(pos);
    // positions are searched in order: fetch a later bucket while this one is worked on
    if (pos + kPrefetchDistance + 4 <= dataEnd_) {
        const std::uint32_t later = bucketOf(headAt(pos + kPrefetchDistance));
        __builtin_prefetch(&buckets_[later]);
        for (std::size_t line = 64; line < sizeof(Bucket); line += 64)
            __builtin_prefetch(reinterpret_cast<const char*>(&buckets_[later]) + line);
        __builtin_prefetch(&newest_[later]);
    }
    std::size_t count = 0;
    if (maxLength >= 3 && pos + 8 <= dataEnd_) {
        const std::uint8_t* cur = window_ + (pos - windowStart_);
        const std::uint32_t lowest = pos > maxOffset ? pos - maxOffset : 0;
        const std::uint32_t head = headAt(pos);
        std::uint32_t best = 2;
        if (const std::uint32_t near = head3_[hash3Of(head)]; near != 0 && near - 1 >= lowest && near - 1 < pos) {
            const std::uint8_t* c = window_ + (near - 1 - windowStart_);
            if (c[0] == cur[0] && c[1] == cur[1] && c[2] == cur[2] && (maxLength == 3 || c[3] != cur[3])) {
                best = 3;
                out[count++] = {3, pos - (near - 1)};
            }
        }
        if (maxLength >= 4) {
            const std::uint32_t tail = tailAt(pos);
            const std::uint32_t b = bucketOf(head);
            const Slot* slots = buckets_[b].slots;
            for (int k = 0; k < kWays; ++k) {
                const Slot& slot = slots[(newest_[b] + kWays - k) % kWays];
                const std::uint32_t link = slot.position;
                if (link == 0 || link - 1 < lowest)
                    break;
                const std::uint32_t cand = link - 1;
                // positions after `pos` are there when a caller looked ahead
                if (cand >= pos || slot.head != head)
                    continue;
                // bytes 4..7 from the slot; the window only past them
                std::uint32_t len = 4 + static_cast<std::uint32_t>(std::countr_zero((slot.tail ^ tail) | 0x100000000ull) / 8);
                if (len == 8)
                    len += matchLength(cur + 8, window_ + (cand - windowStart_) + 8, maxLength > 8 ? maxLength - 8 : 0);
                len = std::min(len, maxLength);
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
        }
    }
    insertUpTo(pos + 1);
    return count;
}

} // namespace pw::cab::lzx
