/*
 * splitCommandLine scans character by character with two flags: quoted flips at each double quote,
 * and inWord records that a word has begun, so a pair of quotes alone still yields an empty word.
 * hostPath turns one word into a filesystem path, refusing empty and drive-letter forms.
 */
#include "cmdhost/CommandLine.h"

#include "cmdhost/HostTexts.h"

#include "shell/AsciiText.h"
#include "shell/UserError.h"
#include "shell/WindowsPath.h"

#include <algorithm>

namespace pw::cmd {

std::vector<std::string> splitCommandLine(std::string_view line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            // Quotes are dropped wherever they appear: `a""b` gives "ab", and a quote never closed
            // runs to the end of the line.
            quoted = !quoted;
            inWord = true; // "" is an empty word
            continue;
        }
        // CR and LF separate words like blanks, so a line ending left on a batch line adds
        // nothing.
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
        throw UserError(say(text::kEmptyPath));
    // A leading '/' marks a native absolute path, kept as given.
    if (word.front() == '/')
        return std::filesystem::path(word);
    if (isWindowsDrivePath(word))
        throw UserError(say(text::kDrivePath, {word}));
    return std::filesystem::path(withNativeSeparators(word));
}


} // namespace pw::cmd
