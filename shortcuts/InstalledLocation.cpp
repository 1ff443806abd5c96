/*
 * Maps a file on this machine to the path setup gives it on the installed Windows. It finds the
 * innermost source folder that holds the file and builds a %code%\name\rest target from it, then
 * derives the shortcut fields from that text. isInstalledSystemPath recognises text that is
 * already in that installed form.
 */
#include "shortcuts/InstalledLocation.h"

#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shortcuts/ShortcutMessages.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace pw {

namespace fs = std::filesystem;

namespace {

// The components of `inner` below `outer`, or nothing when it is not below it.
std::optional<std::vector<std::string>> partsBelow(const fs::path& inner, const fs::path& outer)
{
    // Empty components are dropped so that a trailing separator does not count as an extra part;
    // inner /a/b/c.exe under outer /a gives {b, c.exe}.
    std::vector<std::string> outerParts;
    for (const auto& part : outer)
        if (!part.empty())
            outerParts.push_back(part.string());
    std::vector<std::string> innerParts;
    for (const auto& part : inner)
        if (!part.empty())
            innerParts.push_back(part.string());
    // Equal lengths mean the file is the folder itself, which does not lie below it.
    if (innerParts.size() <= outerParts.size() || !std::equal(outerParts.begin(), outerParts.end(), innerParts.begin()))
        return std::nullopt;
    return std::vector<std::string>(innerParts.begin() + static_cast<std::ptrdiff_t>(outerParts.size()),
                                    innerParts.end());
}

// Only an all-digit code counts as a directory id; "-1" fails on its minus sign and an empty code
// fails the empty check.
bool isDirectoryId(std::string_view code)
{
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

ProgramFileFields installedProgramFileFields(const fs::path& file, std::span<const InstalledFolder> folders)
{
    std::error_code ec;
    // weakly_canonical resolves links in the existing part of the path, so a file reached through
    // a link is matched against where it really lies.
    const fs::path resolved = fs::weakly_canonical(fs::absolute(file), ec);
    const InstalledFolder* best = nullptr;
    std::vector<std::string> below;
    for (const InstalledFolder& folder : folders) {
        const fs::path root = fs::weakly_canonical(fs::absolute(folder.disk), ec);
        auto parts = partsBelow(resolved, root);
        // The fewest remaining parts marks the innermost folder: for sources /s and /s/tool, the
        // file /s/tool/x.exe leaves 2 parts under /s and 1 under /s/tool, so /s/tool wins. On a
        // tie the folder listed first is kept.
        if (parts && (best == nullptr || parts->size() < below.size())) {
            best = &folder;
            below = std::move(*parts);
        }
    }
    if (best == nullptr)
        throw UserError(say(shortcuttext::kOutsideSources, {displayPath(file)}));
    // Only the chosen folder's code is checked, so a non-numeric code on the innermost folder
    // refuses the file even when an outer folder has a usable one.
    if (!isDirectoryId(best->code))
        throw UserError(
            say(shortcuttext::kCodeNamesNoFolder, {displayPath(file), displayPath(best->disk), best->code}));

    // Code 16422, name MyTool and parts {bin, mytool.exe} give %16422%\MyTool\bin\mytool.exe.
    std::string target = "%" + best->code + "%\\" + best->name;
    for (const auto& part : below)
        target += "\\" + part;
    ProgramFileFields fields = fieldsFromProgramFile(target);
    // fieldsFromProgramFile keeps the separator after the folder; it is dropped here, so the start
    // folder reads %16422%\MyTool\bin.
    if (fields.startIn.ends_with('\\'))
        fields.startIn.pop_back();
    return fields;
}

bool isInstalledSystemPath(std::string_view text)
{
    // A letter followed by a colon, as in C:, marks a drive; a leading % marks a directory id and
    // two backslashes a network share.
    const bool drive = text.size() >= 2 && text[1] == ':' &&
                       ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    return drive || text.starts_with('%') || text.starts_with("\\\\");
}

} // namespace pw
