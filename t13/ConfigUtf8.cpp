/*
 * Re-encodes an existing config.txt in the program folder from the ANSI code page to UTF-8 and
 * replaces the file with a byte-order mark in front.
 */
#include "t13/ConfigUtf8.h"

#include "shell/CodePage.h"
#include "shell/FileOps.h"

namespace pw::t13 {

void convertConfigToUtf8(const std::filesystem::path& programFolder)
{
    const std::filesystem::path config = programFolder / "config.txt";
    std::error_code ec;
    if (!std::filesystem::exists(config, ec))
        return;
    const std::string utf8 = ansiToUtf8(readFileBytes(config), textOf(displayPath(config)));
    writeFileReplacing(config, "\xEF\xBB\xBF" + utf8);
}

} // namespace pw::t13
