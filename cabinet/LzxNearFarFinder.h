#pragma once
// The candidates the match finder's buckets leave to a pass of their own, which either
// thread takes in turn (the parse's thread before the frame is parsed, the search thread
// when its own part is done), so that the two share the search: three-byte matches,
// from a one-entry table of the latest position per three-byte hash kept with its bytes,
// and matches of eight or twelve bytes and more whose first four bytes are so common
// that the position left its bucket, from one-entry tables of the latest position per
// eight-byte and per twelve-byte hash (8 MiB each; the eight-byte one made binaries
// 0.3 % and C++ text 0.5 % smaller).
#include "cabinet/LzxLargeTable.h"
#include "cabinet/LzxMatchFinder.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pw::cab::lzx {

class NearFarFinder {
public:
    explicit NearFarFinder(std::uint32_t niceLength);

    // Fills matches.near and matches.far for [frameStart, frameEnd), whose bucket
    // candidates are in `matches`; `window` holds absolute positions from windowStart up
    // to frameEnd at least. Frames come in stream order.
    void findFrame(const std::uint8_t* window, std::uint32_t windowStart, std::uint32_t frameStart,
                   std::uint32_t frameEnd, std::uint32_t maxOffset, FrameMatches& matches)
    {
        begin(frameStart, frameEnd, maxOffset, matches);
        advance(window, windowStart, matches);
    }

    // The same in parts, which either thread may take in turn: begin a frame, then
    // advance until it is done; an advance given `stop` returns soon after it is set.
    void begin(std::uint32_t frameStart, std::uint32_t frameEnd, std::uint32_t maxOffset, FrameMatches& matches);
    void advance(const std::uint8_t* window, std::uint32_t windowStart, FrameMatches& matches,
                 const std::atomic<bool>* stop = nullptr);
    bool begunFor(std::uint32_t frameStart) const { return frameEnd_ > frameStart_ && frameStart_ == frameStart; }

private:
    static constexpr std::uint32_t kMidKey = 8;
    static constexpr std::uint32_t kFarKey = 12;
    struct Near {
        std::uint32_t position; // + 1; 0 is empty
        std::uint32_t head;     // the four bytes there
    };
    struct Far {
        std::uint32_t position; // + 1; 0 is empty
        std::uint32_t check;    // other bits of the hash
    };

    void enter(std::uint32_t pos, std::uint32_t head, std::uint64_t mid, std::uint64_t far);
    void insertUpTo(std::uint32_t upto, std::uint32_t dataEnd);
    std::uint32_t headAt(std::uint32_t pos) const
    {
        std::uint32_t v;
        std::memcpy(&v, window_ + (pos - windowStart_), 4);
        return v;
    }
    std::uint64_t farHashAt(std::uint32_t pos) const
    {
        std::uint64_t a;
        std::uint32_t b;
        std::memcpy(&a, window_ + (pos - windowStart_), 8);
        std::memcpy(&b, window_ + (pos - windowStart_) + 8, 4);
        return (a * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t(b) * 0xC2B2AE3D27D4EB4Full);
    }

    std::uint32_t niceLength_;
    // the frame begun last and how far it is done
    std::uint32_t frameStart_ = 0;
    std::uint32_t frameEnd_ = 0;
    std::uint32_t maxOffset_ = 0;
    std::uint32_t at_ = 0;
    std::uint32_t skipUntil_ = 0;
    const std::uint8_t* window_ = nullptr;
    std::uint32_t windowStart_ = 0;
    std::uint32_t nextInsert_ = 0;
    std::vector<Near> near_; // by three-byte hash
    LargeTable<Far> mid_;    // by eight-byte hash
    LargeTable<Far> far_;    // by twelve-byte hash
    std::uint64_t midHashAt(std::uint32_t pos) const
    {
        std::uint64_t a;
        std::memcpy(&a, window_ + (pos - windowStart_), 8);
        return a * 0xC2B2AE3D27D4EB4Full;
    }
};

} // namespace pw::cab::lzx
