/*
 * Parses installer configuration text into an SfxConfig one line at a time. Each line is trimmed,
 * and blank lines and ; comments are skipped. For key="value" lines, the quoted value is unescaped
 * and stored under its key. Lines with no equals sign, with no surrounding quotes, or with an
 * unknown key are kept in ignoredLines and do not cause an error.
 */
#include "sfx/core/SfxConfig.h"

namespace pw::sfx {

namespace {

// Strips spaces, tabs and carriage returns from both ends, so lines ending in CRLF lose their
// trailing \r.
std::string trimmed(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return s.substr(b, e - b);
}

// The quoted value with \\ \" \n \t undone; false when the quotes are missing.
bool unquoted(const std::string& raw, std::string& out)
{
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"')
        return false;
    out.clear();
    for (size_t i = 1; i + 1 < raw.size(); ++i) {
        char c = raw[i];
        // The i + 2 bound stops the closing quote from being read as escaped, so "a\" yields a\; a
        // backslash before any other character is kept as written.
        if (c == '\\' && i + 2 < raw.size()) {
            const char n = raw[i + 1];
            if (n == '\\' || n == '"' || n == 'n' || n == 't') {
                c = n == 'n' ? '\n' : n == 't' ? '\t' : n;
                ++i;
            }
        }
        out += c;
    }
    return true;
}

} // namespace

SfxConfig parseSfxConfig(const std::string& text)
{
    SfxConfig config;
    size_t pos = 0;
    // A leading UTF-8 byte order mark is skipped so it does not become part of the first key.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos = 3;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trimmed(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == ';')
            continue;
        const size_t eq = line.find('=');
        std::string value;
        if (eq == std::string::npos || !unquoted(trimmed(line.substr(eq + 1)), value)) {
            config.ignoredLines.push_back(line);
            continue;
        }
        const std::string key = trimmed(line.substr(0, eq));
        if (key == "InstallPath") {
            config.hasInstallPath = true;
            config.installPath = value;
        } else if (key == "RunProgram") {
            config.runPrograms.push_back(value);
        } else if (key == "GUIMode") {
            // Any value other than "2" falls back to mode 1.
            config.guiMode = value == "2" ? 2 : 1;
        } else if (key == "GUIFlags") {
            config.guiFlags = value;
        } else if (key == "ExtractTitle") {
            config.extractTitle = value;
        } else if (key == "ExtractPathText") {
            config.extractPathText = value;
        } else if (key == "ExtractPathTitle") {
            config.extractPathTitle = value;
        } else {
            config.ignoredLines.push_back(line);
        }
    }
    return config;
}

} // namespace pw::sfx
