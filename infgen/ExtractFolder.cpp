/*
 * Picks, creates and recognises extract folder names; freeExtractFolder and isExtractFolderName
 * agree on the two forms, base and base(n).
 */
#include "infgen/ExtractFolder.h"

#include "infgen/InfWorkFiles.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/UserText.h"
#include "shell/WorkFileOwnership.h"

#include <string>

namespace pw {

namespace fs = std::filesystem;

fs::path freeExtractFolder(const fs::path& workFolder)
{
    const std::string base(kExtractFolderBase);
    fs::path candidate = workFolder / base;
    std::error_code ec;
    // symlink_status makes a dangling link count as taken; a status error counts as free, because
    // exists reports false for it.
    for (long n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = workFolder / (base + "(" + std::to_string(n) + ")");
    return candidate;
}

namespace {

constexpr TextKey kTakenJustNow{"inf messages", "work folder taken", "无法创建工作文件夹 {1}：另一次运行刚刚建立了同名的文件夹。"};

} // namespace

fs::path makeExtractFolder(const fs::path& folder)
{
    if (!createOwnedFolder(folder))
        throw UserError(say(kTakenJustNow, {displayPath(folder)}));
    return folder;
}

bool isExtractFolderName(const std::string& name)
{
    const std::string base(kExtractFolderBase);
    if (name == base)
        return true;
    // At least "(", one character and ")" must follow the base, so "base()" is refused, while
    // "base(12)" passes with digits "12".
    if (name.size() < base.size() + 3 || name.compare(0, base.size(), base) != 0)
        return false;
    if (name[base.size()] != '(' || name.back() != ')')
        return false;
    const std::string digits = name.substr(base.size() + 1, name.size() - base.size() - 2);
    return digits.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace pw
