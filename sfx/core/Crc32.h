#pragma once

#include <cstddef>
#include <cstdint>

namespace pw::sfx {

// The CRC-32 of 7z (IEEE, reflected). Our own table so the Windows module needs no zlib.
class Crc32 {
public:
    void update(const uint8_t* data, size_t size);
    uint32_t value() const { return ~state_; }

    static uint32_t of(const uint8_t* data, size_t size);

private:
    uint32_t state_ = 0xFFFFFFFFu;
};

} // namespace pw::sfx
