#pragma once
// /dev/shm where it is a writable file system other than the one fresh folders are made
// on: a place no source can be linked into, for the copy paths.
#include "support/TempDir.h"

#include <filesystem>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace pwtest {

inline std::optional<std::filesystem::path> otherFileSystemBase()
{
    const std::filesystem::path shm = "/dev/shm";
    const TempDir probe;
    struct stat here {}, there {};
    if (::stat(probe.path().c_str(), &here) == 0 && ::stat(shm.c_str(), &there) == 0 &&
        here.st_dev != there.st_dev && ::access(shm.c_str(), W_OK) == 0)
        return shm;
    return std::nullopt;
}

} // namespace pwtest
