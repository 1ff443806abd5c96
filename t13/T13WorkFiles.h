#pragma once
// The names a T-13 generation uses in the program folder, where the batch file runs.
#include <array>
#include <string_view>

namespace pw {

inline constexpr std::string_view kT13EntriesIni = "Entries.ini";
inline constexpr std::string_view kT13Config = "config.txt";
inline constexpr std::string_view kT13Batch = "T13整合包生成.bat";
inline constexpr std::string_view kT13InnerArchive = "temp.7z";
inline constexpr std::string_view kT13InstallerFolder = "SVCPACK";
inline constexpr std::string_view kT13SfxModule = "7zs.sfx";

inline bool isT13WorkFileName(std::string_view name)
{
    constexpr std::array<std::string_view, 6> names = {kT13EntriesIni,   kT13Config,          kT13Batch,
                                                       kT13InnerArchive, kT13InstallerFolder, kT13SfxModule};
    for (std::string_view n : names)
        if (n == name)
            return true;
    return false;
}

} // namespace pw
