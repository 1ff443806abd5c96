/*
 * Removes folders named on an rd command line, and only ones that lie strictly inside the current
 * folder. runRemoveDirCommand separates the /s and /q switches from the target words and passes
 * each target to checkedRemovalTarget. checkedRemovalTarget builds the path one component at a
 * time below ctx.currentFolder and refuses absolute words, "..", symbolic links, missing
 * components and the current folder itself. The target is then removed with fs::remove, or with
 * removeFolderTree when /s was given. A failing target is reported on ctx.err and marks the result
 * as failed, and the remaining targets are still tried.
 */
#include "cmdhost/RemoveDirCommand.h"

#include "cmdhost/HostTexts.h"

#include "cmdhost/CommandLine.h"
#include "shell/Tools.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/WorkFileOwnership.h"
#include "shell/SystemErrorText.h"

namespace pw::cmd {

namespace fs = std::filesystem;

fs::path checkedRemovalTarget(const std::string& word, const fs::path& folder)
{
    const auto refuse = [&word](const std::string& why) {
        return UserError(say(text::kRdRefused, {word, why}));
    };
    // A word starting with '/' is refused before hostPath sees it, so an unknown switch such as
    // "/x", which the caller keeps as a target, ends up here as an absolute path.
    if (!word.empty() && word.front() == '/')
        throw refuse(say(text::kRdAbsolute));
    fs::path relative;
    try {
        relative = hostPath(word);
    } catch (const UserError&) {
        throw refuse(say(text::kRdOnlyInside));
    }

    fs::path target = folder;
    bool any = false;
    // Each prefix is checked before the next component is added, so a link anywhere on the way is
    // caught before it could be followed; for "a/./b" the loop checks folder/a, then folder/a/b.
    for (const fs::path& part : relative) {
        const std::string name = part.string();
        if (name.empty() || name == ".")
            continue;
        if (name == "..")
            throw refuse(say(text::kRdUp));
        target /= part;
        any = true;
        // The error code is ignored on purpose: a failed lstat yields a status whose type is not
        // known, which fs::exists treats as absent, so it is reported as a missing folder.
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(target, ec);
        if (st.type() == fs::file_type::symlink)
            throw refuse(say(text::kRdLink, {displayPath(target)}));
        if (!fs::exists(st))
            throw UserError(say(text::kRdNoFolder, {displayPath(target)}));
    }
    // Words such as "." or "./" add no component, so they would name the current folder itself.
    if (!any)
        throw refuse(say(text::kRdItself));
    std::error_code ec;
    // symlink_status is used here as well, so the final check looks at the entry itself and does
    // not follow a link.
    if (!fs::is_directory(fs::symlink_status(target, ec)))
        throw UserError(say(text::kRdNotAFolder, {displayPath(target)}));
    return target;
}

int runRemoveDirCommand(const std::vector<std::string>& args, HostContext& ctx)
{
    bool recursive = false;
    std::vector<std::string> targets;
    // Only "/s" and "/q", as returned by toolName, are switches; every other word, including other
    // slash words, becomes a target.
    for (const std::string& word : args) {
        const std::string lower = toolName(word);
        if (lower == "/s")
            recursive = true;
        else if (lower == "/q")
            continue; // never asks anyway
        else
            targets.push_back(word);
    }
    // An empty target list is thrown as one error, unlike per-target failures, which are collected
    // below.
    if (targets.empty())
        throw UserError(say(text::kRdNothing));

    int status = 0;
    for (const std::string& word : targets) {
        try {
            const fs::path target = checkedRemovalTarget(word, ctx.currentFolder);
            std::error_code ec;
            // Without /s, fs::remove deletes only an empty folder; a non-empty one sets ec and is
            // reported below.
            if (recursive)
                removeFolderTree(target, ec); // an interrupted removal leaves a name the next run clears
            else
                fs::remove(target, ec);
            if (ec)
                throw UserError(say(text::kRdCannotRemove, {displayPath(target), systemErrorText(ec)}));
        } catch (const UserError& e) {
            // Catching per target lets the loop go on; once any target fails, the status stays
            // kCommandFailed.
            ctx.err << std::string(e.what()) + "\n";
            status = kCommandFailed;
        }
    }
    return status;
}

} // namespace pw::cmd
