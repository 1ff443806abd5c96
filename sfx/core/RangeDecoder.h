#pragma once

#include "sfx/core/InputBuffer.h"

#include <cstdint>

namespace pw::sfx {

// The binary range decoder of LZMA and BCJ2: 11-bit probabilities, adapted by 1/32.
class RangeDecoder {
public:
    using Prob = uint16_t;
    static constexpr Prob kInitialProb = 1024;

    explicit RangeDecoder(InputBuffer& in) : in_(in) {}

    // Reads the five starting bytes; the first is always zero in a well-formed stream.
    void start();

    unsigned bit(Prob& p)
    {
        const uint32_t bound = (range_ >> 11) * p;
        unsigned result;
        if (code_ < bound) {
            range_ = bound;
            p = Prob(p + ((2048 - p) >> 5));
            result = 0;
        } else {
            range_ -= bound;
            code_ -= bound;
            p = Prob(p - (p >> 5));
            result = 1;
        }
        normalize();
        return result;
    }

    uint32_t direct(unsigned count)
    {
        uint32_t result = 0;
        while (count--) {
            range_ >>= 1;
            unsigned b = 0;
            if (code_ >= range_) {
                code_ -= range_;
                b = 1;
            }
            result = (result << 1) | b;
            normalize();
        }
        return result;
    }

    // A bit tree of `bits` levels, most significant bit first; probs has 1 << bits entries.
    uint32_t tree(Prob* probs, unsigned bits)
    {
        uint32_t m = 1;
        for (unsigned i = 0; i < bits; ++i)
            m = (m << 1) | bit(probs[m]);
        return m - (uint32_t(1) << bits);
    }
    // The same, least significant bit first.
    uint32_t reverseTree(Prob* probs, unsigned bits)
    {
        uint32_t m = 1, result = 0;
        for (unsigned i = 0; i < bits; ++i) {
            const unsigned b = bit(probs[m]);
            m = (m << 1) | b;
            result |= uint32_t(b) << i;
        }
        return result;
    }

    bool finishedCleanly() const { return code_ == 0; }

private:
    void normalize()
    {
        if (range_ < (1u << 24)) {
            range_ <<= 8;
            code_ = (code_ << 8) | in_.next();
        }
    }

    InputBuffer& in_;
    uint32_t range_ = 0xFFFFFFFFu;
    uint32_t code_ = 0;
};

} // namespace pw::sfx
