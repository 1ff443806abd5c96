#include "cabinet/LzxNearFarFinder.h"

#include "cabinet/LzxCommonLength.h"
#include "cabinet/LzxTables.h"

#include <algorithm>

namespace pw::cab::lzx {

namespace {

constexpr int kHash3Bits = 15;
constexpr int kMidBits = 20;
constexpr int kFarBits = 20;
constexpr std::uint32_t kPrefetchDistance = 16;

std::uint32_t hash3Of(std::uint32_t head)
{
    return ((head & 0xFFFFFF) * 2246822519u) >> (32 - kHash3Bits);
}

} // namespace

NearFarFinder::NearFarFinder(std::uint32_t niceLength)
    : niceLength_(niceLength), near_(std::size_t(1) << kHash3Bits, Near{0, 0}), mid_(std::size_t(1) << kMidBits),
      far_(std::size_t(1) << kFarBits)
{
}

void NearFarFinder::enter(std::uint32_t pos, std::uint32_t head, std::uint64_t mid, std::uint64_t far)
{
    near_[hash3Of(head)] = {pos + 1, head};
    far_[far >> (64 - kFarBits)] = {pos + 1, static_cast<std::uint32_t>(far)};
    mid_[mid >> (64 - kMidBits)] = {pos + 1, static_cast<std::uint32_t>(mid)};
}

void NearFarFinder::insertUpTo(std::uint32_t upto, std::uint32_t dataEnd)
{
    // a position is entered once its twelve bytes are there, which at a frame's end
    // waits for the next frame
    for (; nextInsert_ < upto && nextInsert_ + kFarKey <= dataEnd; ++nextInsert_)
        enter(nextInsert_, headAt(nextInsert_), midHashAt(nextInsert_), farHashAt(nextInsert_));
}

void NearFarFinder::begin(std::uint32_t frameStart, std::uint32_t frameEnd, std::uint32_t maxOffset,
                          FrameMatches& matches)
{
    frameStart_ = frameStart;
    frameEnd_ = frameEnd;
    maxOffset_ = maxOffset;
    at_ = frameStart;
    skipUntil_ = frameStart;
    matches.near.assign(frameEnd - frameStart, MatchCandidate{});
    matches.far.assign(frameEnd - frameStart, MatchCandidate{});
}

void NearFarFinder::advance(const std::uint8_t* window, std::uint32_t windowStart, FrameMatches& matches,
                            const std::atomic<bool>* stop)
{
    window_ = window;
    windowStart_ = windowStart;
    const std::uint32_t frameEnd = frameEnd_;
    const std::uint32_t n = frameEnd - frameStart_;
    constexpr std::uint32_t kStopCheck = 256; // positions between looks at `stop`
    for (; at_ < frameEnd; ++at_) {
        const std::uint32_t pos = at_;
        const std::uint32_t i = pos - frameStart_;
        if (stop != nullptr && i % kStopCheck == 0 && stop->load(std::memory_order_relaxed))
            return;
        if (pos < skipUntil_) {
            // as the buckets do inside a long match: every other position is entered
            if ((skipUntil_ - pos) % 2 == 1)
                insertUpTo(pos + 1, frameEnd);
            else
                nextInsert_ = std::max(nextInsert_, pos + 1);
            continue;
        }
        if (nextInsert_ < pos)
            insertUpTo(pos, frameEnd);
        if (pos + kPrefetchDistance + kFarKey <= frameEnd) {
            __builtin_prefetch(&near_[hash3Of(headAt(pos + kPrefetchDistance))]);
            __builtin_prefetch(&far_[farHashAt(pos + kPrefetchDistance) >> (64 - kFarBits)]);
            __builtin_prefetch(&mid_[midHashAt(pos + kPrefetchDistance) >> (64 - kMidBits)]);
        }
        // the keys of this position, for the look-ups and then its own entry
        const bool keyed = pos + kFarKey <= frameEnd;
        const std::uint64_t mid = keyed ? midHashAt(pos) : 0;
        const std::uint64_t far = keyed ? farHashAt(pos) : 0;
        const std::uint32_t begin = matches.start[i];
        const std::uint32_t end = matches.start[i + 1];
        std::uint32_t best = end > begin ? matches.candidates[end - 1].length : 2;
        const std::uint32_t maxLength = std::min<std::uint32_t>(kMaxMatch, n - i);
        if (maxLength >= 3 && pos + 8 <= frameEnd && best < niceLength_) {
            const std::uint8_t* cur = window_ + (pos - windowStart_);
            const std::uint32_t lowest = pos > maxOffset_ ? pos - maxOffset_ : 0;
            const std::uint32_t head = headAt(pos);
            // the entry keeps its own bytes: no window read for a three-byte match; where
            // four bytes agree the buckets have a longer one
            if (const Near near = near_[hash3Of(head)];
                near.position != 0 && near.position - 1 >= lowest && near.position - 1 < pos) {
                const std::uint32_t differ = near.head ^ head;
                // (inside the buckets' long match they may offer three bytes themselves)
                if ((differ & 0xFFFFFF) == 0 && (maxLength == 3 || differ != 0) &&
                    (end == begin || matches.candidates[begin].length > 3)) {
                    matches.near[i] = {3, pos - (near.position - 1)};
                    best = std::max<std::uint32_t>(best, 3);
                }
            }
            // when the buckets found a match as long as a table's key, its position, newer
            // than that one, was in the bucket
            auto lookUp = [&](const LargeTable<Far>& table, int bits, std::uint64_t h) {
                const Far entry = table[h >> (64 - bits)];
                if (entry.position != 0 && entry.check == static_cast<std::uint32_t>(h) &&
                    entry.position - 1 >= lowest && entry.position - 1 < pos) {
                    const std::uint32_t cand = entry.position - 1;
                    const std::uint32_t len = commonLength(cur, window_ + (cand - windowStart_), maxLength);
                    if (len > best) {
                        matches.far[i] = {len, pos - cand};
                        best = len;
                    }
                }
            };
            if (best < kMidKey && best < maxLength && keyed)
                lookUp(mid_, kMidBits, mid);
            if (best < kFarKey && best < maxLength && keyed)
                lookUp(far_, kFarBits, far);
        }
        if (best >= niceLength_)
            skipUntil_ = pos + best;
        if (keyed && nextInsert_ == pos) {
            enter(pos, headAt(pos), mid, far);
            nextInsert_ = pos + 1;
        }
    }
    insertUpTo(frameEnd, frameEnd);
}

} // namespace pw::cab::lzx
