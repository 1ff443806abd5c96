#pragma once

#include "sfx/core/ByteSource.h"
#include "sfx/core/DecodeLimits.h"

#include <string>

namespace pw::sfx {

struct EntryMeta {
    bool hasAttributes = false;
    uint32_t attributes = 0;
    bool hasMTime = false;
    uint64_t mtime = 0; // FILETIME: 100 ns since 1601
};

// Where extracted entries go. Paths are relative, checked, with '\' between parts.
class ExtractSink {
public:
    virtual ~ExtractSink() = default;
    virtual void makeFolder(const std::u16string& path) = 0;
    virtual void beginFile(const std::u16string& path) = 0;
    virtual void write(const uint8_t* data, size_t size) = 0;
    // Called once the file's CRC matched.
    virtual void endFile(const EntryMeta& meta) = 0;
    // Folder times and attributes, after everything inside was written.
    virtual void finishFolder(const std::u16string& path, const EntryMeta& meta) = 0;
    virtual void progress(uint64_t done, uint64_t total) { (void)done, (void)total; }
};

// Unpacks every entry of the archive starting at `start`; every name is checked before
// anything is written. Throws DecodeError naming the first fault.
void extractArchive(ArchiveFile& file, uint64_t start, ExtractSink& sink, const DecodeLimits& limits = {});

// Decodes everything and checks the CRCs without writing anything.
void testArchive(ArchiveFile& file, uint64_t start, const DecodeLimits& limits = {});

} // namespace pw::sfx
