#pragma once
// The folder the program files are copied into under their packed names before the
// inner cabinet is made: "提取文件" in the program folder, or "提取文件(1)", "(2)", ...
// when earlier ones are still there.
#include <filesystem>

namespace pw {

// The first free name; nothing is created.
std::filesystem::path freeExtractFolder(const std::filesystem::path& programFolder);

// Finds the first free name and creates the folder there.
std::filesystem::path makeExtractFolder(const std::filesystem::path& programFolder);

// True for "提取文件" and "提取文件(n)": folders a generation makes and removes.
bool isExtractFolderName(const std::string& name);

} // namespace pw
