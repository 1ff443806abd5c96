#pragma once

#include <cstdint>

namespace pw::sfx {

// Caps against hostile archives; the defaults fit a 32-bit Windows XP process.
struct DecodeLimits {
    uint64_t maxDictionary = uint64_t(1) << 30;
    uint64_t maxHeader = uint64_t(1) << 26;
};

} // namespace pw::sfx
