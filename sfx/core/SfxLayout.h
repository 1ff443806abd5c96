#pragma once

#include "sfx/core/ByteSource.h"

#include <string>

namespace pw::sfx {

// Where the parts of an installer file lie: the module, the configuration, the archive.
struct SfxLayout {
    bool hasConfig = false;
    std::string configText; // between the markers, markers excluded
    uint64_t archiveStart = 0;
};

// The end of the PE image's sections, where appended data starts; 0 when not a PE file.
uint64_t peOverlayStart(ArchiveFile& file);

// Looks behind `from` for the configuration and the first valid 7z signature header.
// Throws DecodeError when there is no archive.
SfxLayout findSfxLayout(ArchiveFile& file, uint64_t from);

} // namespace pw::sfx
