#pragma once

#include <string>
#include <vector>

namespace pw::sfx {

// The installer configuration between ;!@Install@!UTF-8! and ;!@InstallEnd@!.
struct SfxConfig {
    bool hasInstallPath = false;
    std::string installPath;
    std::vector<std::string> runPrograms;
    int guiMode = 1;
    std::string guiFlags;
    std::string extractTitle;
    std::string extractPathText;
    std::string extractPathTitle;
    std::vector<std::string> ignoredLines; // unknown keys and lines we could not read
};

// Parses the text between the markers (the markers themselves may be included).
SfxConfig parseSfxConfig(const std::string& text);

// Replaces %%T and %%S, then %NAME% with lookup(NAME) when it knows the name; unknown
// variables stay as written, as Windows leaves them.
template <class Lookup>
std::string expandSfxText(const std::string& text, const std::string& target, const std::string& self,
                          Lookup lookup)
{
    std::string mid;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "%%T") == 0 || text.compare(i, 3, "%%t") == 0) {
            mid += target;
            i += 2;
        } else if (text.compare(i, 3, "%%S") == 0 || text.compare(i, 3, "%%s") == 0) {
            mid += self;
            i += 2;
        } else {
            mid += text[i];
        }
    }
    std::string out;
    size_t i = 0;
    while (i < mid.size()) {
        const size_t close = mid[i] == '%' ? mid.find('%', i + 1) : std::string::npos;
        if (close != std::string::npos && close > i + 1) {
            std::string value;
            if (lookup(mid.substr(i + 1, close - i - 1), value)) {
                out += value;
                i = close + 1;
                continue;
            }
        }
        out += mid[i++];
    }
    return out;
}

} // namespace pw::sfx
