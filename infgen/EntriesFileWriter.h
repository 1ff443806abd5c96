#pragma once
// Entries_<PackName>.ini, the description the integration tools (nLite, RVM Integrator)
// read: the pack's name and version, its sysoc line, and the files to add to dosnet.inf,
// txtsetup.inf and the set of files to compress. All three file lists are always
// written, so one pack serves both tools.
#include <string>
#include <vector>

namespace pw {

struct EntriesAdvancedFile {
    std::string name;
    std::string method; // "1" or "100": the disk number of its txtsetup line
    std::string code;   // setup directory code
};

struct EntriesFileInput {
    std::string packName;
    std::string packVersion;
    std::string website;
    std::string buildDate; // see BuildDate.h
    std::vector<EntriesAdvancedFile> advancedFiles;
};

// The whole file as UTF-8 text with CR LF line ends.
std::string writeEntriesFile(const EntriesFileInput& input);

} // namespace pw
