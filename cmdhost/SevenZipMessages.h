#pragma once
// 7-Zip scatters a failure over several lines of its two outputs ("Error:", "cannot open
// file", the path, "errno=30 : ...", then "System ERROR:" with the cause once more, the
// path missing). The user needs each file with its cause, in one line.
#include <string>
#include <string_view>
#include <vector>

namespace pw::cmd {

// "<file>: <cause>" for every cause 7-Zip pairs with a file (the line before or after
// it), each once; causes named with no file only when no line names a file. The
// system's causes (errno=N) in the run's language.
std::vector<std::string> sevenZipFailureLines(std::string_view output);

} // namespace pw::cmd
