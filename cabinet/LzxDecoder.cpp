/*
 * Decodes an LZX stream one cabinet frame at a time into a sliding window. decodeFrame resets the
 * bit input, reads the stream header once, and then alternates readBlockHeader with copyStored or
 * decodeCompressed until the frame's bytes are produced. It then checks that the frame's input was
 * consumed exactly, copies the bytes out and undoes the E8 translation. The window, the output
 * count, the repeat offsets r0_..r2_, the tree lengths, the current block and a pending pad byte
 * all carry over between frames, so frames must be passed in order, and a block may span several
 * of them.
 */
#include "cabinet/LzxDecoder.h"

#include "cabinet/CabinetFormatError.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace pw::cab {

namespace {

constexpr std::size_t kLiterals = 256;
constexpr std::size_t kLengthSymbols = 249;
constexpr std::size_t kPretreeSymbols = 20;
constexpr std::size_t kAlignedSymbols = 8;
constexpr std::uint32_t kMaxSlots = 50;
constexpr std::uint64_t kTranslationLimit = std::uint64_t(1) << 30;
constexpr std::uint32_t kMinMatch = 2;

struct SlotTables {
    std::array<std::uint8_t, kMaxSlots> extraBits{};
    std::array<std::uint32_t, kMaxSlots> base{};
};

constexpr SlotTables makeSlotTables()
{
    SlotTables t;
    std::uint32_t base = 0;
    for (std::uint32_t slot = 0; slot < kMaxSlots; ++slot) {
        // Slots 0..3 have no extra bits; after that the count is (slot-2)/2, capped at 17. Slot 4
        // gets 1, slot 6 gets 2 and slot 36 gets 17, and each base is the sum of the earlier
        // slots' 2^extra spans.
        const std::uint32_t extra = slot < 4 ? 0 : std::min<std::uint32_t>((slot - 2) / 2, 17);
        t.extraBits[slot] = static_cast<std::uint8_t>(extra);
        t.base[slot] = base;
        base += 1u << extra;
    }
    return t;
}

constexpr SlotTables kSlots = makeSlotTables();

std::uint32_t slotsForWindow(int windowBits)
{
    switch (windowBits) {
    case 15: return 30;
    case 16: return 32;
    case 17: return 34;
    case 18: return 36;
    case 19: return 38;
    case 20: return 42;
    case 21: return 50;
    default:
        throw CabinetFormatError("LZX window size 2^" + std::to_string(windowBits) + " is not 2^15..2^21");
    }
}

} // namespace

LzxDecoder::LzxDecoder(int windowBits)
    : windowSize_(1u << std::clamp(windowBits, 0, 21)), positionSlots_(slotsForWindow(windowBits)),
      window_(windowSize_), frame_(kFrameSize), mainLengths_(kLiterals + 8 * positionSlots_, 0),
      lengthLengths_(kLengthSymbols, 0)
{
}

std::span<const std::uint8_t> LzxDecoder::decodeFrame(std::span<const std::uint8_t> compressed, std::size_t frameSize)
{
    if (framesEnded_)
        throw CabinetFormatError("LZX data continues after a short (last) frame");
    if (frameSize == 0 || frameSize > kFrameSize)
        throw CabinetFormatError("an LZX frame of " + std::to_string(frameSize) + " bytes");
    // Only the last frame may be short, so a frame that follows a short one is refused.
    framesEnded_ = frameSize < kFrameSize;

    in_.reset(compressed);
    std::size_t start = 0;
    // A stored block of odd length is followed by a pad byte. When the previous frame's input
    // ended just before that byte, it is the first byte here and is skipped.
    if (padPending_) {
        if (compressed.empty())
            throw CabinetFormatError("the LZX data ends early");
        start = 1;
        padPending_ = false;
    }
    if (storedMode_)
        storedPos_ = start;
    else if (start)
        in_.seekBytes(start);

    if (!headerRead_) {
        headerRead_ = true;
        // One bit says whether translation is on. If it is set, the 32-bit size follows as two
        // 16-bit reads, because read takes at most 17 bits.
        if (in_.read(1)) {
            const std::uint32_t high = in_.read(16);
            translationSize_ = high << 16 | in_.read(16);
        }
    }

    const std::uint64_t frameStart = produced_;
    // The window size is a power of two, so masking the total output gives the write position.
    windowPos_ = static_cast<std::uint32_t>(frameStart & (windowSize_ - 1));
    const std::uint32_t frameWindowStart = windowPos_;
    std::size_t left = frameSize;
    while (left > 0) {
        if (blockRemaining_ == 0)
            readBlockHeader();
        const std::size_t count = std::min<std::size_t>(blockRemaining_, left);
        if (blockType_ == BlockType::Stored)
            copyStored(count);
        else
            decodeCompressed(count);
        blockRemaining_ -= static_cast<std::uint32_t>(count);
        left -= count;
        produced_ += count;
        if (blockType_ == BlockType::Stored && blockRemaining_ == 0) {
            // The odd-length pad byte is skipped here if it is present; otherwise it is left for
            // the next frame. Bit reading then resumes at the byte after the stored data.
            if (blockLength_ & 1) {
                if (storedPos_ < compressed.size())
                    ++storedPos_;
                else
                    padPending_ = true;
            }
            storedMode_ = false;
            in_.seekBytes(storedPos_);
        }
    }

    std::size_t used;
    if (storedMode_) {
        used = storedPos_;
    } else {
        // The frame's bit stream ends on a 16-bit boundary, which matches the encoder padding each
        // frame.
        in_.alignTo16(false);
        if (in_.overrun())
            throw CabinetFormatError("the LZX data of a frame ends early");
        used = in_.bytePosition();
    }
    if (used != compressed.size())
        throw CabinetFormatError("an LZX frame has " + std::to_string(compressed.size() - used)
                                 + " bytes after its end");

    // Translation is undone on the copy, so the window keeps the bytes that later matches refer
    // to.
    std::memcpy(frame_.data(), window_.data() + frameWindowStart, frameSize);
    undoCallTranslation(frameStart);
    return {frame_.data(), frameSize};
}

void LzxDecoder::readBlockHeader()
{
    const std::uint32_t type = in_.read(3);
    // The 24-bit block size is read as three 8-bit pieces, high byte first.
    std::uint32_t size = in_.read(8) << 16;
    size |= in_.read(8) << 8;
    size |= in_.read(8);
    if (in_.overrun())
        throw CabinetFormatError("the LZX data ends inside a block header");
    if (type < 1 || type > 3)
        throw CabinetFormatError("LZX block type " + std::to_string(type) + " is not valid");
    if (size == 0)
        throw CabinetFormatError("an LZX block of zero bytes");
    blockType_ = static_cast<BlockType>(type);
    blockLength_ = size;
    blockRemaining_ = size;

    if (blockType_ == BlockType::Stored) {
        // A stored block's header is padded with 1..16 bits to a word boundary. Three
        // little-endian 32-bit repeat offsets (12 bytes) follow, read in byte mode.
        in_.alignTo16(true);
        if (in_.overrun())
            throw CabinetFormatError("the LZX data ends inside a block header");
        std::size_t pos = in_.bytePosition();
        if (in_.size() - pos < 12)
            throw CabinetFormatError("the LZX data ends inside a stored block header");
        std::uint32_t r[3];
        for (std::uint32_t& v : r) {
            const std::uint8_t* p = in_.data() + pos;
            v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
            pos += 4;
        }
        r0_ = r[0];
        r1_ = r[1];
        r2_ = r[2];
        storedMode_ = true;
        storedPos_ = pos;
        return;
    }

    if (blockType_ == BlockType::Aligned) {
        std::array<std::uint8_t, kAlignedSymbols> alignedLengths{};
        for (std::uint8_t& len : alignedLengths)
            len = static_cast<std::uint8_t>(in_.read(3));
        aligned_.build(alignedLengths);
    }
    // The main tree is read in two sections, literals and then match symbols, each with its own
    // pretree. mainLengths_ keeps the previous block's values, which serve as the base for the
    // deltas.
    readLengths(pretree_, mainLengths_.data(), 0, kLiterals);
    readLengths(pretree_, mainLengths_.data(), kLiterals, mainLengths_.size());
    main_.build(mainLengths_);
    readLengths(pretree_, lengthLengths_.data(), 0, kLengthSymbols);
    length_.build(lengthLengths_);
    if (in_.overrun())
        throw CabinetFormatError("the LZX data ends inside a block header");
}

// Code lengths are sent as changes from the previous block's (all zero at the start of a
// folder), through a pretree of their own.
void LzxDecoder::readLengths(LzxDecodeTable& pretree, std::uint8_t* lengths, std::size_t first, std::size_t end)
{
    std::array<std::uint8_t, kPretreeSymbols> pre{};
    for (std::uint8_t& len : pre)
        len = static_cast<std::uint8_t>(in_.read(4));
    pretree.build(pre);
    std::size_t i = first;
    while (i < end) {
        const std::uint32_t code = pretree.decode(in_);
        if (code <= 16) {
            // With old length 0 and code 15, this gives (0 + 17 - 15) % 17 = 2.
            lengths[i] = static_cast<std::uint8_t>((lengths[i] + 17 - code) % 17);
            ++i;
            continue;
        }
        std::size_t run;
        std::uint8_t value = 0;
        // 17 gives 4..19 zeros and 18 gives 20..51 zeros, since value stays 0 for both. 19 gives 4
        // or 5 copies of one delta applied to lengths[i].
        if (code == 17) {
            run = 4 + in_.read(4);
        } else if (code == 18) {
            run = 20 + in_.read(5);
        } else {
            run = 4 + in_.read(1);
            const std::uint32_t delta = pretree.decode(in_);
            if (delta > 16)
                throw CabinetFormatError("a pretree run repeats code " + std::to_string(delta));
            value = static_cast<std::uint8_t>((lengths[i] + 17 - delta) % 17);
        }
        // The run is checked against the end before the fill, so a run cannot write past the tree.
        if (run > end - i)
            throw CabinetFormatError("a pretree run goes past the end of its tree");
        std::fill(lengths + i, lengths + i + run, value);
        i += run;
        if (in_.overrun())
            throw CabinetFormatError("the LZX data ends inside a tree");
    }
}

std::uint32_t LzxDecoder::matchOffset(std::uint32_t slot)
{
    std::uint32_t offset;
    switch (slot) {
    // Slot 0 reuses r0_; slots 1 and 2 swap r1_ or r2_ into the front.
    case 0:
        return r0_;
    case 1:
        offset = r1_;
        r1_ = r0_;
        r0_ = offset;
        return offset;
    case 2:
        offset = r2_;
        r2_ = r0_;
        r0_ = offset;
        return offset;
    default:
        break;
    }
    const int extra = kSlots.extraBits[slot];
    std::uint32_t footer;
    // In aligned blocks the upper extra-3 bits are read raw and the lowest three come from the
    // aligned tree. With exactly 3 extra bits, read(0) returns 0.
    if (blockType_ == BlockType::Aligned && extra >= 3) {
        footer = in_.read(extra - 3) << 3;
        footer += aligned_.decode(in_);
    } else {
        footer = in_.read(extra);
    }
    // Slots 0..2 stand for repeats, so real offsets start at slot 3 (base 3, offset 1). For
    // example, slot 4 with footer 1 gives 4 + 1 - 2 = 3.
    offset = kSlots.base[slot] + footer - 2;
    r2_ = r1_;
    r1_ = r0_;
    r0_ = offset;
    return offset;
}

void LzxDecoder::decodeCompressed(std::size_t count)
{
    const std::uint32_t mask = windowSize_ - 1;
    std::uint8_t* const window = window_.data();
    std::uint32_t pos = windowPos_;
    // folder position of window_[pos], for the "before the start" test
    const std::uint64_t folderBase = produced_ - pos;
    std::size_t left = count;
    while (left > 0) {
        const std::uint32_t symbol = main_.decode(in_);
        if (symbol < kLiterals) {
            window[pos++] = static_cast<std::uint8_t>(symbol);
            --left;
            continue;
        }
        const std::uint32_t matchCode = symbol - kLiterals;
        // The low three bits give lengths 2..8. The value 7 adds a length footer, which reaches up
        // to 9 + 248 = 257.
        std::uint32_t length = (matchCode & 7) + kMinMatch;
        if ((matchCode & 7) == 7)
            length += length_.decode(in_);
        const std::uint32_t offset = matchOffset(matchCode >> 3);
        if (offset == 0 || offset > windowSize_ || offset > folderBase + pos)
            throw CabinetFormatError("an LZX match refers to " + std::to_string(offset)
                                     + " bytes back, before the start of the data or beyond the window");
        // count is bounded by both the block and the frame, so no match may cross either end.
        if (length > left)
            throw CabinetFormatError("an LZX match runs past the end of its block or frame");
        const std::uint32_t from = (pos - offset) & mask;
        // whole-range copy only when the ranges neither overlap nor wrap (the source may sit
        // at the window's end, just ahead of the output, when the offset nears the window size)
        if (from + length <= windowSize_ && (from + length <= pos || pos + length <= from)) {
            std::memcpy(window + pos, window + from, length);
        } else {
            // The byte loop wraps the source and also repeats overlapping data: offset 1 with
            // length 5 writes the previous byte five times.
            for (std::uint32_t k = 0; k < length; ++k)
                window[pos + k] = window[(from + k) & mask];
        }
        pos += length;
        left -= length;
        if (in_.overrun())
            throw CabinetFormatError("the LZX data of a frame ends early");
    }
    if (in_.overrun())
        throw CabinetFormatError("the LZX data of a frame ends early");
    windowPos_ = pos & mask;
}

void LzxDecoder::copyStored(std::size_t count)
{
    // All of a stored block's bytes for this frame must lie within this frame's input.
    if (in_.size() - storedPos_ < count)
        throw CabinetFormatError("the LZX data ends inside a stored block");
    std::memcpy(window_.data() + windowPos_, in_.data() + storedPos_, count);
    storedPos_ += count;
    windowPos_ = static_cast<std::uint32_t>((windowPos_ + count) & (windowSize_ - 1));
}

// The encoder turned E8 (x86 CALL) operands from relative into absolute addresses; this
// turns them back. Not done in the last ten bytes of a frame nor from 2^30 bytes on.
void LzxDecoder::undoCallTranslation(std::uint64_t frameStart)
{
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(produced_ - frameStart, kFrameSize));
    // Nothing is translated when the size is zero, when the frame starts at 2^30 or beyond, or
    // when it is 10 bytes or shorter.
    if (translationSize_ == 0 || frameStart >= kTranslationLimit || size <= 10)
        return;
    std::uint8_t* const data = frame_.data();
    const std::int64_t limit = translationSize_;
    // The scan stops 10 bytes before the end, so an E8 and its four operand bytes always lie
    // within the frame.
    for (std::size_t i = 0; i < size - 10;) {
        if (data[i] != 0xE8) {
            ++i;
            continue;
        }
        const std::int64_t at = static_cast<std::int64_t>(frameStart + i);
        const auto absolute = static_cast<std::int32_t>(std::uint32_t(data[i + 1]) | std::uint32_t(data[i + 2]) << 8
                                                        | std::uint32_t(data[i + 3]) << 16 | std::uint32_t(data[i + 4]) << 24);
        if (absolute >= -at && absolute < limit) {
            // With at = 1000 and limit = 12,000,000, an absolute value of 1500 becomes 500 and
            // -200 becomes 11,999,800.
            const std::int64_t relative = absolute >= 0 ? absolute - at : absolute + limit;
            const auto v = static_cast<std::uint32_t>(relative);
            data[i + 1] = std::uint8_t(v);
            data[i + 2] = std::uint8_t(v >> 8);
            data[i + 3] = std::uint8_t(v >> 16);
            data[i + 4] = std::uint8_t(v >> 24);
        }
        // The four operand bytes are always skipped, whether or not they changed, so they are
        // never taken for another E8.
        i += 5;
    }
}

} // namespace pw::cab
