// The LZX decoder on hand-made streams: the parts our encoder may never produce (call
// translation edges, odd stored blocks) and hostile input, which must end in a
// CabinetFormatError and never in a crash.
#include "cabinet/CabinetFormatError.h"
#include "cabinet/LzxDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pw::cab::CabinetFormatError;
using pw::cab::LzxDecoder;

namespace {

// 16-bit little-endian words, most significant bit first.
class BitWriter {
public:
    // Appends the low `bits` bits of value, most significant first, into the current word, and
    // each full word goes out low byte first. Example: put(1, 1) then put(0, 15) yields the bytes
    // 00 80.
    void put(std::uint32_t value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            word_ = static_cast<std::uint16_t>(word_ << 1 | ((value >> i) & 1));
            if (++count_ == 16)
                flushWord();
        }
    }
    // Pads with zero bits to the next word boundary, and does nothing when already aligned.
    void align()
    {
        if (count_)
            put(0, 16 - count_);
    }
    // A stored block's header: type, size, 1..16 pad bits, the three repeated offsets.
    void storedHeader(std::uint32_t size, std::uint32_t r0 = 1)
    {
        // Type 3 marks a stored block. After the padding count_ is 0, so the three offsets go
        // straight out as 4-byte little-endian values, and later bytes() calls also land aligned.
        put(3, 3);
        put(size, 24);
        put(0, count_ ? 16 - count_ : 16);
        for (std::uint32_t r : {r0, 1u, 1u})
            for (int k = 0; k < 4; ++k)
                out_.push_back(static_cast<std::uint8_t>(r >> (8 * k)));
    }
    // Raw bytes bypass the bit buffer, so this is only right while aligned.
    void bytes(const std::vector<std::uint8_t>& raw) { out_.insert(out_.end(), raw.begin(), raw.end()); }
    std::vector<std::uint8_t> finish()
    {
        align();
        return out_;
    }

private:
    void flushWord()
    {
        out_.push_back(static_cast<std::uint8_t>(word_));
        out_.push_back(static_cast<std::uint8_t>(word_ >> 8));
        word_ = 0;
        count_ = 0;
    }
    std::vector<std::uint8_t> out_;
    std::uint16_t word_ = 0;
    int count_ = 0;
};

// Pretree with codes 00, 01, 10, 11 for 0 (no change), 16 (length 1 from 0), 17 and 18 (zero runs).
void pretree(BitWriter& w)
{
    // Twenty 4-bit lengths: four symbols of length 2 fill the code space exactly.
    for (int symbol = 0; symbol < 20; ++symbol)
        w.put(symbol == 0 || (symbol >= 16 && symbol <= 18) ? 2 : 0, 4);
}
void zeros(BitWriter& w, int n)
{
    // Runs of 20..51 use symbol 18 with 5 extra bits, runs of 4..19 use symbol 17 with 4 extra
    // bits, and anything left uses one symbol 0 each. Example: 65 becomes 51 through symbol 18
    // (extra 31) and 14 through symbol 17 (extra 10).
    for (; n >= 20; n -= std::min(n, 51))
        w.put(3, 2), w.put(std::min(n, 51) - 20, 5);
    if (n >= 4)
        w.put(2, 2), w.put(n - 4, 4), n = 0;
    for (; n > 0; --n)
        w.put(0, 2);
}
void one(BitWriter& w)
{
    w.put(1, 2);
}

// A verbatim block for window 2^15 whose main tree has two codes: "0" for 'A' and "1" for a
// two-byte match at slot 3 (offset 1). `data` is the symbol bits after the trees.
std::vector<std::uint8_t> twoSymbolBlock(std::uint32_t blockSize, const std::vector<int>& data, int secondPassZeros = 215)
{
    BitWriter w;
    w.put(0, 1); // no call translation
    w.put(1, 3);
    w.put(blockSize, 24);
    pretree(w);
    // 65 zeros, a length 1 for 'A' (65) and 190 zeros fill the 256 literal lengths.
    zeros(w, 65);
    one(w);
    zeros(w, 190);
    pretree(w);
    // The 240 match symbols cover 30 slots of 8: index 24 is slot 3 with length header 0, symbol
    // 280. Since 24 + 1 + 215 = 240, a larger secondPassZeros runs past the tree. Canonical order
    // gives 'A' code 0 and symbol 280 code 1.
    zeros(w, 24);
    one(w);
    zeros(w, secondPassZeros);
    pretree(w);
    zeros(w, 249); // an empty length tree is allowed
    for (int bit : data)
        w.put(static_cast<std::uint32_t>(bit), 1);
    return w.finish();
}

// A fresh decoder for each call, so no window or repeated offsets carry over between cases.
std::string decode(const std::vector<std::uint8_t>& stream, std::size_t frameSize, int windowBits = 15)
{
    LzxDecoder decoder(windowBits);
    const auto out = decoder.decodeFrame(stream, frameSize);
    return std::string(out.begin(), out.end());
}

TEST(LzxDecoder, VerbatimBlockWithAMatch)
{
    // Bit 0 emits 'A', then bit 1 copies 2 bytes from offset 1, giving "A" + "AA".
    EXPECT_EQ(decode(twoSymbolBlock(3, {0, 1}), 3), "AAA");
}

TEST(LzxDecoder, StoredBlocksOfOddLengthArePaddedAndCallsAreTranslatedBack)
{
    BitWriter w;
    w.put(1, 1); // call translation, size 1000
    // The translation size is 32 bits sent as two 16-bit halves, high half first: 0, then 1000.
    w.put(0, 16);
    w.put(1000, 16);
    w.storedHeader(3);
    w.bytes({'x', 'y', 'z', 0xEE}); // odd length: one pad byte
    const std::vector<std::uint8_t> calls = {
        0x90, 0x90,
        0xE8, 100, 0, 0, 0,          // at 3+2: absolute 100 -> relative 95
        0xE8, 0xFD, 0xFF, 0xFF, 0xFF, // at 3+7: absolute -3 -> -3 + 1000
        0xE8, 5, 0, 0, 0,             // within the last ten bytes of the frame: kept
        0x90, 0x90, 0x90, 0x90, 0x90};
    w.storedHeader(static_cast<std::uint32_t>(calls.size()));
    w.bytes(calls);
    // The calls start at frame position 3 and the frame is 25 bytes, so its last ten bytes start
    // at 15, where the third E8 sits.
    const std::string out = decode(w.finish(), 3 + calls.size());
    std::string expected = "xyz" + std::string(calls.begin(), calls.end());
    // Example: at position 5 the absolute 100 becomes 100 - 5 = 95. At position 10 the value -3 is
    // not below -10, so it becomes -3 + 1000 = 997, written as E5 03 00 00.
    expected[3 + 3] = 95;
    expected[3 + 8] = static_cast<char>(0xE5); // 997
    expected[3 + 9] = 0x03;
    expected[3 + 10] = 0;
    expected[3 + 11] = 0;
    EXPECT_EQ(out, expected);
}

TEST(LzxDecoder, HostileStreamsAreRefused)
{
    // Each writer builds a header followed by one fault. These are block type 0, twenty pretree
    // lengths of 1 (over-subscribed), one pretree code of length 1 (incomplete), and a stored
    // block that claims 10 bytes but has only 4.
    BitWriter blockTypeZero;
    blockTypeZero.put(0, 1);
    blockTypeZero.put(0, 3);
    blockTypeZero.put(3, 24);
    BitWriter overSubscribed;
    overSubscribed.put(0, 1);
    overSubscribed.put(1, 3);
    overSubscribed.put(3, 24);
    for (int i = 0; i < 20; ++i)
        overSubscribed.put(1, 4);
    BitWriter incomplete;
    incomplete.put(0, 1);
    incomplete.put(1, 3);
    incomplete.put(3, 24);
    for (int i = 0; i < 20; ++i)
        incomplete.put(i == 0 ? 1 : 0, 4);
    BitWriter storedTooShort;
    storedTooShort.put(0, 1);
    storedTooShort.storedHeader(10);
    storedTooShort.bytes({1, 2, 3, 4});
    // A valid frame followed by two zero bytes.
    std::vector<std::uint8_t> withTrailing = twoSymbolBlock(3, {0, 1});
    withTrailing.insert(withTrailing.end(), {0, 0});

    const struct {
        const char* label;
        std::vector<std::uint8_t> stream;
        std::size_t frameSize;
        const char* expected;
    } cases[] = {
        {"match before the start", twoSymbolBlock(3, {1, 0}), 3, "before the start of the data"},
        {"match past the frame", twoSymbolBlock(3, {0, 1}), 2, "runs past the end"},
        {"block type 0", blockTypeZero.finish(), 3, "block type 0"},
        {"over-subscribed pretree", overSubscribed.finish(), 3, "pretree is over-subscribed"},
        {"incomplete pretree", incomplete.finish(), 3, "pretree is incomplete"},
        {"pretree run past the tree", twoSymbolBlock(3, {0, 1}, 300), 3, "past the end of its tree"},
        {"stored block cut short", storedTooShort.finish(), 10, "ends inside a stored block"},
        {"bytes after the frame", withTrailing, 3, "bytes after its end"},
        {"empty input", {}, 3, "ends"},
        {"frame too large", twoSymbolBlock(3, {0, 1}), 32769, "frame of 32769 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            decode(c.stream, c.frameSize);
            ADD_FAILURE() << "decoded";
        } catch (const CabinetFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // Window sizes outside 15..21 bits are refused at construction.
    EXPECT_THROW(LzxDecoder(22), CabinetFormatError);
    EXPECT_THROW(LzxDecoder(14), CabinetFormatError);
}

TEST(LzxDecoder, EveryCutAndEveryFlippedBitEndsCleanly)
{
    const std::vector<std::uint8_t> good = twoSymbolBlock(3, {0, 1});
    // Cuts at even lengths, 0 included; every cut stream must throw.
    for (std::size_t cut = 0; cut < good.size(); cut += 2) {
        EXPECT_THROW(decode(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)), 3),
                     CabinetFormatError)
            << cut;
    }
    // Every single-bit flip either decodes to exactly 3 bytes or throws CabinetFormatError; any
    // other exception escapes and fails the test.
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::vector<std::uint8_t> bad = good;
        bad[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        try {
            EXPECT_EQ(decode(bad, 3).size(), 3u);
        } catch (const CabinetFormatError&) {
        }
    }
}

} // namespace
