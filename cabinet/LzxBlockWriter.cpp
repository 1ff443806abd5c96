/*
 * Encodes parsed LZX items as one block per write call and hands out the result as one
 * CompressedBlock per frame. write counts symbol frequencies over all frames, builds the main,
 * length and aligned codes, and works out the exact bit cost of the verbatim and aligned forms. It
 * then writes the block header and the trees as deltas against the previous block's lengths,
 * followed by every frame's items. previousMain_, previousLength_ and streamStarted_ persist
 * between calls, so one BlockWriter must receive its frames in stream order.
 */
#include "cabinet/LzxBlockWriter.h"

#include "cabinet/HuffmanCode.h"
#include "cabinet/LzxBitWriter.h"
#include "cabinet/LzxTables.h"

#include <algorithm>

namespace pw::cab::lzx {

namespace {

struct Code {
    std::vector<std::uint8_t> lengths;
    std::vector<std::uint16_t> codes;

    static Code build(std::span<const std::uint32_t> freq, int maxLength)
    {
        Code c;
        c.lengths = huffmanLengths(freq, maxLength);
        c.codes = canonicalCodes(c.lengths);
        return c;
    }
    // Writes the symbol's canonical code in as many bits as its length.
    void put(BitWriter& w, std::size_t symbol) const { w.put(codes[symbol], lengths[symbol]); }
};

// A pretree token: symbol 0..19 and the bits that follow it.
struct Token {
    std::uint8_t symbol;
    std::uint8_t extraCount;
    std::uint8_t extra;
    std::uint8_t repeatSymbol; // for 19: the length delta coded after it
};

std::uint8_t delta(std::uint8_t previous, std::uint8_t now)
{
    // The decoder rebuilds each length as (previous + 17 - code) % 17, so the code sent is
    // (previous - now) mod 17. For example, previous 3 and now 5 give 15, and the decoder turns 3
    // and 15 back into 5.
    return static_cast<std::uint8_t>((previous + 17 - now) % 17);
}

std::vector<Token> lengthTokens(std::span<const std::uint8_t> now, std::span<const std::uint8_t> previous)
{
    std::vector<Token> tokens;
    const std::size_t n = now.size();
    for (std::size_t i = 0; i < n;) {
        std::size_t run = 1;
        while (i + run < n && now[i + run] == now[i])
            ++run;
        // Zero runs of 20..51 use symbol 18 with 5 extra bits, and zero runs of 4..19 use symbol
        // 17 with 4 extra bits. Longer runs are split, so 60 zeros become 18(+31) followed by
        // 17(+5).
        if (now[i] == 0 && run >= 20) {
            run = std::min<std::size_t>(run, 51);
            tokens.push_back({18, 5, static_cast<std::uint8_t>(run - 20), 0});
        } else if (now[i] == 0 && run >= 4) {
            run = std::min<std::size_t>(run, 19);
            tokens.push_back({17, 4, static_cast<std::uint8_t>(run - 4), 0});
        } else if (run >= 4) {
            run = std::min<std::size_t>(run, 5);
            tokens.push_back({19, 1, static_cast<std::uint8_t>(run - 4), delta(previous[i], now[i])});
        } else {
            run = 1;
            tokens.push_back({delta(previous[i], now[i]), 0, 0, 0});
        }
        i += run;
    }
    return tokens;
}

struct TreeSection {
    std::vector<Token> tokens;
    Code pretree;

    TreeSection(std::span<const std::uint8_t> now, std::span<const std::uint8_t> previous)
        : tokens(lengthTokens(now, previous))
    {
        std::uint32_t freq[kPretreeSymbols] = {};
        for (const Token& t : tokens) {
            ++freq[t.symbol];
            // Symbol 19 is followed by its delta, which is coded with the same pretree, so that
            // delta needs a frequency too.
            if (t.symbol == 19)
                ++freq[t.repeatSymbol];
        }
        pretree = Code::build(freq, kMaxPretreeLength);
    }
    std::uint64_t bits() const
    {
        // The pretree itself costs 20 lengths of 4 bits each.
        std::uint64_t b = 4 * kPretreeSymbols;
        for (const Token& t : tokens) {
            b += pretree.lengths[t.symbol] + t.extraCount;
            if (t.symbol == 19)
                b += pretree.lengths[t.repeatSymbol];
        }
        return b;
    }
    void write(BitWriter& w) const
    {
        // This layout matches what the decoder's readLengths expects: 20 four-bit pretree lengths,
        // then the tokens with their extra bits.
        for (int s = 0; s < kPretreeSymbols; ++s)
            w.put(pretree.lengths[s], 4);
        for (const Token& t : tokens) {
            pretree.put(w, t.symbol);
            if (t.extraCount)
                w.put(t.extra, t.extraCount);
            if (t.symbol == 19)
                pretree.put(w, t.repeatSymbol);
        }
    }
};

void writeStreamHeader(BitWriter& w)
{
    w.put(1, 1); // call translation on
    // The 32-bit translation size goes out as its high 16 bits and then its low 16 bits, which is
    // the order the decoder reads them in.
    w.putLong(kE8TranslationSize, 32);
}

// Moves what the writer produced for one frame into a cabinet block.
void cutFrame(std::vector<std::uint8_t>& bytes, std::uint32_t frameSize, std::deque<CompressedBlock>& out)
{
    CompressedBlock block;
    block.uncompressedSize = frameSize;
    block.data.swap(bytes);
    out.push_back(std::move(block));
    // After the swap, `bytes` holds the block's old data; clearing it gives the next frame an
    // empty buffer.
    bytes.clear();
}

} // namespace

// Main symbols are 256 literals plus 8 length headers for each position slot.
BlockWriter::BlockWriter(int windowBits)
    : mainSymbols_(kNumChars + 8 * positionSlotCount(windowBits)), previousMain_(mainSymbols_, 0),
      previousLength_(kLengthSymbols, 0)
{
}

void BlockWriter::write(std::span<const Frame> frames, std::deque<CompressedBlock>& out)
{
    std::uint32_t blockSize = 0;
    std::vector<std::uint32_t> mainFreq(mainSymbols_, 0);
    std::vector<std::uint32_t> lengthFreq(kLengthSymbols, 0);
    std::uint32_t alignedFreq[kAlignedSymbols] = {};
    std::uint64_t rawOffsetBits = 0;
    std::uint64_t alignedCount = 0;
    for (const Frame& f : frames) {
        blockSize += static_cast<std::uint32_t>(f.bytes.size());
        for (const Item& it : f.items) {
            ++mainFreq[it.main];
            // A main symbol whose low three bits are 7 carries a further length symbol from the
            // length tree.
            if (it.main >= kNumChars && (it.main & 7) == 7)
                ++lengthFreq[it.lengthFooter];
            rawOffsetBits += it.extraBitCount;
            // Only offsets with at least 3 extra bits can have their low three bits coded by the
            // aligned tree.
            if (it.extraBitCount >= 3) {
                ++alignedFreq[it.extraBits & 7];
                ++alignedCount;
            }
        }
    }
    const Code mainCode = Code::build(mainFreq, kMaxCodeLength);
    const Code lengthCode = Code::build(lengthFreq, kMaxCodeLength);
    const Code alignedCode = Code::build(alignedFreq, kMaxAlignedLength);
    const std::span<const std::uint8_t> mainLengths(mainCode.lengths);
    // The main tree goes out in two sections, literals first and then match symbols, each with its
    // own pretree, exactly as the decoder reads it.
    const TreeSection mainLow(mainLengths.first(kNumChars), std::span<const std::uint8_t>(previousMain_).first(kNumChars));
    const TreeSection mainHigh(mainLengths.subspan(kNumChars), std::span<const std::uint8_t>(previousMain_).subspan(kNumChars));
    const TreeSection lengthTree(lengthCode.lengths, previousLength_);

    std::uint64_t symbolBits = 0;
    for (int s = 0; s < mainSymbols_; ++s)
        symbolBits += std::uint64_t(mainFreq[s]) * mainCode.lengths[s];
    for (int s = 0; s < kLengthSymbols; ++s)
        symbolBits += std::uint64_t(lengthFreq[s]) * lengthCode.lengths[s];
    const std::uint64_t treeBits = mainLow.bits() + mainHigh.bits() + lengthTree.bits();
    const std::uint64_t verbatimBits = symbolBits + rawOffsetBits + treeBits;
    // The aligned form swaps 3 raw bits per eligible offset for an aligned code and adds 24 bits
    // for the aligned tree. If 100 offsets share their low bits, the forced two-symbol code costs
    // 1 bit each, so 124 bits replace 300.
    std::uint64_t alignedBits = symbolBits + rawOffsetBits - 3 * alignedCount + treeBits + 3 * kAlignedSymbols;
    for (int s = 0; s < kAlignedSymbols; ++s)
        alignedBits += std::uint64_t(alignedFreq[s]) * alignedCode.lengths[s];

    std::vector<std::uint8_t> bytes;
    BitWriter w(bytes);
    // The stream header precedes only the first block this writer emits.
    if (!streamStarted_) {
        writeStreamHeader(w);
        streamStarted_ = true;
    }

    // No stored blocks, even for data that does not compress (0.06 % larger on random
    // bytes): a decoder reading its input in chunks, as libmspack's does, gets no bytes
    // ahead from a stored block, and where the last cabinet block starts at a chunk's
    // end it takes the short last frame for a whole one and fails.
    const bool aligned = alignedBits < verbatimBits;
    w.put(aligned ? Aligned : Verbatim, 3);
    // The block size field holds 24 bits, so the frames of one call must total less than 2^24
    // bytes.
    w.putLong(blockSize, 24);
    if (aligned)
        for (int s = 0; s < kAlignedSymbols; ++s)
            w.put(alignedCode.lengths[s], 3);
    mainLow.write(w);
    mainHigh.write(w);
    lengthTree.write(w);
    // The new lengths become the base for the next block's deltas, just as the decoder keeps its
    // own.
    previousMain_ = mainCode.lengths;
    previousLength_ = lengthCode.lengths;

    for (const Frame& f : frames) {
        for (const Item& it : f.items) {
            mainCode.put(w, it.main);
            if (it.main < kNumChars)
                continue;
            if ((it.main & 7) == 7)
                lengthCode.put(w, it.lengthFooter);
            if (aligned && it.extraBitCount >= 3) {
                // The high extra bits are written raw and the low three go through the aligned
                // code, in the same order as the decoder's matchOffset.
                w.putLong(it.extraBits >> 3, it.extraBitCount - 3);
                alignedCode.put(w, it.extraBits & 7);
            } else if (it.extraBitCount) {
                w.putLong(it.extraBits, it.extraBitCount);
            }
        }
        // Padding each frame to 16 bits lets the decoder realign at every frame end and check that
        // it consumed exactly the frame's bytes. A block may therefore span several frames.
        w.align();
        cutFrame(bytes, static_cast<std::uint32_t>(f.bytes.size()), out);
    }
}

} // namespace pw::cab::lzx
