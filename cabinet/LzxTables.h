/*
 * Constants and slot arithmetic of the LZX format shared by the cabinet encoder and decoder. A
 * formatted offset (match offset + 2) falls into a position slot; each slot has a base from
 * kSlotBases and a count of extra bits from slotExtraBits, and slotOfFormattedOffset finds the
 * slot without searching the table.
 */
#pragma once
// Constants of the LZX bit stream as cabinets use it (window 2^15..2^21).
#include <array>
#include <bit>
#include <cstdint>

namespace pw::cab::lzx {

inline constexpr std::uint32_t kFrameSize = 32768;
inline constexpr int kMinMatch = 2;
inline constexpr int kMaxMatch = 257;
inline constexpr int kNumChars = 256;
// Match lengths 9..257 are coded as length - 9 in the length tree: 257 - 9 + 1 = 249 symbols.
inline constexpr int kLengthSymbols = 249;
inline constexpr int kPretreeSymbols = 20;
inline constexpr int kAlignedSymbols = 8;
inline constexpr int kMaxCodeLength = 16;
inline constexpr int kMaxPretreeLength = 15;
inline constexpr int kMaxAlignedLength = 7;
inline constexpr std::uint32_t kE8TranslationSize = 12000000;
inline constexpr int kMaxSlots = 50;

enum BlockType : std::uint32_t { Verbatim = 1, Aligned = 2, Uncompressed = 3 };

constexpr int positionSlotCount(int windowBits)
{
    constexpr int counts[] = {30, 32, 34, 36, 38, 42, 50};
    // Indexed by windowBits - 15, so only 15..21 are valid; 21 gives 50, which is kMaxSlots.
    return counts[windowBits - 15];
}

constexpr int slotExtraBits(int slot)
{
    // Slots 0..3 carry no extra bits, slots 4 and 5 one, 6 and 7 two, and so on; from slot 36, (36
    // - 2) / 2 = 17, the count stays 17.
    return slot < 4 ? 0 : (slot - 2) / 2 < 17 ? (slot - 2) / 2 : 17;
}

struct SlotBases {
    std::array<std::uint32_t, kMaxSlots + 1> base{};
    constexpr SlotBases()
    {
        // Each base is the previous one plus the previous slot's span, e.g. base[4] = 4, base[5] =
        // 6, base[6] = 8; base[kMaxSlots] ends the last slot.
        for (int s = 0; s < kMaxSlots; ++s)
            base[s + 1] = base[s] + (1u << slotExtraBits(s));
    }
};
inline constexpr SlotBases kSlotBases{};

// Slot of a formatted offset (match offset + 2) of 3 or more.
inline int slotOfFormattedOffset(std::uint32_t f)
{
    // From 2^18 up every slot spans 2^17 formatted offsets, so the quotient counts slots: 2^18
    // gives 36, 3 * 2^17 gives 37.
    if (f >= (1u << 18))
        return 34 + static_cast<int>(f >> 17);
    const int msb = std::bit_width(f) - 1;
    // The slot is twice the top bit's index plus the bit below it: 6 (binary 110) has top bit 2
    // and next bit 1, so slot 5, whose base is 6. An f below 2 would make msb - 1 negative.
    return 2 * msb + static_cast<int>((f >> (msb - 1)) & 1);
}

} // namespace pw::cab::lzx
