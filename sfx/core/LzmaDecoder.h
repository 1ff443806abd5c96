#pragma once

#include "sfx/core/RangeDecoder.h"
#include "sfx/core/Window.h"

#include <vector>

namespace pw::sfx {

struct LzmaProperties {
    unsigned lc = 3, lp = 0, pb = 2;
};

// Parses the lc/lp/pb byte shared by LZMA and LZMA2 chunks.
LzmaProperties lzmaPropertiesFromByte(uint8_t b);

// LZMA's model and its decoding loop over a window; the range decoder and window are
// supplied by the caller so LZMA2 can keep them across chunks.
class LzmaDecoder {
public:
    explicit LzmaDecoder(const LzmaProperties& props);

    void setProperties(const LzmaProperties& props);
    // Fresh probabilities, state and distances.
    void resetState();

    // Decodes until `limit` bytes were put into the window or the end marker is met.
    // Returns the number of bytes put.
    size_t decode(RangeDecoder& rc, Window& window, size_t limit);

    bool sawEndMarker() const { return endMarker_; }
    bool midMatch() const { return pendingLength_ != 0; }

private:
    using Prob = RangeDecoder::Prob;

    struct LengthModel {
        Prob choice, choice2;
        Prob low[16][8];
        Prob mid[16][8];
        Prob high[256];
    };

    uint32_t decodeLength(RangeDecoder& rc, LengthModel& model, unsigned posState);
    uint32_t decodeDistance(RangeDecoder& rc, uint32_t length);
    void decodeLiteral(RangeDecoder& rc, Window& window);

    LzmaProperties props_;
    std::vector<Prob> literals_;
    Prob isMatch_[12][16];
    Prob isRep_[12], isRepG0_[12], isRepG1_[12], isRepG2_[12];
    Prob isRep0Long_[12][16];
    Prob posSlot_[4][64];
    Prob posSpecial_[115];
    Prob align_[16];
    LengthModel matchLength_;
    LengthModel repLength_;

    unsigned state_ = 0;
    uint32_t rep_[4] = {0, 0, 0, 0};
    uint32_t pendingLength_ = 0;
    bool endMarker_ = false;
};

} // namespace pw::sfx
