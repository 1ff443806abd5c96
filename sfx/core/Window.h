#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw::sfx {

// The sliding dictionary of LZMA and LZMA2: the last `capacity` bytes decoded.
class Window {
public:
    // Throws DecodeError when the memory cannot be had.
    explicit Window(size_t capacity);

    void put(uint8_t b)
    {
        data_[pos_] = b;
        if (++pos_ == data_.size())
            pos_ = 0;
        ++total_;
    }
    // distance 0 is the byte just written.
    uint8_t back(uint32_t distance) const
    {
        const size_t d = size_t(distance) + 1;
        return data_[pos_ >= d ? pos_ - d : pos_ + data_.size() - d];
    }
    bool reaches(uint32_t distance) const { return distance < total_ && distance < data_.size(); }

    // Bytes decoded since the last reset; LZMA's position for its contexts.
    uint64_t total() const { return total_; }
    void reset() { total_ = 0; pos_ = 0; }

    // Copies the last `count` bytes written (count <= capacity) to out.
    void copyLast(uint8_t* out, size_t count) const;
    size_t capacity() const { return data_.size(); }

private:
    std::vector<uint8_t> data_;
    size_t pos_ = 0;
    uint64_t total_ = 0;
};

} // namespace pw::sfx
