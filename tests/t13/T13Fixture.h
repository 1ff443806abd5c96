#pragma once
// A T-13 run in a fresh program folder: a stand-in SFX module of known bytes, program
// sources to pack, a scripted user, the real command runner (packwright cmd) behind a
// recorder, and 7zz to look into what came out.
#include "t13/T13Generator.h"

#include "shell/ProcessCommandRunner.h"
#include "support/RunProgram.h"
#include "support/ScriptedSession.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace pwtest {

namespace fs = std::filesystem;

// Not a real SFX module: only its bytes at the head of the installer matter, with the
// configuration keys in UTF-16 that mark the kind of module that reads them.
inline const std::string kStandInSfx = std::string("MZ stand-in 7zs.sfx\0\x01\x02\xff", 24) +
                                       std::string("I\0n\0s\0t\0a\0l\0l\0P\0a\0t\0h\0G\0U\0I\0M\0o\0d\0e\0", 36);

inline ProgramResult sevenZip(const std::vector<std::string>& args)
{
    return runProgram("7zz", args, {}, {"LC_ALL=C.UTF-8"});
}

// One archive item as `7zz l -slt` shows it.
struct ArchiveItem {
    std::string path;
    std::string method;
    bool folder = false;
};

inline std::vector<ArchiveItem> archiveItems(const fs::path& archive)
{
    const ProgramResult listed = sevenZip({"l", "-ba", "-slt", archive.string()});
    EXPECT_EQ(listed.exitCode, 0) << listed.out << listed.err;
    std::vector<ArchiveItem> items;
    size_t start = 0;
    while (start < listed.out.size()) {
        size_t end = listed.out.find('\n', start);
        if (end == std::string::npos)
            end = listed.out.size();
        const std::string line = listed.out.substr(start, end - start);
        if (line.rfind("Path = ", 0) == 0)
            items.push_back({line.substr(7), "", false});
        else if (line.rfind("Method = ", 0) == 0 && !items.empty())
            items.back().method = line.substr(9);
        else if (line.rfind("Attributes = D", 0) == 0 && !items.empty())
            items.back().folder = true;
        start = end + 1;
    }
    return items;
}

inline std::vector<std::string> archivePaths(const fs::path& archive)
{
    std::vector<std::string> paths;
    for (const ArchiveItem& item : archiveItems(archive))
        paths.push_back(item.path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Extracts an archive into a new folder and returns its tree.
inline std::map<std::string, std::string> extractedTree(const fs::path& archive, const fs::path& into)
{
    fs::create_directories(into);
    const ProgramResult x = sevenZip({"x", "-y", "-o" + into.string(), archive.string()});
    EXPECT_EQ(x.exitCode, 0) << x.out << x.err;
    return treeOf(into);
}

} // namespace pwtest
