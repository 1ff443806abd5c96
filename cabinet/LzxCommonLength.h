#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

namespace pw::cab::lzx {

// How many leading bytes of a and b agree, at most `limit`; compares eight at a time.
inline std::uint32_t commonLength(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t limit)
{
    std::uint32_t n = 0;
    while (n + 8 <= limit) {
        std::uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (const std::uint64_t d = x ^ y)
            return n + static_cast<std::uint32_t>(std::countr_zero(d) / 8);
        n += 8;
    }
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

} // namespace pw::cab::lzx
