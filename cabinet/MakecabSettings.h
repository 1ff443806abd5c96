#pragma once
// makecab's variables that decide what cabinet is made. Other variables are accepted
// and have no effect, as makecab takes unknown names as the user's own variables.
#include "cabinet/BlockEncoder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pw::cab {

struct MakecabSettings {
    Compression compressionType = Compression::Mszip;
    int compressionMemory = 21;
    bool compress = true;
    std::uint64_t maxDiskSize = 0; // 0: no limit
    std::string diskDirectoryTemplate;
    std::string cabinetNameTemplate = "*.cab";

    Compression effectiveCompression() const { return compress ? compressionType : Compression::None; }
};

// Throws UserError naming `where` (e.g. "line 3 of list.txt") for a value makecab
// would not take.
void applySetting(MakecabSettings& settings, std::string_view name, std::string_view value, const std::string& where);

// DiskDirectoryTemplate / CabinetNameTemplate as a path: backslashes separate folders,
// "*" is the cabinet number (always 1: one cabinet is made).
std::filesystem::path cabinetPath(const MakecabSettings& settings);

// A Windows-style path from a directive file or command line as a native path.
std::filesystem::path nativePath(std::string_view windowsStyle);

} // namespace pw::cab
