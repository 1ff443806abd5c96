#pragma once
// The names of the files and folders a generation makes in its work folder, spelt
// here alone: the pack's own texts name its INF, Entries file and inner cabinet by them,
// and the checks that keep other files off these names use them too.
#include <string>
#include <string_view>

namespace pw {

inline constexpr std::string_view kInnerDirectiveList = "CAB压缩文件列表.txt";
inline constexpr std::string_view kInnerBatch = "生成cab文件.bat";
inline constexpr std::string_view kOuterDirectiveList = "整合包压缩列表.txt";
inline constexpr std::string_view kOuterBatch = "生成整合包.bat";
inline constexpr std::string_view kExtractFolderBase = "提取文件";
inline constexpr std::string_view kMakecabInformationFile = "setup.inf";
inline constexpr std::string_view kMakecabReportFile = "setup.rpt";
inline constexpr std::string_view kRegistryWorkFile = "reg.bak";

inline std::string componentInfName(const std::string& packName) { return packName + ".inf"; }
inline std::string entriesFileName(const std::string& packName) { return "Entries_" + packName + ".ini"; }
inline std::string innerCabinetName(const std::string& packName) { return packName + ".cab"; }

} // namespace pw
