#include "cabinet/LzxMatchFinder.h"

#include "cabinet/LzxCommonLength.h"
#include "cabinet/LzxTables.h"

#include <algorithm>

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pw::cab::lzx {

namespace {

constexpr int kBucketBits = 15;
constexpr std::uint32_t kPrefetchDistance = 16;


std::uint32_t bucketOf(std::uint32_t head)
{
    return (head * 2654435761u) >> (32 - kBucketBits);
}

using Mask = std::uint64_t; // a bit per slot of a bucket
constexpr int kSlots = 32;
constexpr Mask kAllSlots = (Mask(1) << kSlots) - 1;

#if defined(__SSE2__)
// The mask of eight lane-wise results (each lane all ones or all zeros) for slots 4g to
// 4g + 3: packed down to a byte per slot, so that two movemasks cover the bucket.
template <typename Compare>
[[gnu::always_inline]] inline Mask slotMask(Compare compareGroup)
{
    static_assert(kSlots == 32);
    const __m128i a = _mm_packs_epi32(compareGroup(0), compareGroup(1));
    const __m128i b = _mm_packs_epi32(compareGroup(2), compareGroup(3));
    const __m128i c = _mm_packs_epi32(compareGroup(4), compareGroup(5));
    const __m128i d = _mm_packs_epi32(compareGroup(6), compareGroup(7));
    const auto low = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
    const auto high = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(c, d)));
    return Mask(low | high << 16);
}

__m128i columnGroup(const std::uint32_t* column, int group)
{
    return _mm_load_si128(reinterpret_cast<const __m128i*>(column + 4 * group));
}
#endif

// Bit k set where column[k] == value.
[[gnu::always_inline]] inline Mask equalMask(const std::uint32_t* column, std::uint32_t value)
{
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    return slotMask([&](int g) { return _mm_cmpeq_epi32(columnGroup(column, g), v); });
#else
    Mask mask = 0;
    for (int k = 0; k < kSlots; ++k)
        mask |= Mask(column[k] == value) << k;
    return mask;
#endif
}

// Bit k set where the first `bytes` bytes (1..4, from the lowest) of column[k] and
// `value` agree.
Mask agreeingMask(const std::uint32_t* column, std::uint32_t value, std::uint32_t bytes)
{
    const std::uint32_t keep = bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(value & keep));
    const __m128i k4 = _mm_set1_epi32(static_cast<int>(keep));
    return slotMask([&](int g) { return _mm_cmpeq_epi32(_mm_and_si128(columnGroup(column, g), k4), v); });
#else
    Mask mask = 0;
    for (int k = 0; k < kSlots; ++k)
        mask |= Mask(((column[k] ^ value) & keep) == 0) << k;
    return mask;
#endif
}

// Bit k set where low < column[k] <= high (unsigned).
Mask withinMask(const std::uint32_t* column, std::uint32_t low, std::uint32_t high)
{
#if defined(__SSE2__)
    // SSE2 compares signed: flipping the top bit orders unsigned values the same way
    const __m128i flip = _mm_set1_epi32(static_cast<int>(0x80000000u));
    const __m128i lo = _mm_set1_epi32(static_cast<int>(low ^ 0x80000000u));
    const __m128i hi = _mm_set1_epi32(static_cast<int>(high ^ 0x80000000u));
    return slotMask([&](int g) {
        const __m128i c = _mm_xor_si128(columnGroup(column, g), flip);
        return _mm_andnot_si128(_mm_cmpgt_epi32(c, hi), _mm_cmpgt_epi32(c, lo));
    });
#else
    Mask mask = 0;
    for (int k = 0; k < kSlots; ++k)
        mask |= Mask(column[k] > low && column[k] <= high) << k;
    return mask;
#endif
}

} // namespace

MatchFinder::MatchFinder(std::uint32_t niceLength, std::uint32_t searchLength)
    : niceLength_(niceLength), searchLength_(searchLength), buckets_(std::size_t(1) << kBucketBits), newest_(std::size_t(1) << kBucketBits, 0)
{
    static_assert(kWays == kSlots, "a mask covers the slots of a bucket");
}

std::uint32_t MatchFinder::headAt(std::uint32_t pos) const
{
    std::uint32_t v;
    std::memcpy(&v, window_ + (pos - windowStart_), 4);
    return v;
}

void MatchFinder::enter(std::uint32_t pos, std::uint32_t b, std::uint32_t head, std::uint32_t tail)
{
    Bucket& bucket = buckets_[b];
    // the oldest entry is overwritten; stores only, so a missing line does not stall
    const unsigned slot = (newest_[b] + 1) % kWays;
    newest_[b] = static_cast<std::uint8_t>(slot);
    bucket.position[slot] = pos + 1;
    bucket.head[slot] = head;
    bucket.tail[slot] = tail;
}

void MatchFinder::insertUpTo(std::uint32_t upto)
{
    for (; nextInsert_ < upto && nextInsert_ + 8 <= dataEnd_; ++nextInsert_) {
        const std::uint32_t head = headAt(nextInsert_);
        enter(nextInsert_, bucketOf(head), head, tailAt(nextInsert_));
    }
}

std::size_t MatchFinder::find(std::uint32_t pos, std::uint32_t maxLength, std::uint32_t maxOffset, MatchCandidate* out,
                              std::size_t outCapacity)
{
    if (nextInsert_ < pos)
        insertUpTo(pos);
    // positions are searched in order: fetch a later one's entries while this one is worked on
    if (pos + kPrefetchDistance + 4 <= dataEnd_) {
        const std::uint32_t laterHead = headAt(pos + kPrefetchDistance);
        const std::uint32_t b = bucketOf(laterHead);
        const char* later = reinterpret_cast<const char*>(&buckets_[b]);
        for (std::size_t line = 0; line < sizeof(Bucket); line += 64)
            __builtin_prefetch(later + line);
        __builtin_prefetch(&newest_[b]);
    }
    std::size_t count = 0;
    if (maxLength >= 4 && pos + 8 <= dataEnd_) {
        const std::uint8_t* cur = window_ + (pos - windowStart_);
        const std::uint32_t lowest = pos > maxOffset ? pos - maxOffset : 0;
        const std::uint32_t head = headAt(pos);
        std::uint32_t best = 3;
        const std::uint32_t tail = tailAt(pos);
        // a candidate found longer than the best so far (the output keeps the longest)
        auto take = [&](std::uint32_t length, std::uint32_t candidate) {
            best = length;
            if (count < outCapacity)
                out[count++] = {length, pos - candidate};
            else
                out[count - 1] = {length, pos - candidate};
        };
        const std::uint32_t b = bucketOf(head);
        const Bucket& bucket = buckets_[b];
        const unsigned newest = newest_[b];
        // stored positions are + 1: lowest <= candidate < pos
        Mask todo = equalMask(bucket.head, head);
        if (todo != 0)
            todo &= withinMask(bucket.position, lowest, pos);
        // newest first: turn the ring so that its newest slot is the top bit
        const unsigned turn = kWays - 1 - newest;
        auto turned = [turn](Mask m) { return ((m << turn) | (m >> (kWays - turn))) & kAllSlots; };
        todo = turned(todo);
        // all eight bytes agree
        const Mask wholeTurned = todo != 0 ? turned(equalMask(bucket.tail, tail)) & todo : 0;
        // a candidate is only worth taking when it is longer than every newer one, and a
        // shorter one older than the newest whole one can never be: of the shorter ones
        // newer than it, the newest, then the newest of those that agree further, ...
        Mask shorter = todo & ~wholeTurned;
        if (wholeTurned != 0)
            shorter &= ~((Mask(2) << (63 - std::countl_zero(wholeTurned))) - 1);
        for (std::uint32_t level = 0; shorter != 0 && best < maxLength;) {
            const Mask m = level == 0 ? shorter : shorter & turned(agreeingMask(bucket.tail, tail, level));
            if (m == 0)
                break;
            const int age = std::countl_zero(m) - (64 - kSlots);
            const unsigned k = (newest + kWays - age) % kWays;
            const std::uint32_t agreeing = static_cast<std::uint32_t>(std::countr_zero(bucket.tail[k] ^ tail) / 8);
            take(std::min(4 + agreeing, maxLength), bucket.position[k] - 1);
            level = agreeing + 1;
        }
        todo = best < maxLength ? wholeTurned : 0;
        constexpr Mask kNewest = Mask(1) << (kSlots - 1);
        while (todo != 0) {
            const int age = std::countl_zero(todo) - (64 - kSlots);
            todo &= ~(kNewest >> age);
            const unsigned k = (newest + kWays - age) % kWays;
            const std::uint32_t cand = bucket.position[k] - 1;
            const std::uint8_t* there = window_ + (cand - windowStart_);
            // a longer match must agree at the best length's end first
            if (best >= 8 && there[best] != cur[best])
                continue;
            const std::uint32_t len =
                std::min(8 + commonLength(cur + 8, there + 8, maxLength > 8 ? maxLength - 8 : 0), maxLength);
            if (len > best) {
                take(len, cand);
                if (len >= searchLength_ || len >= maxLength)
                    break;
            }
        }
        if (nextInsert_ == pos) { // its keys are at hand
            enter(pos, b, head, tail);
            nextInsert_ = pos + 1;
        }
    }
    if (nextInsert_ <= pos)
        insertUpTo(pos + 1);
    return count;
}

void MatchFinder::findFrame(std::uint32_t frameStart, std::uint32_t frameEnd, std::uint32_t maxOffset, FrameMatches& out)
{
    constexpr std::size_t kMostPerPosition = 16;
    const std::uint32_t n = frameEnd - frameStart;
    out.start.resize(n + 1);
    std::uint32_t used = 0;
    std::uint32_t skipUntil = 0;
    std::uint32_t skipOffset = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t pos = frameStart + i;
        // the list only grows, so that find writes in place and nothing is filled twice
        if (out.candidates.size() < used + kMostPerPosition)
            out.candidates.resize(std::max<std::size_t>(2 * out.candidates.size(), 1 << 14));
        out.start[i] = used;
        if (i < skipUntil) {
            // inside a long match every other position is enough to find its like again;
            // the rest of the match stays a candidate for a parse that stops inside it
            if ((skipUntil - i) % 2 == 1)
                insertUpTo(pos + 1);
            else
                skipTo(pos + 1);
            if (skipUntil - i >= 3)
                out.candidates[used++] = {skipUntil - i, skipOffset};
            continue;
        }
        const std::uint32_t maxLength = std::min<std::uint32_t>(kMaxMatch, n - i);
        MatchCandidate* found = out.candidates.data() + used;
        const std::size_t count = find(pos, maxLength, maxOffset, found, kMostPerPosition);
        used += static_cast<std::uint32_t>(count);
        if (count > 0 && found[count - 1].length >= niceLength_) {
            skipUntil = i + found[count - 1].length;
            skipOffset = found[count - 1].offset;
        }
    }
    out.start[n] = used;
}

} // namespace pw::cab::lzx
