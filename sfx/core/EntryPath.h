#pragma once

#include <string>

namespace pw::sfx {

// The relative Windows path ('\' between parts) an archive name may be written to, or
// throws DecodeError for names that would leave the extraction folder or name a device:
// absolute and drive paths, "." and "..", reserved device names, characters Windows forbids.
std::u16string safeEntryPath(const std::u16string& name);

} // namespace pw::sfx
