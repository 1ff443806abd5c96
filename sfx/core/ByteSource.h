#pragma once

#include <cstddef>
#include <cstdint>

namespace pw::sfx {

// A decoded or packed stream, pulled in pieces. read() returns 0 only at the end.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual size_t read(uint8_t* out, size_t size) = 0;
};

// The file holding the archive; reads past its end throw DecodeError.
class ArchiveFile {
public:
    virtual ~ArchiveFile() = default;
    virtual uint64_t size() const = 0;
    virtual void readAt(uint64_t offset, uint8_t* out, size_t size) = 0;
};

} // namespace pw::sfx
