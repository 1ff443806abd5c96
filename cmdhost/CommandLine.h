#pragma once
// Reading a Windows command line as the generators write it. Blanks separate words;
// double quotes group blanks into a word and are dropped, also in the middle of a word
// (`/d name="a b.cab"` gives `name=a b.cab`). Backslashes are ordinary characters here;
// characters that cmd.exe would act on (& | < > ^ %) are taken literally, since nothing
// ever reaches a shell.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pw::cmd {

std::vector<std::string> splitCommandLine(std::string_view line);

// A path word as a native path: a relative Windows path (`.\提取文件`, `SVCPACK\a.exe`)
// gets '/' for '\'; a native absolute path stays as it is. Drive-letter and
// drive-root paths (`C:\x`, `\x`) name nothing here and are a UserError.
std::filesystem::path hostPath(std::string_view word);

} // namespace pw::cmd
