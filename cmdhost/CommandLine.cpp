#include "cmdhost/CommandLine.h"

#include "shell/UserError.h"

#include <algorithm>

namespace pw {

std::vector<std::string> splitCommandLine(std::string_view line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true; // "" is an empty word
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        word += c;
        inWord = true;
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::filesystem::path hostPath(std::string_view word)
{
    if (word.empty())
        throw UserError("An empty path was given.");
    if (word.front() == '/')
        return std::filesystem::path(word);
    const bool driveLetter = word.size() >= 2 && word[1] == ':' &&
                             ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'));
    if (driveLetter || word.front() == '\\')
        throw UserError("'" + std::string(word) + "' is a Windows drive path, which names nothing on this system.");
    std::string native(word);
    std::replace(native.begin(), native.end(), '\\', '/');
    return std::filesystem::path(native);
}

std::string toolName(std::string_view word)
{
    std::string name(word);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (name.size() > 4 && name.ends_with(".exe"))
        name.resize(name.size() - 4);
    return name;
}

} // namespace pw
