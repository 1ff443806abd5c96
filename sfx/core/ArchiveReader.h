#pragma once

#include "sfx/core/Archive.h"
#include "sfx/core/ByteSource.h"
#include "sfx/core/DecodeLimits.h"

namespace pw::sfx {

extern const uint8_t kSignature[6];

// Reads the headers of the 7z archive whose signature header starts at `start`.
Archive readArchive(ArchiveFile& file, uint64_t start, const DecodeLimits& limits = {});

// True when a valid signature header (with its CRC) starts at `start`.
bool signatureHeaderAt(ArchiveFile& file, uint64_t start);

} // namespace pw::sfx
