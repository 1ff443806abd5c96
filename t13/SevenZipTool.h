#pragma once
// The real 7-Zip (Debian's 7zz), which the command host runs for the batch file's `7z`
// lines; here it lists an archive to judge a run's result.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pw::t13 {

// The paths an archive holds, folders included, with '/' separators. Throws UserError
// when 7-Zip cannot be started or cannot read the archive.
std::vector<std::string> listArchiveEntries(const std::filesystem::path& sevenZip, const std::filesystem::path& archive);

} // namespace pw::t13
