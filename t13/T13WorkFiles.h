#pragma once
// The names a T-13 generation uses in the program folder, where the batch file runs.
#include <array>
#include <string_view>

namespace pw::t13 {

inline constexpr std::string_view kEntriesIni = "Entries.ini";
inline constexpr std::string_view kConfig = "config.txt";
inline constexpr std::string_view kBatch = "T13整合包生成.bat";
inline constexpr std::string_view kInnerArchive = "temp.7z";
inline constexpr std::string_view kInstallerFolder = "SVCPACK";
inline constexpr std::string_view kSfxModule = "7zs.sfx";

inline bool isWorkFileName(std::string_view name)
{
    constexpr std::array<std::string_view, 6> names = {kEntriesIni,   kConfig,          kBatch,
                                                       kInnerArchive, kInstallerFolder, kSfxModule};
    for (std::string_view n : names)
        if (n == name)
            return true;
    return false;
}

} // namespace pw::t13
