#include "infgen/ExtractFolder.h"

#include "infgen/InfWorkFiles.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/WorkFileOwnership.h"

#include <string>
#include <vector>

namespace pw {

namespace fs = std::filesystem;

fs::path freeExtractFolder(const fs::path& programFolder)
{
    const std::string base(kExtractFolderBase);
    fs::path candidate = programFolder / base;
    std::error_code ec;
    for (long n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = programFolder / (base + "(" + std::to_string(n) + ")");
    return candidate;
}

fs::path makeExtractFolder(const fs::path& folder)
{
    if (!createOwnedFolder(folder))
        throw UserError("Cannot create the work folder " + displayPath(folder) +
                        ": another run has just made a folder of that name.");
    return folder;
}

void removeDeadRunExtractFolders(const fs::path& programFolder) noexcept
{
    try {
        std::error_code ec;
        std::vector<fs::path> dead;
        for (fs::directory_iterator it(programFolder, ec), end; !ec && it != end; it.increment(ec))
            if (isExtractFolderName(it->path().filename().string()) && isDeadRunFolder(it->path()))
                dead.push_back(it->path());
        for (const fs::path& folder : dead)
            removeFolderTree(folder, ec);
    } catch (...) {
        // Old leftovers never stop a run; they are tried again next time.
    }
}

bool isExtractFolderName(const std::string& name)
{
    const std::string base(kExtractFolderBase);
    if (name == base)
        return true;
    if (name.size() < base.size() + 3 || name.compare(0, base.size(), base) != 0)
        return false;
    if (name[base.size()] != '(' || name.back() != ')')
        return false;
    const std::string digits = name.substr(base.size() + 1, name.size() - base.size() - 2);
    return digits.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace pw
