/*
 * Each run() turns branch operands stored as absolute targets back into relative ones by
 * subtracting the instruction's address, start_ + pos + offset. DeltaConverter instead adds back
 * the byte distance_ earlier. The returned count stops before bytes that might belong to an
 * instruction crossing the buffer end, and the caller offers those bytes again. X86Converter and
 * DeltaConverter keep state between calls.
 */
#include "sfx/core/BranchConverters.h"

namespace pw::sfx {

namespace {

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putLe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// An operand's top byte that marks a near address: all zeros or all ones.
bool nearTop(uint8_t b) { return b == 0 || b == 0xFF; }

} // namespace

size_t X86Converter::run(uint8_t* data, size_t size, uint32_t pos)
{
    // Fewer than five bytes cannot hold an opcode and its operand, so nothing is final yet.
    if (size < 5)
        return 0;
    // The last four bytes are never scanned as opcodes, because an operand there might continue
    // into the next buffer.
    const size_t end = size - 4;
    size_t i = 0;
    while (i < end) {
        if ((data[i] & 0xFE) != 0xE8) {
            ++i;
            continue;
        }
        const uint32_t here = pos + uint32_t(i);
        const uint32_t gap = here - lastOpcode_;
        // Shifts the mask of recent unconverted opcodes by the distance since the previous E8 or
        // E9. Opcodes more than three bytes back no longer count.
        recent_ = gap > 3 ? 0 : (recent_ << (gap - 1)) & 7;
        lastOpcode_ = here;
        // How far back the oldest recent unconverted opcode lies (1..3).
        const unsigned oldest = recent_ >= 4 ? 3 : (recent_ >= 2 ? 2 : 1);
        const bool single = recent_ == 1 || recent_ == 2 || recent_ == 4;
        const bool blocked = recent_ != 0 && (!single || nearTop(data[i + 4 - oldest]));
        // An opcode is skipped when a recent one blocks it or its operand's top byte is not near.
        // It is then recorded in recent_.
        if (blocked || !nearTop(data[i + 4])) {
            recent_ = ((recent_ << 1) & 7) | 1;
            ++i;
            continue;
        }
        uint32_t value = le32(data + i + 1);
        uint32_t target;
        // Converts the target from absolute to relative. When recent opcodes exist and the
        // result's byte at the oldest one's position looks near, the value is flipped and
        // converted again.
        for (;;) {
            target = value - (start_ + here + 5);
            if (recent_ == 0)
                break;
            const unsigned shift = 24 - oldest * 8;
            if (!nearTop(uint8_t(target >> shift)))
                break;
            value = target ^ ((uint32_t(1) << (32 - oldest * 8)) - 1);
        }
        // Keeps 24 bits and sign-extends bit 24 into the top byte.
        target = (target & 0x00FFFFFFu) | ((target & 0x01000000u) ? 0xFF000000u : 0);
        putLe32(data + i + 1, target);
        i += 5;
    }
    return i;
}

// A top byte of 0xEB marks the instruction. Its 24-bit word offset is made relative to the
// instruction's address plus 8.
size_t ArmConverter::run(uint8_t* data, size_t size, uint32_t pos)
{
    size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        if (data[i + 3] != 0xEB)
            continue;
        uint32_t v = (uint32_t(data[i + 2]) << 16 | uint32_t(data[i + 1]) << 8 | data[i]) << 2;
        v = (v - (start_ + pos + uint32_t(i) + 8)) >> 2;
        data[i] = uint8_t(v);
        data[i + 1] = uint8_t(v >> 8);
        data[i + 2] = uint8_t(v >> 16);
    }
    return i;
}

size_t ArmThumbConverter::run(uint8_t* data, size_t size, uint32_t pos)
{
    size_t i = 0;
    while (i + 4 <= size) {
        // A pair needs high bytes F0 to F7 and then F8 to FF. Its 22-bit halfword offset, relative
        // to the address plus 4, is split across both halfwords.
        if ((data[i + 1] & 0xF8) != 0xF0 || (data[i + 3] & 0xF8) != 0xF8) {
            i += 2;
            continue;
        }
        uint32_t v = ((uint32_t(data[i + 1] & 7) << 19) | (uint32_t(data[i]) << 11) |
                      (uint32_t(data[i + 3] & 7) << 8) | data[i + 2])
                     << 1;
        v = (v - (start_ + pos + uint32_t(i) + 4)) >> 1;
        data[i + 1] = uint8_t(0xF0 | ((v >> 19) & 7));
        data[i] = uint8_t(v >> 11);
        data[i + 3] = uint8_t(0xF8 | ((v >> 8) & 7));
        data[i + 2] = uint8_t(v);
        i += 4;
    }
    return i;
}

size_t Arm64Converter::run(uint8_t* data, size_t size, uint32_t pos)
{
    size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        uint32_t insn = le32(data + i);
        const uint32_t pc = start_ + pos + uint32_t(i);
        // The BL word offset is reduced by pc >> 2. For ADRP, the page is reduced by pc's page,
        // and bit 17 of the result is copied into bits 21 to 23.
        if ((insn >> 26) == 0x25) {
            insn = 0x94000000u | ((insn - (pc >> 2)) & 0x03FFFFFFu);
        } else if ((insn & 0x9F000000u) == 0x90000000u) {
            const uint32_t page = ((insn >> 29) & 3) | ((insn >> 3) & 0x001FFFFCu);
            // Only pages within +-512 MiB were converted.
            if ((page + 0x00020000u) & 0x001C0000u)
                continue;
            const uint32_t v = page - (pc >> 12);
            insn &= 0x9000001Fu;
            insn |= (v & 3) << 29;
            insn |= (v & 0x0003FFFCu) << 3;
            insn |= (0u - (v & 0x00020000u)) & 0x00E00000u;
        } else {
            continue;
        }
        putLe32(data + i, insn);
    }
    return i;
}

// history_ is a ring indexed by the wrapping uint8_t at_, so the distance works modulo 256. Every
// byte is final, so the whole size is returned.
size_t DeltaConverter::run(uint8_t* data, size_t size, uint32_t)
{
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = uint8_t(data[i] + history_[uint8_t(at_ - distance_)]);
        history_[at_++] = b;
        data[i] = b;
    }
    return size;
}

} // namespace pw::sfx
