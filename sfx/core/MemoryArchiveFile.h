/*
 * Serves an in-memory byte vector as an ArchiveFile, and answers each positional read by copying
 * from that vector.
 */
#pragma once

#include "sfx/core/ByteSource.h"
#include "sfx/core/DecodeError.h"

#include <cstring>
#include <vector>

namespace pw::sfx {

// An archive held in memory (tests, the fuzzer).
class MemoryArchiveFile : public ArchiveFile {
public:
    explicit MemoryArchiveFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uint64_t size() const override { return bytes_.size(); }
    void readAt(uint64_t offset, uint8_t* out, size_t size) override
    {
        // Comparing size with size() - offset only after checking offset keeps offset + size from
        // overflowing; with 10 bytes, offset 8 and size 3 fail.
        if (offset > bytes_.size() || size > bytes_.size() - offset)
            throw DecodeError("the archive is truncated");
        if (size != 0)
            std::memcpy(out, bytes_.data() + offset, size);
    }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace pw::sfx
