/*
 * Runs one batch file by reading it whole, converting it from the ANSI code page to UTF-8 and
 * passing each non-blank line, split by splitCommandLine, to runCommand with the shared
 * HostContext. The echo state lives only in this call, while ctx.batchDepth counts nesting across
 * the recursion that runCommand and dispatch make back into this function.
 */
#include "cmdhost/BatchFile.h"

#include "cmdhost/HostTexts.h"

#include "cmdhost/CommandHost.h"
#include "cmdhost/CommandLine.h"
#include "shell/Tools.h"
#include "shell/AsciiText.h"
#include "shell/CodePage.h"
#include "shell/FileOps.h"
#include "shell/TextLines.h"
#include "shell/UserError.h"

#include <string_view>

namespace pw::cmd {

namespace {

// Depths 0 to 7 may start another file, so at most eight batch files run nested.
constexpr int kMaxBatchDepth = 8;



} // namespace

int runBatchFile(const std::filesystem::path& file, HostContext& ctx)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw UserError(say(text::kNoBatchFile, {displayPath(file)}));
    // Checked before the increment, so the outermost file runs at depth 0.
    if (ctx.batchDepth >= kMaxBatchDepth)
        throw UserError(say(text::kBatchTooDeep, {displayPath(file)}));
    const std::string text = ansiToUtf8(readFileBytes(file), say(text::kBatchText, {displayPath(file)}));

    ++ctx.batchDepth;
    bool echo = true;
    int status = 0;
    for (const std::string& raw : splitTextLines(text)) {
        std::string_view line = trimmedLeft(raw);
        bool hidden = false;
        if (!line.empty() && line.front() == '@') {
            hidden = true;
            line = trimmedLeft(line.substr(1));
        }
        if (line.empty())
            continue;
        if (echo && !hidden)
            ctx.out << displayPath(ctx.currentFolder) << '>' << line << '\n';

        const std::vector<std::string> words = splitCommandLine(line);
        if (words.empty())
            continue;
        const std::string name = toolName(words.front());
        // echo off and on are handled here because the state belongs to this loop; dispatch only
        // accepts them.
        if (name == "echo" && words.size() == 2 && (toolName(words[1]) == "off" || toolName(words[1]) == "on")) {
            echo = toolName(words[1]) == "on";
            continue;
        }
        const bool ends = name == "exit";
        // The length test keeps a bare ".bat" from counting as a batch file; the same rule as
        // isBatchName in dispatch.
        const bool transfers = name.size() > 4 && (name.ends_with(".bat") || name.ends_with(".cmd"));
        const int result = runCommand(words, ctx);
        // A bare `exit` leaves with the status of the command before it.
        if (!(ends && words.size() == 1))
            status = result;
        // Naming another batch file hands control over to it for good, as cmd.exe does.
        if (ends || transfers)
            break;
    }
    // Restored so that sibling batch files started later from the parent begin at the parent's
    // depth.
    --ctx.batchDepth;
    return status;
}

} // namespace pw::cmd
