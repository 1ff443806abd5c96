#pragma once

#include "sfx/core/ByteSource.h"

#include <memory>

namespace pw::sfx {

// The bytes [offset, offset + size) of the archive file.
class PackedSource : public ByteSource {
public:
    PackedSource(ArchiveFile& file, uint64_t offset, uint64_t size) : file_(file), offset_(offset), left_(size) {}
    size_t read(uint8_t* out, size_t size) override;

private:
    ArchiveFile& file_;
    uint64_t offset_;
    uint64_t left_;
};

// Holds a coder's output to the size the header declares: exactly that many bytes or an error.
class SizedSource : public ByteSource {
public:
    SizedSource(std::unique_ptr<ByteSource> in, uint64_t size) : in_(std::move(in)), left_(size) {}
    size_t read(uint8_t* out, size_t size) override;

private:
    std::unique_ptr<ByteSource> in_;
    uint64_t left_;
};

} // namespace pw::sfx
