#pragma once
// Match candidates over a window of up to 2 MiB.
//
// A hash table of buckets of a few cache lines each: the latest kWays positions whose
// four next bytes hash to the bucket, newest first, each kept with its next eight
// bytes. A search reads one bucket (fetched ahead of time), compares all its heads at
// once, and touches the window only for candidates whose first eight bytes match, so it
// costs about one cache miss where a hash chain over a 2 MiB window costs two per step.
// It sees fewer candidates than a long chain; in exchange it is fast enough to look
// ahead at every position. Three-byte matches come from a one-entry table of the latest
// position per three-byte hash, kept with its bytes; matches of twelve bytes or more
// whose four bytes are so common that they left their bucket, from a one-entry table
// of the latest position per twelve-byte hash (8 MiB).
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
// that the parse can run more than once and the search beside it on another thread.
struct FrameMatches {
    std::vector<std::uint32_t> start; // position i's candidates: [start[i], start[i + 1])
    std::vector<MatchCandidate> candidates;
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

    // Candidates at `pos` of length >= 3 and <= maxLength, offset <= maxOffset, in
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
    struct Near {
        std::uint32_t position; // + 1; 0 is empty
        std::uint32_t head;
    };

    std::uint32_t headAt(std::uint32_t pos) const;
    std::uint32_t tailAt(std::uint32_t pos) const { return headAt(pos + 4); }

    const std::uint8_t* window_ = nullptr;
    std::uint32_t windowStart_ = 0;
    std::uint32_t dataEnd_ = 0;
    std::uint32_t nextInsert_ = 0;
    std::uint32_t niceLength_;
    std::uint32_t searchLength_;
    LargeTable<Bucket> buckets_;
    std::vector<std::uint8_t> newest_;
    std::vector<Near> near_; // by three-byte hash: the latest position
    static constexpr std::uint32_t kFarKey = 12;
    struct Far {
        std::uint32_t position; // + 1; 0 is empty
        std::uint32_t check;    // other bits of the hash
    };
    LargeTable<Far> far_; // by hash of the twelve bytes there: the latest position
    std::uint64_t farHashAt(std::uint32_t pos) const
    {
        std::uint64_t a;
        std::uint32_t b;
        std::memcpy(&a, window_ + (pos - windowStart_), 8);
        std::memcpy(&b, window_ + (pos - windowStart_) + 8, 4);
        return (a * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t(b) * 0xC2B2AE3D27D4EB4Full);
    }
};

} // namespace pw::cab::lzx
