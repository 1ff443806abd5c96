#include "shell/ProgramFolder.h"

#include <cstdlib>

namespace pw {

std::filesystem::path programExecutable()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("packwright") : exe;
}

std::filesystem::path programFolder()
{
    if (const char* env = std::getenv("PACKWRIGHT_PROGRAM_FOLDER"); env != nullptr && *env != '\0')
        return std::filesystem::path(env);
    return programExecutable().parent_path();
}

} // namespace pw
