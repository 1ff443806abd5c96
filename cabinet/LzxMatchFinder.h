#pragma once
// Hash chains over a window of up to 2 MiB.
//
// Every position is entered under a hash of its next three bytes; a search walks the
// chain from the nearest earlier position outwards, at most `maxChain` steps, and
// reports each candidate that is longer than all nearer ones, so the caller can weigh
// length against the cost of a far offset. Positions are absolute (a folder is at most
// 1 GiB), the chain links live in a ring of window size, and a walk stops at the first
// link that is out of reach, so stale ring slots are never followed.
#include <cstdint>
#include <vector>

namespace pw::cab::lzx {

struct MatchCandidate {
    std::uint32_t length = 0;
    std::uint32_t offset = 0;
};

class MatchFinder {
public:
    MatchFinder(int windowBits, int maxChain, std::uint32_t niceLength);

    // `window` holds the bytes of absolute positions [windowStart, dataEnd).
    void setWindow(const std::uint8_t* window, std::uint32_t windowStart, std::uint32_t dataEnd)
    {
        window_ = window;
        windowStart_ = windowStart;
        dataEnd_ = dataEnd;
    }

    // Enters every position before `upto` that has three bytes of data.
    void insertUpTo(std::uint32_t upto);

    // Candidates at `pos` of length >= 3 and <= maxLength, offset <= maxOffset, in
    // increasing length; returns how many were written to `out` (at most outCapacity).
    // Enters `pos` afterwards.
    std::size_t find(std::uint32_t pos, std::uint32_t maxLength, std::uint32_t maxOffset, MatchCandidate* out,
                     std::size_t outCapacity);

private:
    std::uint32_t hashAt(std::uint32_t pos) const;

    const std::uint8_t* window_ = nullptr;
    std::uint32_t windowStart_ = 0;
    std::uint32_t dataEnd_ = 0;
    std::uint32_t nextInsert_ = 0;
    std::uint32_t ringMask_;
    int maxChain_;
    std::uint32_t niceLength_;
    std::vector<std::uint32_t> head_; // position + 1; 0 is empty
    std::vector<std::uint32_t> prev_; // position + 1 of the previous entry with the same hash
};

} // namespace pw::cab::lzx
