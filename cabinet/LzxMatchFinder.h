#pragma once
// Match candidates over a window of up to 2 MiB.
//
// A hash table of buckets of a few cache lines each: the latest kWays positions whose
// four next bytes hash to the bucket, newest first, each kept with its next eight
// bytes. A search reads one bucket (fetched ahead of time), compares all its heads at
// once, and touches the window only for candidates whose first eight bytes match, so it
// costs about one cache miss where a hash chain over a 2 MiB window costs two per step.
// It sees fewer candidates than a long chain; in exchange it is fast enough to look
// ahead at every position. Three-byte matches and long matches that left their bucket
// are found by a pass of their own (LzxNearFarFinder).
#include "cabinet/LzxLargeTable.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace pw::cab::lzx {

struct MatchCandidate {
    std::uint32_t length = 0;
    std::uint32_t offset = 0;
};

// The candidates of every position of a frame, found before the frame is parsed so
// that the search can run beside the parse on another thread. Position i's candidates
// in increasing length: near[i], then the buckets' [start[i], start[i + 1]), then far[i]
// (a length of 0: none).
struct FrameMatches {
    std::vector<std::uint32_t> start;
    std::vector<MatchCandidate> candidates; // of length 4 or more; may hold more than start.back()
    std::vector<MatchCandidate> near;       // of length 3
    std::vector<MatchCandidate> far;        // longer than the others
};

class MatchFinder {
public:
    MatchFinder(std::uint32_t niceLength, std::uint32_t searchLength);

    // `window` holds the bytes of absolute positions [windowStart, dataEnd).
    void setWindow(const std::uint8_t* window, std::uint32_t windowStart, std::uint32_t dataEnd)
    {
        window_ = window;
        windowStart_ = windowStart;
        dataEnd_ = dataEnd;
    }

    // Enters every position before `upto` that has eight bytes of data.
    void insertUpTo(std::uint32_t upto);

    // Leaves the positions before `pos` not yet entered out.
    void skipTo(std::uint32_t pos)
    {
        if (nextInsert_ < pos)
            nextInsert_ = pos;
    }

    // Candidates at every position of [frameStart, frameEnd), none longer than the
    // frame's rest; inside a match of niceLength or more only every other position is
    // entered and none searched, as the parse takes such a match whole.
    void findFrame(std::uint32_t frameStart, std::uint32_t frameEnd, std::uint32_t maxOffset, FrameMatches& out);

    // Candidates at `pos` of length >= 4 and <= maxLength, offset <= maxOffset, in
    // increasing length; returns how many were written to `out` (at most outCapacity).
    // Enters `pos` afterwards.
    std::size_t find(std::uint32_t pos, std::uint32_t maxLength, std::uint32_t maxOffset, MatchCandidate* out,
                     std::size_t outCapacity);

private:
    static constexpr int kWays = 32;
    // a ring of slots (newest_ says which was written last), in columns so that one
    // compare covers four slots
    struct alignas(64) Bucket {
        std::uint32_t position[kWays]; // + 1; 0 is empty
        std::uint32_t head[kWays];     // the four bytes there
        std::uint32_t tail[kWays];     // and the four after them
    };

    std::uint32_t headAt(std::uint32_t pos) const;
    std::uint32_t tailAt(std::uint32_t pos) const { return headAt(pos + 4); }
    void enter(std::uint32_t pos, std::uint32_t b, std::uint32_t head, std::uint32_t tail);

    const std::uint8_t* window_ = nullptr;
    std::uint32_t windowStart_ = 0;
    std::uint32_t dataEnd_ = 0;
    std::uint32_t nextInsert_ = 0;
    std::uint32_t niceLength_;
    std::uint32_t searchLength_;
    LargeTable<Bucket> buckets_;
    std::vector<std::uint8_t> newest_;
};

} // namespace pw::cab::lzx
