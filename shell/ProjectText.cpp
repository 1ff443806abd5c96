/*
 * Splits project text into named sections of key/value entries, and writes them back. On reading,
 * each line must be strict UTF-8; a value that begins with a double quote is unescaped. On
 * writing, a value is quoted only when a plain form would not read back the same, so projectText
 * output parsed by parseProjectText gives back the same keys and values.
 */
#include "shell/ProjectText.h"

#include "shell/ProjectFileTexts.h"

#include "shell/AsciiText.h"
#include "shell/FileOps.h"
#include "shell/HexDigit.h"
#include "shell/TextLines.h"
#include "shell/UserError.h"

namespace pw {

namespace {

bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

// Leading or trailing blanks would be trimmed on reading, a leading quote would start a quoted
// value, and control characters cannot sit on one line. An empty value reads back from a bare "key
// =", and a backslash in an unquoted value stays literal.
bool needsQuotes(std::string_view value)
{
    if (value.empty())
        return false;
    if (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' || value.back() == '\t')
        return true;
    if (value.front() == '"')
        return true;
    for (const char c : value)
        if (isControl(static_cast<unsigned char>(c)))
            return true;
    return false;
}

std::string quotedValue(std::string_view value)
{
    std::string out = "\"";
    for (const char c : value) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Any other control byte is written as \x with two lowercase digits, so 0x1b becomes
            // \x1b.
            if (isControl(static_cast<unsigned char>(c))) {
                static const char hex[] = "0123456789abcdef";
                out += "\\x";
                out += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
                out += hex[static_cast<unsigned char>(c) & 0xf];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string unquoted(std::string_view text, const std::filesystem::path& file, int line, std::string_view key)
{
    const auto fail = [&](std::string_view what) -> std::string {
        throw UserError(projectFileError(file, line, key, what));
    };
    // A lone '"' is refused too, since it cannot both open and close the value.
    if (text.size() < 2 || text.back() != '"')
        fail(say(projectfiletext::kQuoteNotClosed));
    std::string out;
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        // An unescaped quote inside is refused, so the end of the value is never unclear.
        if (c == '"')
            fail(say(projectfiletext::kInnerQuote));
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= inner.size())
            fail(say(projectfiletext::kLoneBackslash));
        switch (inner[i]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
            // Each digit is bounds-checked on its own, so "\x4" at the end is refused, not read
            // past.
            const int high = i + 1 < inner.size() ? hexDigit(inner[i + 1]) : -1;
            const int low = i + 2 < inner.size() ? hexDigit(inner[i + 2]) : -1;
            if (high < 0 || low < 0)
                fail(say(projectfiletext::kHexDigits));
            // "\x7f" gives 7 * 16 + 15 = 127.
            out += static_cast<char>(high * 16 + low);
            // i moves to the low digit here; the loop's ++i then steps past it.
            i += 2;
            break;
        }
        default:
            fail(say(projectfiletext::kUnknownEscape, {std::string(1, inner[i])}));
        }
    }
    return out;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xe0) == 0xc0) {
            extra = 1, min = 0x80, code = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2, min = 0x800, code = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // The sequence needs extra bytes after i; a lead byte at the last position or a cut-off
        // tail fails here.
        if (i + extra >= text.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (t & 0x3f);
        }
        // min refuses overlong forms: C0 80 decodes to 0, which is below 0x80.
        if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

ProjectSection& ProjectSection::add(std::string key, std::string value)
{
    entries.push_back({std::move(key), std::move(value), 0});
    return *this;
}

// The location grows from path to line to key; a line of 0 or an empty key leaves that part out.
std::string projectFileError(const std::filesystem::path& file, int line, std::string_view key, std::string_view what)
{
    std::string where = displayPath(file);
    if (line > 0)
        where = say(projectfiletext::kAtLine, {where, std::to_string(line)});
    if (!key.empty())
        where = say(projectfiletext::kAtKey, {where, key});
    return say(projectfiletext::kSays, {where, what});
}

std::vector<ProjectSection> parseProjectText(std::string_view text, const std::filesystem::path& file)
{
    if (text.starts_with("\xef\xbb\xbf"))
        text.remove_prefix(3); // editors on Windows like to add one
    std::vector<ProjectSection> sections;
    int number = 0;
    for (const std::string& rawLine : splitTextLines(text)) {
        ++number;
        // Checked on the raw line, before trimming, so no byte escapes the check.
        if (!isUtf8(rawLine))
            throw UserError(projectFileError(file, number, {}, say(projectfiletext::kNotUtf8)));
        const std::string_view line = trimmed(rawLine);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                throw UserError(projectFileError(file, number, {}, say(projectfiletext::kSectionEnd)));
            const std::string_view name = trimmed(line.substr(1, line.size() - 2));
            if (name.empty())
                throw UserError(projectFileError(file, number, {}, say(projectfiletext::kSectionNoName)));
            sections.push_back({std::string(name), {}, number});
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            throw UserError(projectFileError(file, number, {}, say(projectfiletext::kExpectedLine)));
        // Only the right end needs trimming here, so "name = x" gives the key "name".
        const std::string key(trimmedRight(line.substr(0, equals)));
        if (key.empty())
            throw UserError(projectFileError(file, number, {}, say(projectfiletext::kNoKey)));
        if (sections.empty())
            throw UserError(projectFileError(file, number, key, say(projectfiletext::kKeyBeforeSection)));
        const std::string_view rawValue = trimmedLeft(line.substr(equals + 1));
        // Only a value that starts with a quote is unescaped; anything else, backslashes included,
        // is kept as written.
        std::string value = !rawValue.empty() && rawValue.front() == '"' ? unquoted(rawValue, file, number, key)
                                                                         : std::string(rawValue);
        sections.back().entries.push_back({key, std::move(value), number});
    }
    return sections;
}

std::string projectText(const std::vector<ProjectSection>& sections)
{
    std::string text;
    for (const ProjectSection& section : sections) {
        // A blank line goes between sections but not before the first.
        if (!text.empty())
            text += '\n';
        text += "[" + section.name + "]\n";
        for (const ProjectEntry& entry : section.entries) {
            // An empty value is written as a bare "key =", with no trailing space.
            text += entry.key + " =";
            if (!entry.value.empty())
                text += " " + (needsQuotes(entry.value) ? quotedValue(entry.value) : entry.value);
            text += '\n';
        }
    }
    return text;
}

} // namespace pw
