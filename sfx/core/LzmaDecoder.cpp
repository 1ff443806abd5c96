/*
 * Implements the LZMA model and its decoding loop over a RangeDecoder and Window owned by the
 * caller. decode alternates between draining a pending match copy and reading the next packet: a
 * literal, a new match, a one-byte repeat, or a repeat of one of four recent distances. State,
 * distances and an unfinished match survive between calls, so output can be requested in pieces of
 * any size. This also lets LZMA2 keep one decoder across chunks, calling setProperties and
 * resetState as its chunk headers require.
 */
#include "sfx/core/LzmaDecoder.h"

#include "sfx/core/DecodeError.h"

namespace pw::sfx {

namespace {

template <size_t N>
void fill(RangeDecoder::Prob (&probs)[N])
{
    for (auto& p : probs)
        p = RangeDecoder::kInitialProb;
}

template <size_t N, size_t M>
void fill(RangeDecoder::Prob (&probs)[N][M])
{
    for (auto& row : probs)
        fill(row);
}

} // namespace

LzmaProperties lzmaPropertiesFromByte(uint8_t b)
{
    // The byte holds (pb * 5 + lp) * 9 + lc, so 225 and above are rejected. Example: 93 gives lc
    // 3, lp 0 and pb 2.
    if (b >= 9 * 5 * 5)
        throw DecodeError("bad LZMA properties byte " + std::to_string(b));
    LzmaProperties p;
    p.lc = b % 9;
    b /= 9;
    p.lp = b % 5;
    p.pb = b / 5;
    return p;
}

LzmaDecoder::LzmaDecoder(const LzmaProperties& props)
{
    setProperties(props);
    resetState();
}

void LzmaDecoder::setProperties(const LzmaProperties& props)
{
    props_ = props;
    // One 0x300-entry table per literal context; lc 3 with lp 0 gives 8 tables.
    literals_.assign(size_t(0x300) << (props.lc + props.lp), RangeDecoder::kInitialProb);
}

void LzmaDecoder::resetState()
{
    for (auto& p : literals_)
        p = RangeDecoder::kInitialProb;
    fill(isMatch_);
    fill(isRep_);
    fill(isRepG0_);
    fill(isRepG1_);
    fill(isRepG2_);
    fill(isRep0Long_);
    fill(posSlot_);
    fill(posSpecial_);
    fill(align_);
    for (LengthModel* m : {&matchLength_, &repLength_}) {
        m->choice = m->choice2 = RangeDecoder::kInitialProb;
        fill(m->low);
        fill(m->mid);
        fill(m->high);
    }
    state_ = 0;
    rep_[0] = rep_[1] = rep_[2] = rep_[3] = 0;
    pendingLength_ = 0;
    endMarker_ = false;
}

uint32_t LzmaDecoder::decodeLength(RangeDecoder& rc, LengthModel& model, unsigned posState)
{
    // Low covers lengths 0 to 7, mid 8 to 15 and high 16 to 271, all before decode adds 2.
    if (!rc.bit(model.choice))
        return rc.tree(model.low[posState], 3);
    if (!rc.bit(model.choice2))
        return 8 + rc.tree(model.mid[posState], 3);
    return 16 + rc.tree(model.high, 8);
}

uint32_t LzmaDecoder::decodeDistance(RangeDecoder& rc, uint32_t length)
{
    // The distance slot model is chosen by the length code, capped at 3.
    const uint32_t slot = rc.tree(posSlot_[length < 3 ? length : 3], 6);
    if (slot < 4)
        return slot;
    const unsigned directBits = (slot >> 1) - 1;
    // Example: slot 9 gives 3 direct bits and a base of 3 << 3 = 24.
    uint32_t distance = (2 | (slot & 1)) << directBits;
    // Slots 4 to 13 code their low bits with reverse-tree models offset into posSpecial_. Larger
    // slots take equal-probability bits followed by 4 bits from align_.
    if (slot < 14)
        return distance + rc.reverseTree(posSpecial_ + distance - slot, directBits);
    distance += rc.direct(directBits - 4) << 4;
    return distance + rc.reverseTree(align_, 4);
}

void LzmaDecoder::decodeLiteral(RangeDecoder& rc, Window& window)
{
    const uint64_t pos = window.total();
    const unsigned previous = pos > 0 ? window.back(0) : 0;
    // The context combines the low lp bits of the position with the top lc bits of the previous
    // byte.
    const size_t context = ((size_t(pos) & ((1u << props_.lp) - 1)) << props_.lc) + (previous >> (8 - props_.lc));
    Prob* probs = literals_.data() + 0x300 * context;
    unsigned symbol = 1;
    if (state_ >= 7) {
        // After a match the byte at rep0 predicts the literal until the first differing bit.
        unsigned matchByte = window.back(rep_[0]);
        while (symbol < 0x100) {
            const unsigned matchBit = (matchByte >> 7) & 1;
            matchByte <<= 1;
            const unsigned b = rc.bit(probs[0x100 + (matchBit << 8) + symbol]);
            symbol = (symbol << 1) | b;
            if (b != matchBit)
                break;
        }
    }
    while (symbol < 0x100)
        symbol = (symbol << 1) | rc.bit(probs[symbol]);
    window.put(uint8_t(symbol));
    // State after a literal; states 7 and above mean the last packet was a match or a repeat.
    state_ = state_ < 4 ? 0 : (state_ < 10 ? state_ - 3 : state_ - 6);
}

size_t LzmaDecoder::decode(RangeDecoder& rc, Window& window, size_t limit)
{
    size_t produced = 0;
    const unsigned pbMask = (1u << props_.pb) - 1;
    while (produced < limit) {
        // Finishes a match that limit cut short before anything new is decoded.
        if (pendingLength_ != 0) {
            const uint32_t distance = rep_[0];
            while (pendingLength_ != 0 && produced < limit) {
                // back(0) is the byte put last, as in decodeLiteral, so rep_ values count from
                // zero.
                window.put(window.back(distance));
                --pendingLength_;
                ++produced;
            }
            continue;
        }
        if (endMarker_)
            break;
        const unsigned posState = unsigned(window.total()) & pbMask;
        if (!rc.bit(isMatch_[state_][posState])) {
            decodeLiteral(rc, window);
            ++produced;
            continue;
        }
        uint32_t length;
        if (!rc.bit(isRep_[state_])) {
            rep_[3] = rep_[2];
            rep_[2] = rep_[1];
            rep_[1] = rep_[0];
            length = decodeLength(rc, matchLength_, posState);
            state_ = state_ < 7 ? 7 : 10;
            rep_[0] = decodeDistance(rc, length);
            // An all-ones distance is the end marker. The rep list was already shifted, but no
            // copy follows.
            if (rep_[0] == 0xFFFFFFFFu) {
                endMarker_ = true;
                break;
            }
        } else {
            // A repeat needs at least one byte already in the window.
            if (window.total() == 0)
                throw DecodeError("the compressed data is corrupt (repeat before any data)");
            if (!rc.bit(isRepG0_[state_])) {
                if (!rc.bit(isRep0Long_[state_][posState])) {
                    // Short repeat: one byte from rep0, with no length decoded.
                    state_ = state_ < 7 ? 9 : 11;
                    window.put(window.back(rep_[0]));
                    ++produced;
                    continue;
                }
            } else {
                uint32_t distance;
                if (!rc.bit(isRepG1_[state_])) {
                    distance = rep_[1];
                } else {
                    if (!rc.bit(isRepG2_[state_])) {
                        distance = rep_[2];
                    } else {
                        distance = rep_[3];
                        rep_[3] = rep_[2];
                    }
                    rep_[2] = rep_[1];
                }
                rep_[1] = rep_[0];
                rep_[0] = distance;
            }
            length = decodeLength(rc, repLength_, posState);
            state_ = state_ < 7 ? 8 : 11;
        }
        // Checked once per match; the copy itself runs through pendingLength_ at the top of the
        // loop. Example: length code 0 copies 2 bytes.
        if (!window.reaches(rep_[0]))
            throw DecodeError("the compressed data is corrupt (distance beyond the dictionary)");
        pendingLength_ = length + 2;
    }
    return produced;
}

} // namespace pw::sfx
