#pragma once

#include "sfx/core/ByteSource.h"

#include <vector>

namespace pw::sfx {

// Byte-at-a-time reading for the range coders without a virtual call per byte.
class InputBuffer {
public:
    explicit InputBuffer(ByteSource& source, size_t capacity = 1 << 16);

    uint8_t next()
    {
        if (pos_ == end_)
            refill();
        ++consumed_;
        return data_[pos_++];
    }
    // Up to size bytes; fewer only at the end of the source.
    size_t take(uint8_t* out, size_t size);
    uint64_t consumed() const { return consumed_; }

private:
    void refill();

    ByteSource& source_;
    std::vector<uint8_t> data_;
    size_t pos_ = 0;
    size_t end_ = 0;
    uint64_t consumed_ = 0;
};

} // namespace pw::sfx
