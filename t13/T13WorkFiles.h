#pragma once
// The names a T-13 generation uses in its work folder, where the batch file runs.
#include <string_view>

namespace pw::t13 {

inline constexpr std::string_view kEntriesIni = "Entries.ini";
inline constexpr std::string_view kConfig = "config.txt";
inline constexpr std::string_view kBatch = "T13整合包生成.bat";
inline constexpr std::string_view kInnerArchive = "temp.7z";
inline constexpr std::string_view kInstallerFolder = "SVCPACK";
inline constexpr std::string_view kSfxModule = "7zs.sfx";

} // namespace pw::t13
