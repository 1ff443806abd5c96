/*
 * Finds the running executable through /proc/self/exe and derives the program, installed-data and
 * user-data folders from it or from environment variables.
 */
#include "shell/ProgramFolder.h"

#include <cstdlib>

namespace pw {

std::filesystem::path programExecutable()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the result is a bare relative name, and its parent_path() is
    // empty.
    return ec ? std::filesystem::path("packwright") : exe;
}

std::filesystem::path programFolder()
{
    // An empty variable counts as unset.
    if (const char* env = std::getenv("PACKWRIGHT_PROGRAM_FOLDER"); env != nullptr && *env != '\0')
        return std::filesystem::path(env);
    return programExecutable().parent_path();
}

std::filesystem::path installedDataFolder()
{
    return programExecutable().parent_path().parent_path() / "share" / "packwright";
}

std::filesystem::path userDataFolder()
{
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base directory rules ask.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/')
        return std::filesystem::path(data) / "packwright";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
        return std::filesystem::path(home) / ".local" / "share" / "packwright";
    // Callers get an empty path when neither variable holds an absolute path.
    return {};
}

} // namespace pw
