/*
 * checkWriteTarget returns only when the target, resolved against the current folder, is exactly
 * the runner's allowedOutput. It also returns when the target lies strictly inside the current
 * folder and is not itself a link. Links in the parent folders are resolved before the comparison.
 * Every other case throws a UserError naming the tool, the path and the reason.
 */
#include "cmdhost/WriteTargets.h"

#include "cmdhost/HostTexts.h"

#include "shell/FileOps.h"
#include "shell/UserError.h"

namespace pw::cmd {

namespace fs = std::filesystem;

void checkWriteTarget(const fs::path& target, const HostContext& ctx, const std::string& tool)
{
    // The allowed output is matched after lexical normalization only; an empty allowedOutput turns
    // this exception off.
    const fs::path path = (ctx.currentFolder / target).lexically_normal();
    if (!ctx.allowedOutput.empty() && path == ctx.allowedOutput.lexically_normal())
        return;
    const auto refuse = [&](const std::string& why) {
        return UserError(say(text::kWriteRefused, {tool, displayPath(path), why}));
    };
    const std::string leaf = path.filename().string();
    std::error_code ec;
    // For target "x" the parent equals the folder and the relative path is ".", which is accepted;
    // for "../x" it starts with "..", which is refused; unrelated roots give an empty path, also
    // refused.
    const fs::path folder = fs::weakly_canonical(ctx.currentFolder, ec);
    const fs::path parent = ec ? fs::path() : fs::weakly_canonical(path.parent_path(), ec);
    const fs::path inside = ec ? fs::path() : parent.lexically_relative(folder);
    // A target such as "sub/" normalizes to an empty file name and is refused, like "." and "..".
    const bool within = !ec && !leaf.empty() && leaf != "." && leaf != ".." && !inside.empty() &&
                        *inside.begin() != "..";
    if (!within)
        throw refuse(say(text::kOutsideFolder, {displayPath(ctx.currentFolder)}));
    if (fs::is_symlink(fs::symlink_status(path, ec)))
        throw refuse(say(text::kSymbolicLink));
}

} // namespace pw::cmd
