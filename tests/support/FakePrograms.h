#pragma once
// Programs put in front of PATH for one test: stand-ins for xdg-open, 7zz and the like.
#include "support/ScopedVariable.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pwtest {

class FakePrograms {
public:
    FakePrograms() : path_("PATH", folder_.path().string() + ":" + inheritedPath()) {}

    void add(const std::string& name, const std::string& contents)
    {
        writeFile(folder_ / name, contents);
        std::filesystem::permissions(folder_ / name, std::filesystem::perms::owner_all);
    }

private:
    static std::string inheritedPath()
    {
        const char* path = std::getenv("PATH");
        return path ? path : "";
    }

    TempDir folder_;
    ScopedVariable path_;
};

} // namespace pwtest
