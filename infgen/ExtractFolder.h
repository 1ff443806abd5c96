#pragma once
// The folder the program files are copied into under their packed names before the
// inner cabinet is made: "提取文件" in the run's work folder, or "提取文件(1)", "(2)",
// ... when earlier ones are still there. The run that makes one leaves its owner
// marker inside (see shell/WorkFileOwnership.h).
#include <filesystem>

namespace pw {

// The first free name; nothing is created.
std::filesystem::path freeExtractFolder(const std::filesystem::path& workFolder);

// Creates the folder freeExtractFolder chose, marked as this run's; a UserError when
// the name was taken meanwhile.
std::filesystem::path makeExtractFolder(const std::filesystem::path& folder);

// True for "提取文件" and "提取文件(n)": folders a generation makes and removes.
bool isExtractFolderName(const std::string& name);

} // namespace pw
