#include "cabinet/LzxParser.h"

#include "cabinet/LzxCommonLength.h"
#include "cabinet/LzxTables.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pw::cab::lzx {

namespace {

constexpr int kUnusedSymbolBits = 13;

Item literal(std::uint8_t byte)
{
    Item it;
    it.main = byte;
    return it;
}

Item match(std::uint32_t length, std::uint32_t formattedOffset)
{
    Item it;
    const int slot = formattedOffset < 3 ? static_cast<int>(formattedOffset) : slotOfFormattedOffset(formattedOffset);
    const std::uint32_t header = std::min<std::uint32_t>(length - kMinMatch, 7);
    it.main = static_cast<std::uint16_t>(kNumChars + slot * 8 + header);
    if (header == 7)
        it.lengthFooter = static_cast<std::uint8_t>(length - kMinMatch - 7);
    if (formattedOffset >= 3) {
        it.extraBitCount = static_cast<std::uint8_t>(slotExtraBits(slot));
        it.extraBits = formattedOffset - kSlotBases.base[slot];
    }
    return it;
}

// position i's longest candidate (length 0: none)
MatchCandidate longestAt(const FrameMatches& matches, std::uint32_t i)
{
    if (matches.far[i].length)
        return matches.far[i];
    if (const std::uint32_t end = matches.start[i + 1]; end > matches.start[i])
        return matches.candidates[end - 1];
    return matches.near[i];
}

constexpr std::uint32_t kAhead = 16;

void update(RepeatedOffsets& r, std::uint32_t formattedOffset)
{
    if (formattedOffset >= 3) {
        r[2] = r[1];
        r[1] = r[0];
        r[0] = formattedOffset - 2;
    } else if (formattedOffset != 0) {
        std::swap(r[0], r[formattedOffset]);
    }
}

} // namespace

SymbolCosts SymbolCosts::initial(int mainSymbols)
{
    SymbolCosts c;
    c.main.assign(mainSymbols, 9);
    std::fill(c.main.begin(), c.main.begin() + kNumChars, 8);
    c.length.assign(kLengthSymbols, 7);
    return c;
}

SymbolCosts SymbolCosts::fromCodeLengths(const std::vector<std::uint8_t>& main, const std::vector<std::uint8_t>& length)
{
    SymbolCosts c{main, length, {3, 3, 3, 3, 3, 3, 3, 3}};
    for (auto& l : c.main)
        l = l ? l : kUnusedSymbolBits;
    for (auto& l : c.length)
        l = l ? l : kUnusedSymbolBits;
    return c;
}

void Parser::parseFrame(const std::uint8_t* window, std::uint32_t windowStart, std::uint32_t frameStart,
                        std::uint32_t frameEnd, const FrameMatches& matches, const SymbolCosts& costs,
                        RepeatedOffsets& repeated, std::vector<Item>& out)
{
    out.clear();
    const std::uint32_t n = frameEnd - frameStart;

    constexpr std::uint32_t kUnreached = 0xFFFFFFFF;
    nodes_.assign(n + 1, Node{kUnreached, 0, 0, 0});
    nodes_[0] = {0, 0, 0, 0};
    repeatedAt_.resize(n + 1);
    repeatedAt_[0] = repeated;
    auto relax = [&](std::uint32_t from, std::uint32_t length, std::uint32_t formattedOffset, std::uint32_t cost) {
        Node& to = nodes_[from + length];
        if (cost < to.cost) {
            to.cost = cost;
            to.length = length;
            to.formattedOffset = formattedOffset;
            to.rep0Tail = 0;
        }
    };
    // a position's offsets follow from its cheapest arrival, which is final once the
    // parse reaches it: worked out then rather than at every better arrival
    auto settle = [&](std::uint32_t at) {
        const Node& node = nodes_[at];
        repeatedAt_[at] = repeatedAt_[at - node.length];
        if (node.length > 1)
            update(repeatedAt_[at], node.formattedOffset);
    };

    // the main symbol (and length footer) of a match of `length` in `slot`
    auto matchLengthBits = [&](int slot, std::uint32_t length) -> std::uint32_t {
        const std::uint8_t* mainCosts = &costs.main[kNumChars + slot * 8];
        return length <= kMinMatch + 6 ? mainCosts[length - kMinMatch] : mainCosts[7] + costs.length[length - kMinMatch - 7];
    };

    // every length from `first` to `last` of one match, priced per length
    auto relaxLengths = [&](std::uint32_t from, std::uint32_t first, std::uint32_t last, std::uint32_t formattedOffset,
                            int slot) {
        const int extra = slotExtraBits(slot);
        const std::uint32_t offsetBits =
            extra >= 3 ? static_cast<std::uint32_t>(extra - 3 + costs.aligned[formattedOffset & 7]) : extra;
        const std::uint32_t base = nodes_[from].cost + offsetBits;
        const std::uint8_t* mainCosts = &costs.main[kNumChars + slot * 8];
        // two loops, so that neither asks which part of the code a length takes
        const std::uint32_t shortLast = std::min<std::uint32_t>(last, kMinMatch + 6);
        std::uint32_t l = first;
        for (; l <= shortLast; ++l)
            relax(from, l, formattedOffset, base + mainCosts[l - kMinMatch]);
        const std::uint32_t longBase = base + mainCosts[7];
        for (; l <= last; ++l)
            relax(from, l, formattedOffset, longBase + costs.length[l - kMinMatch - 7]);
    };

    std::uint32_t skipUntil = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t pos = frameStart + i;
        if (i < skipUntil)
            continue;
        if (i > 0)
            settle(i);
        const Node& here = nodes_[i];
        const std::uint32_t base = here.cost;
        relax(i, 1, 0, base + costs.main[window[pos - windowStart]]);
        const std::uint32_t maxLength = std::min<std::uint32_t>(kMaxMatch, n - i);
        if (maxLength < kMinMatch)
            continue;
        const std::uint8_t* cur = window + (pos - windowStart);
        std::uint32_t repLength[3] = {0, 0, 0};
        std::uint32_t longest = 0;
        for (std::uint32_t k = 0; k < 3; ++k) {
            const std::uint32_t off = repeatedAt_[i][k];
            if (off > pos || pos - off < windowStart)
                continue;
            // most repeated offsets fail on the first two bytes: told apart without a call
            std::uint16_t a, b;
            std::memcpy(&a, cur, 2);
            std::memcpy(&b, cur - off, 2);
            if (a != b)
                continue;
            repLength[k] = commonLength(cur, cur - off, maxLength);
            longest = std::max(longest, repLength[k]);
        }
        // the bytes after a later position's longest candidate are read for a repeat after
        // a literal (below): far back in the window, so fetched ahead
        if (i + kAhead < n) {
            const MatchCandidate later = longestAt(matches, i + kAhead);
            if (later.length)
                __builtin_prefetch(cur + kAhead + later.length + 1 - later.offset);
        }
        const MatchCandidate* found = matches.candidates.data() + matches.start[i];
        const std::size_t count = matches.start[i + 1] - matches.start[i];
        const MatchCandidate far = matches.far[i];
        const MatchCandidate top = longestAt(matches, i);
        longest = std::max(longest, top.length);
        if (longest >= settings_.niceLength) {
            // a very long match is taken as it is and the bytes it covers are not parsed
            // again, so no arrival inside it can be left: only its full length is priced
            for (std::uint32_t k = 0; k < 3; ++k)
                if (repLength[k] == longest)
                    relaxLengths(i, longest, longest, k, static_cast<int>(k));
            if (top.length == longest) {
                const std::uint32_t formatted = top.offset + 2;
                relaxLengths(i, longest, longest, formatted, slotOfFormattedOffset(formatted));
            }
            skipUntil = i + longest;
            continue;
        }
        for (std::uint32_t k = 0; k < 3; ++k)
            if (repLength[k] >= kMinMatch)
                relaxLengths(i, kMinMatch, repLength[k], k, static_cast<int>(k));
        // a candidate costs offset bits that a repeated offset does not, so only its lengths
        // beyond the repeated offsets' are priced (the same size, 3 % fewer instructions)
        std::uint32_t covered = std::max<std::uint32_t>(2, std::max({repLength[0], repLength[1], repLength[2]}));
        auto relaxCandidate = [&](const MatchCandidate& c) {
            if (c.length <= covered)
                return;
            const std::uint32_t formatted = c.offset + 2;
            relaxLengths(i, covered + 1, c.length, formatted, slotOfFormattedOffset(formatted));
            covered = c.length;
        };
        if (const MatchCandidate near = matches.near[i]; near.length)
            relaxCandidate(near);
        for (std::size_t c = 0; c < count; ++c)
            relaxCandidate(found[c]);
        if (far.length)
            relaxCandidate(far);

        // A match, a literal, and the match's offset again (R0): the literal's position
        // keeps only the offsets of its own cheapest arrival, which may have lost this
        // one, so the three are priced as one step. Tried after the repeated offsets and
        // the longest candidate (after every candidate: 0.1 % smaller on binaries for 10 %
        // more time).
        auto rep0After = [&](std::uint32_t length, std::uint32_t offset, std::uint32_t formattedOffset, int slot) {
            const std::uint32_t lit = i + length;
            if (lit + 1 + kMinMatch > n)
                return;
            const std::uint8_t* again = cur + length + 1;
            if (again[0] != again[0 - std::ptrdiff_t(offset)] || again[1] != again[1 - std::ptrdiff_t(offset)])
                return;
            const std::uint32_t tail =
                commonLength(again, again - offset, std::min<std::uint32_t>(kMaxMatch, n - lit - 1));
            const int extra = slotExtraBits(slot);
            std::uint32_t cost =
                base + (extra >= 3 ? static_cast<std::uint32_t>(extra - 3 + costs.aligned[formattedOffset & 7]) : extra);
            cost += matchLengthBits(slot, length);
            cost += costs.main[cur[length]];
            cost += matchLengthBits(0, tail);
            Node& to = nodes_[lit + 1 + tail];
            if (cost < to.cost)
                to = {cost, length + 1 + tail, formattedOffset, tail};
        };
        for (std::uint32_t k = 0; k < 3; ++k)
            if (repLength[k] >= kMinMatch)
                rep0After(repLength[k], repeatedAt_[i][k], k, static_cast<int>(k));
        if (top.length != 0) {
            const std::uint32_t formatted = top.offset + 2;
            rep0After(top.length, top.offset, formatted, slotOfFormattedOffset(formatted));
        }
    }

    // walk back along the cheapest arrivals, then emit forwards
    path_.clear();
    for (std::uint32_t i = n; i > 0; i -= nodes_[i].length)
        path_.push_back(i);
    out.reserve(path_.size());
    std::uint32_t at = 0;
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
        const Node& node = nodes_[*it];
        if (node.length == 1) {
            out.push_back(literal(window[frameStart + at - windowStart]));
        } else if (node.rep0Tail) {
            const std::uint32_t head = node.length - 1 - node.rep0Tail;
            out.push_back(match(head, node.formattedOffset));
            out.push_back(literal(window[frameStart + at + head - windowStart]));
            out.push_back(match(node.rep0Tail, 0));
        } else {
            out.push_back(match(node.length, node.formattedOffset));
        }
        at = *it;
    }
    settle(n);
    repeated = repeatedAt_[n];
}

} // namespace pw::cab::lzx
