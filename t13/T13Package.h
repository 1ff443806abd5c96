#pragma once
// One T-13 package as the editor holds it and the generator reads it. Texts are UTF-8;
// program entries are native paths (folders or files), in the order they were added.
#include <string>
#include <vector>

namespace pw::t13 {

enum class Target { NLite, Rvmi };
enum class Compression { None, High };

struct Package {
    std::string name;
    std::string version;
    std::string extractPath; // a path on the Windows machine, e.g. %TEMP%\DemoTool
    std::vector<std::string> programs;
    std::vector<std::string> runCommands;
    Target target = Target::NLite;
    Compression compression = Compression::High;
};

} // namespace pw::t13
