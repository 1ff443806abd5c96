#include "cabinet/LzxParser.h"

#include "cabinet/LzxTables.h"

#include <algorithm>

namespace pw::cab::lzx {

namespace {

constexpr int kUnusedSymbolBits = 13;
// How much more a later match must save before literals are put in front of it.
constexpr int kLazyMargin = 3;
constexpr int kLazyMargin2 = 12;

std::uint32_t commonLength(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t limit)
{
    std::uint32_t n = 0;
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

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
    SymbolCosts c{main, length};
    for (auto& l : c.main)
        l = l ? l : kUnusedSymbolBits;
    for (auto& l : c.length)
        l = l ? l : kUnusedSymbolBits;
    return c;
}

Parser::Parser(int windowBits, const ParserSettings& settings)
    : finder_(settings.niceLength), settings_(settings), maxOffset_((1u << windowBits) - 3),
      costs_(SymbolCosts::initial(kNumChars + 8 * positionSlotCount(windowBits)))
{
}

int Parser::matchCost(std::uint32_t length, std::uint32_t formattedOffset) const
{
    const int slot = formattedOffset < 3 ? static_cast<int>(formattedOffset) : slotOfFormattedOffset(formattedOffset);
    const std::uint32_t header = std::min<std::uint32_t>(length - kMinMatch, 7);
    int bits = costs_.main[kNumChars + slot * 8 + header] + slotExtraBits(slot);
    if (header == 7)
        bits += costs_.length[length - kMinMatch - 7];
    return bits;
}

int Parser::score(std::uint32_t pos, std::uint32_t length, std::uint32_t formattedOffset) const
{
    const int literals = static_cast<int>(literalPrefix_[pos - frameStart_ + length] - literalPrefix_[pos - frameStart_]);
    return literals - matchCost(length, formattedOffset);
}

Parser::Choice Parser::best(std::uint32_t pos, std::uint32_t frameEnd, const RepeatedOffsets& repeated)
{
    const std::uint32_t maxLength = std::min<std::uint32_t>(kMaxMatch, frameEnd - pos);
    Choice choice;
    if (maxLength < kMinMatch) {
        finder_.insertUpTo(pos + 1);
        return choice;
    }
    const std::uint8_t* cur = window_ + (pos - windowStart_);
    std::uint32_t longestRepeat = 0;
    for (std::uint32_t i = 0; i < 3; ++i) {
        const std::uint32_t off = repeated[i];
        if (off > pos || pos - off < windowStart_)
            continue;
        const std::uint32_t len = commonLength(cur, cur - off, maxLength);
        if (len >= kMinMatch) {
            longestRepeat = std::max(longestRepeat, len);
            const int s = score(pos, len, i);
            if (s > choice.score)
                choice = {len, i, s};
        }
    }
    MatchCandidate found[8];
    std::size_t n = 0;
    if (longestRepeat < settings_.niceLength)
        n = finder_.find(pos, maxLength, maxOffset_, found, 8);
    else
        finder_.insertUpTo(pos + 1);
    for (std::size_t k = 0; k < n; ++k) {
        if (found[k].length <= longestRepeat)
            continue;
        const int s = score(pos, found[k].length, found[k].offset + 2);
        if (s > choice.score)
            choice = {found[k].length, found[k].offset + 2, s};
    }
    return choice;
}

void Parser::parseFrame(const std::uint8_t* window, std::uint32_t windowStart, std::uint32_t frameStart,
                        std::uint32_t frameEnd, RepeatedOffsets& repeated, std::vector<Item>& out)
{
    window_ = window;
    windowStart_ = windowStart;
    finder_.setWindow(window, windowStart, frameEnd);
    out.clear();
    out.reserve(frameEnd - frameStart);
    frameStart_ = frameStart;
    literalPrefix_.resize(frameEnd - frameStart + 1);
    literalPrefix_[0] = 0;
    for (std::uint32_t i = frameStart; i < frameEnd; ++i)
        literalPrefix_[i - frameStart + 1] = literalPrefix_[i - frameStart] + costs_.main[window[i - windowStart]];
    std::uint32_t pos = frameStart;
    Choice cur = best(pos, frameEnd, repeated);
    // a look two ahead stays valid while only literals are emitted
    std::uint32_t aheadPos = 0;
    Choice ahead;
    while (pos < frameEnd) {
        if (cur.score <= 0) {
            out.push_back(literal(window[pos - windowStart]));
            ++pos;
            if (pos < frameEnd)
                cur = best(pos, frameEnd, repeated);
            continue;
        }
        if (cur.length < settings_.niceLength && settings_.lookahead > 0 && pos + 1 < frameEnd) {
            const Choice next = aheadPos == pos + 1 ? ahead : best(pos + 1, frameEnd, repeated);
            if (next.score > cur.score + kLazyMargin) {
                out.push_back(literal(window[pos - windowStart]));
                ++pos;
                cur = next;
                continue;
            }
            if (settings_.lookahead > 1 && pos + 2 < frameEnd && cur.length > 2) {
                const Choice after = best(pos + 2, frameEnd, repeated);
                aheadPos = pos + 2;
                ahead = after;
                if (after.score > cur.score + kLazyMargin2) {
                    out.push_back(literal(window[pos - windowStart]));
                    out.push_back(literal(window[pos + 1 - windowStart]));
                    pos += 2;
                    cur = after;
                    continue;
                }
            }
        }
        out.push_back(match(cur.length, cur.formattedOffset));
        update(repeated, cur.formattedOffset);
        aheadPos = 0;
        pos += cur.length;
        finder_.insertUpTo(pos);
        if (pos < frameEnd)
            cur = best(pos, frameEnd, repeated);
    }
}

} // namespace pw::cab::lzx
