#pragma once
// One T-13 package as the editor holds it and the generator reads it. Texts are UTF-8;
// program entries are native paths (folders or files), in the order they were added.
#include <string>
#include <vector>

namespace pw {

enum class T13Target { NLite, Rvmi };
enum class T13Compression { None, High };

struct T13Package {
    std::string name;
    std::string version;
    std::string extractPath; // a path on the Windows machine, e.g. %TEMP%\DemoTool
    std::vector<std::string> programs;
    std::vector<std::string> runCommands;
    T13Target target = T13Target::NLite;
    T13Compression compression = T13Compression::High;
};

} // namespace pw
