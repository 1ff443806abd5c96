/*
 * Computes the reflected CRC-32 with a 256-entry table built once, on first use, by a
 * function-local static. update() folds bytes into state_, so data may arrive in pieces.
 */
#include "sfx/core/Crc32.h"

namespace pw::sfx {

namespace {

struct CrcTable {
    uint32_t entries[256];
    CrcTable()
    {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            entries[i] = c;
        }
    }
};

const CrcTable& table()
{
    static const CrcTable t;
    return t;
}

} // namespace

void Crc32::update(const uint8_t* data, size_t size)
{
    const uint32_t* t = table().entries;
    uint32_t c = state_;
    for (size_t i = 0; i < size; ++i)
        c = t[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    state_ = c;
}

uint32_t Crc32::of(const uint8_t* data, size_t size)
{
    Crc32 crc;
    crc.update(data, size);
    return crc.value();
}

} // namespace pw::sfx
