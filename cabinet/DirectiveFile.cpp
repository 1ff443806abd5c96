/*
 * Parses makecab-style directive text into `.set` settings and source paths, each tagged with its
 * line number and kept in file order. forEachLine cuts the text at LF and numbers lines from 1.
 * parseLine drops a `;` comment that is outside quotes, trims the line, and records either an
 * assignment through splitAssignment or one quoted or bare path; anything else throws UserError
 * naming the file and line. readDirectiveFile converts each line from the ANSI code page to UTF-8
 * before parsing, so an unreadable byte is reported with its line.
 */
#include "cabinet/DirectiveFile.h"

#include "cabinet/MakecabTexts.h"

#include "shell/AsciiText.h"
#include "shell/CodePage.h"
#include "shell/TextConverter.h"
#include "shell/UserError.h"

#include <algorithm>
#include <cctype>

namespace pw::cab {

namespace {

bool isSpace(char c)
{
    // Newline is left out because lines are already split at LF; the CR of a CRLF line is trimmed
    // with the other blanks.
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s)
{
    return trimmed(s, " \t\r\f\v");
}

// Cuts a ";" comment that is outside double quotes.
std::string_view withoutComment(std::string_view s)
{
    // Each double quote flips the state, so in `"a;b" ; note` only the second `;` cuts the line.
    // After an unmatched quote, nothing more is cut.
    bool quoted = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"')
            quoted = !quoted;
        else if (s[i] == ';' && !quoted)
            return s.substr(0, i);
    }
    return s;
}

bool startsWithWordIgnoringCase(std::string_view s, std::string_view word)
{
    // The word must end the text or be followed by a blank, so `.settings` does not match `.set`.
    return startsWithIgnoringAsciiCase(s, word) && (s.size() == word.size() || isSpace(s[word.size()]));
}

bool validName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

} // namespace

std::string unquoteValue(std::string_view value)
{
    value = trim(value);
    // One pair is removed, and only when both ends are quotes: `"a b"` gives `a b`, while a lone
    // `"` stays as it is.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::pair<std::string, std::string> splitAssignment(std::string_view text, const std::string& where)
{
    const std::size_t eq = text.find('=');
    const std::string_view name = trim(text.substr(0, eq));
    // With no `=`, substr(0, npos) takes the whole text as the name, but the npos test still
    // rejects it. With several `=`, the value starts after the first one, so `A=b=c` gives `A` and
    // `b=c`.
    if (eq == std::string_view::npos || !validName(name))
        throw UserError(say(text::kExpectedAssignment, {where, trim(text)}));
    return {std::string(name), unquoteValue(text.substr(eq + 1))};
}

namespace {

void parseLine(std::string_view line, int lineNumber, const std::string& fileName, Directives& out)
{
    const std::string where = say(text::kAtLine, {fileName, std::to_string(lineNumber)});
    line = trim(withoutComment(line));
    if (line.empty())
        return;
    if (line.front() == '.') {
        if (!startsWithWordIgnoringCase(line, ".set"))
            throw UserError(say(text::kUnsupportedDirective, {where, line}));
        auto [name, value] = splitAssignment(line.substr(4), where);
        out.settings.push_back({std::move(name), std::move(value), lineNumber});
        return;
    }
    std::string path;
    if (line.front() == '"') {
        const std::size_t close = line.find('"', 1);
        if (close == std::string_view::npos)
            throw UserError(say(text::kNoClosingQuote, {where}));
        // The closing quote must end the line. Quotes cannot be escaped, so the path is whatever
        // lies between the first two quotes.
        if (!trim(line.substr(close + 1)).empty())
            throw UserError(say(text::kTextAfterName, {where, trim(line.substr(close + 1))}));
        path = std::string(line.substr(1, close - 1));
    } else {
        // A bare path must be a single token; a blank or a quote inside it is an error, not a
        // second field.
        if (std::any_of(line.begin(), line.end(), [](char c) { return isSpace(c) || c == '"'; }))
            throw UserError(say(text::kNotOneName, {where, line}));
        path = std::string(line);
    }
    if (path.empty())
        throw UserError(say(text::kEmptyName, {where}));
    out.sources.push_back({std::move(path), lineNumber});
}

// Calls `each` with every line and its number; lines end at LF (a CR before it is
// trimmed as a blank).
template <typename Each>
void forEachLine(std::string_view text, Each each)
{
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const std::size_t nl = text.find('\n');
        each(text.substr(0, nl), lineNumber);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    }
}

} // namespace

Directives parseDirectives(std::string_view text, const std::string& fileName)
{
    Directives out;
    forEachLine(text, [&](std::string_view line, int number) { parseLine(line, number, fileName, out); });
    return out;
}

Directives readDirectiveFile(std::string_view bytes, const std::string& fileName)
{
    // An LF byte is an LF in every ANSI code page: no lead byte pairs with it.
    TextConverter codePage(ansiCodePage(), "UTF-8");
    Directives out;
    std::string utf8;
    std::size_t bad = 0;
    forEachLine(bytes, [&](std::string_view line, int number) {
        // `bad` receives the offset of the first byte the code page rejects. The message shows the
        // line's bytes from that point in hex, along with the code page's name.
        if (!codePage.convert(line, utf8, bad))
            throw UserError(say(text::kDirectiveBytes, {say(text::kAtLine, {fileName, std::to_string(number)}),
                                                        hexBytesText(line.substr(bad)), codePage.from()}));
        parseLine(utf8, number, fileName, out);
    });
    return out;
}

} // namespace pw::cab
