#pragma once

#include "sfx/core/Archive.h"
#include "sfx/core/ByteSource.h"
#include "sfx/core/DecodeLimits.h"

#include <memory>
#include <string>

namespace pw::sfx {

// The folder's unpacked stream, built from its coders and pack streams.
std::unique_ptr<ByteSource> openFolder(ArchiveFile& file, const Archive& archive, uint32_t folderIndex,
                                       const DecodeLimits& limits);

// A readable name for a method id ("LZMA2", "BCJ2", or its hex digits when unknown).
std::string methodName(const std::vector<uint8_t>& method);
bool methodSupported(const std::vector<uint8_t>& method);

} // namespace pw::sfx
