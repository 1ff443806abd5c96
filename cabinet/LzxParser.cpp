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
    nodes_.assign(n + 1, Node{kUnreached, 0, 0});
    nodes_[0] = {0, 0, 0};
    repeatedAt_.resize(n + 1);
    repeatedAt_[0] = repeated;
    auto relax = [&](std::uint32_t from, std::uint32_t length, std::uint32_t formattedOffset, std::uint32_t cost) {
        Node& to = nodes_[from + length];
        if (cost < to.cost) {
            to.cost = cost;
            to.length = length;
            to.formattedOffset = formattedOffset;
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
            repLength[k] = commonLength(cur, cur - off, maxLength);
            longest = std::max(longest, repLength[k]);
        }
        const MatchCandidate* found = matches.candidates.data() + matches.start[i];
        const std::size_t count = matches.start[i + 1] - matches.start[i];
        const MatchCandidate far = matches.far[i];
        // the longest candidate: far, else the buckets' last
        const MatchCandidate top = far.length ? far : count > 0 ? found[count - 1] : matches.near[i];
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
        std::uint32_t covered = 2;
        auto relaxCandidate = [&](const MatchCandidate& c) {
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
    }

    // walk back along the cheapest arrivals, then emit forwards
    path_.clear();
    for (std::uint32_t i = n; i > 0; i -= nodes_[i].length)
        path_.push_back(i);
    out.reserve(path_.size());
    std::uint32_t at = 0;
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
        const Node& node = nodes_[*it];
        if (node.length == 1)
            out.push_back(literal(window[frameStart + at - windowStart]));
        else
            out.push_back(match(node.length, node.formattedOffset));
        at = *it;
    }
    settle(n);
    repeated = repeatedAt_[n];
}

} // namespace pw::cab::lzx
