// Every text the program declares (a TextKey anywhere in its sources) is in both shipped
// language files: the Chinese file repeats the built-in text, the English one translates
// it with the same markers.
#include "shell/LanguageTable.h"
#include "shell/ProfileString.h"

#include "support/Cjk.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Root of the sources, set at build time; it is both the folder that is scanned and the base for
// relative paths in messages.
const fs::path kSourceDir = PW_SOURCE_DIR;

// `where` is the relative path and byte offset, used only in failure messages.
struct DeclaredText {
    std::string where;
    std::string section;
    std::string key;
    std::string builtIn;
};

// Reads C++ string literals from `pos` on: one literal, or several in a row that the
// compiler joins. Knows the escapes our texts use.
std::optional<std::string> readLiterals(const std::string& source, std::size_t& pos)
{
    // Skips whitespace. With no opening quote there, it returns nullopt. Adjacent literals are
    // joined, and pos ends just past the last closing quote. `\n` and `\t` become a line break and
    // a tab, and any other escaped character is kept as is, so `\"` gives a quote. For example,
    // `"a\n" "b"` yields a, a line break, then b. An unterminated literal takes the rest of the
    // source.
    std::optional<std::string> out;
    for (;;) {
        while (pos < source.size() && std::isspace(static_cast<unsigned char>(source[pos])))
            ++pos;
        if (pos >= source.size() || source[pos] != '"')
            return out;
        std::string literal;
        for (++pos; pos < source.size() && source[pos] != '"'; ++pos) {
            if (source[pos] == '\\' && pos + 1 < source.size()) {
                const char escaped = source[++pos];
                literal += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            } else {
                literal += source[pos];
            }
        }
        ++pos;
        // value_or("") lets the first literal start the text; an empty literal still produces a
        // value rather than nullopt.
        out = out.value_or("") + literal;
    }
}

// On a mismatch, pos is left after the skipped whitespace, not where it started.
bool expect(const std::string& source, std::size_t& pos, char c)
{
    while (pos < source.size() && std::isspace(static_cast<unsigned char>(source[pos])))
        ++pos;
    if (pos < source.size() && source[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Declarations read "TextKey kName{"section", "key", "built-in"}".
std::vector<DeclaredText> declaredTexts()
{
    std::vector<DeclaredText> found;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceDir)) {
        const fs::path relative = fs::relative(entry.path(), kSourceDir);
        const std::string top = relative.begin()->string();
        // Skips whatever lies under tests, build or a dot-named top folder, and anything that is
        // not a regular file.
        if (top == "tests" || top == "build" || top.starts_with(".") || !entry.is_regular_file())
            continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string source = buffer.str();
        for (std::size_t at = source.find("TextKey k"); at != std::string::npos;
             at = source.find("TextKey k", at + 1)) {
            // "TextKey " is 8 characters, so at + 8 is the 'k'; the rest of the identifier is
            // skipped next.
            std::size_t pos = at + 8;
            while (pos < source.size() && (std::isalnum(static_cast<unsigned char>(source[pos])) || source[pos] == '_'))
                ++pos;
            DeclaredText text{relative.string() + " at byte " + std::to_string(at), {}, {}, {}};
            // Without a brace the match is prose, and it is skipped without failing.
            if (!expect(source, pos, '{'))
                continue; // prose that mentions a TextKey
            const auto section = readLiterals(source, pos);
            // Each part is read only after the previous one succeeded and a comma follows, so any
            // break in the chain leaves builtIn empty.
            const auto key = section && expect(source, pos, ',') ? readLiterals(source, pos) : std::nullopt;
            const auto builtIn = key && expect(source, pos, ',') ? readLiterals(source, pos) : std::nullopt;
            // A match that does not have the expected shape fails here and is then left out of the
            // result.
            EXPECT_TRUE(builtIn && expect(source, pos, '}'))
                << text.where << ": write TextKey kName{\"section\", \"key\", \"built-in text\"}";
            if (!builtIn)
                continue;
            text.section = *section;
            text.key = *key;
            text.builtIn = *builtIn;
            found.push_back(text);
        }
    }
    return found;
}

// Language files write a line break as the two characters backslash and n; this turns each pair
// into a real line break, matching how readLiterals decodes the built-in texts.
std::string withLineBreaks(std::string value)
{
    for (std::size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at))
        value.replace(at, 2, "\n");
    return value;
}

// Collects single-digit placeholders {1} to {9} into a set, so order and repeats do not matter;
// "{10}" is not collected.
std::set<std::string> markers(const std::string& text)
{
    std::set<std::string> out;
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}')
            out.insert(text.substr(i, 3));
    return out;
}

// The [section] key pairs a language file holds, in file order.
std::vector<std::pair<std::string, std::string>> keysOf(const fs::path& file, const char* encoding)
{
    // A line ending in CR is trimmed and a line starting with ';' is skipped. The key is the text
    // before the first '=', and a line without '=' is ignored. A key before any [section] gets an
    // empty section.
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    (void)encoding; // section and key names are ASCII in both files
    std::vector<std::pair<std::string, std::string>> keys;
    std::string section;
    std::istringstream lines(buffer.str());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[')
            section = line.substr(1, line.find(']') - 1);
        else if (line.find('=') != std::string::npos)
            keys.emplace_back(section, line.substr(0, line.find('=')));
    }
    return keys;
}

// Lower-cases each byte with std::tolower so section and key names compare without regard to case.
std::string folded(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A key nothing reads is a misspelling or a leftover: the user would never see it.
TEST(LanguageKeys, TheShippedFilesHoldNoKeyNothingReads)
{
    // The keys that something reads are the table entries plus every declared text, all folded.
    std::set<std::pair<std::string, std::string>> read;
    for (const auto& entry : pw::kLanguageEntries)
        read.emplace(folded(std::string(entry.section)), folded(std::string(entry.name)));
    for (const DeclaredText& text : declaredTexts())
        read.emplace(folded(text.section), folded(text.key));
    // The file name is passed as the encoding, which keysOf ignores.
    for (const char* name : {"Chinese.lng", "English.lng"})
        for (const auto& [section, key] : keysOf(kSourceDir / "lng" / name, name))
            EXPECT_TRUE(read.count({folded(section), folded(key)})) << name << ": [" << section << "] " << key;
}

TEST(LanguageKeys, EveryDeclaredTextIsInBothShippedLanguageFiles)
{
    const auto chinese = pw::ProfileDocument::fromFile(kSourceDir / "lng" / "Chinese.lng");
    const auto english = pw::ProfileDocument::fromFile(kSourceDir / "lng" / "English.lng");
    const std::vector<DeclaredText> texts = declaredTexts();
    ASSERT_FALSE(texts.empty());

    std::map<std::pair<std::string, std::string>, std::string> builtInOf;
    for (const DeclaredText& text : texts) {
        const std::string name = "[" + text.section + "] " + text.key + " (" + text.where + ")";
        // fresh is false when the pair was already declared; that is accepted only when the
        // built-in text is the same.
        auto [it, fresh] = builtInOf.emplace(std::pair(text.section, text.key), text.builtIn);
        EXPECT_TRUE(fresh || it->second == text.builtIn) << name << " is declared twice with different texts";

        const auto zh = chinese.findWhole(text.section, text.key);
        const auto en = english.findWhole(text.section, text.key);
        // ASSERT ends the test at the first missing entry.
        ASSERT_TRUE(zh && !zh->empty()) << name << " is missing from lng/Chinese.lng";
        ASSERT_TRUE(en && !en->empty()) << name << " is missing from lng/English.lng";
        EXPECT_EQ(withLineBreaks(*zh), text.builtIn) << name << ": lng/Chinese.lng repeats the built-in text";
        // The English value is compared only by its set of markers, not by its wording.
        EXPECT_EQ(markers(withLineBreaks(*en)), markers(text.builtIn)) << name << ": lng/English.lng has other markers";
        EXPECT_FALSE(pw::test::hasCjk(*en)) << name << ": lng/English.lng holds Chinese: " << *en;
    }
}

} // namespace
