/*
 * Parses the statements of a .reg export and emits each one to a callback. run reads decoded lines
 * from RegFileLines, skips blank and ';' comment lines, and sends key headers to keyLine and value
 * lines (after joining continuations) to valueLine. currentKey_ and underDeletion_ record which
 * header the following values belong to. A header's KeyCreate waits in pendingCreate_: a value
 * under that key discards it, while the next header or the end of input emits it. Every error goes
 * through fail, which names the export and the line where the statement began.
 */
#include "regconv/RegFileParser.h"

#include "regconv/Reg2infTexts.h"

#include "shell/AsciiText.h"
#include "shell/CodePage.h"
#include "shell/HexDigit.h"
#include "shell/UserError.h"

#include <cctype>

namespace pw::reg {

namespace {

// HKEY_CURRENT_CONFIG is only a view of the current hardware profile under HKLM;
// INF AddReg has no root for it.
constexpr std::string_view kCurrentConfigPath = "SYSTEM\\CurrentControlSet\\Hardware Profiles\\Current";

// Pairs each accepted root spelling, long or short, with the INF root it becomes;
// HKEY_CURRENT_CONFIG maps to HKLM.
struct RootName {
    std::string_view longName;
    std::string_view shortName;
    std::string_view infRoot;
};

constexpr RootName kRoots[] = {
    {"HKEY_LOCAL_MACHINE", "HKLM", "HKLM"},  {"HKEY_CURRENT_USER", "HKCU", "HKCU"},
    {"HKEY_CLASSES_ROOT", "HKCR", "HKCR"},   {"HKEY_USERS", "HKU", "HKU"},
    {"HKEY_CURRENT_CONFIG", "HKCC", "HKLM"},
};

// Parses 1 to `maxDigits` hex digits, the whole of `s`.
std::optional<std::uint32_t> parseHexNumber(std::string_view s, std::size_t maxDigits)
{
    // At most 8 digits means at most 32 bits, so the value cannot overflow; for example,
    // "ffffffff" gives 4294967295, while a 9th digit is refused.
    if (s.empty() || s.size() > maxDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : s) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return value;
}

class Parser {
public:
    Parser(RegFileLines& lines, std::string_view what, const std::function<void(Entry&&)>& emit)
        : lines_(lines), what_(what), emit_(emit),
          hexText_(lines.format() == RegFormat::Regedit4 ? ansiCodePage() : "UTF-16LE", "UTF-8")
    {
    }

    void run()
    {
        std::string line;
        while (lines_.next(line)) {
            // Set only here, so an error in a joined continuation names the line where the
            // statement started.
            line_ = lines_.lineNumber();
            if (line.find('\0') != std::string::npos)
                fail(say(text::kNulInLine));
            const std::string_view text = trimmedRight(trimmedLeft(line));
            // A comment is recognised only when ';' is the first non-blank character of the line.
            if (text.empty() || text.front() == ';')
                continue;
            if (text.front() == '[')
                keyLine(text);
            else
                valueLine(joinContinuations(text));
        }
        // A header on the last lines with no values after it still yields its KeyCreate.
        flushPendingCreate();
    }

private:
    [[noreturn]] void fail(const std::string& problem) const
    {
        throw UserError(say(text::kAtLine, {what_, std::to_string(line_), problem}));
    }

    // A value line whose end is a backslash goes on in the next line (regedit wraps
    // long hex data this way, indenting the rest).
    std::string joinContinuations(std::string_view first)
    {
        std::string joined(first);
        std::string next;
        // For example, "hex:01,02,\" followed by "    03" becomes "hex:01,02,03": the backslash is
        // dropped and the indentation trimmed.
        while (!joined.empty() && joined.back() == '\\') {
            joined.pop_back();
            if (!lines_.next(next))
                fail(say(text::kContinuationAtEnd));
            if (next.find('\0') != std::string::npos)
                fail(say(text::kNulInContinuation));
            joined += trimmedRight(trimmedLeft(next));
        }
        return joined;
    }

    // A key's own create line waits for the next statement: values create the key.
    void flushPendingCreate()
    {
        if (pendingCreate_)
            emit_(std::move(*pendingCreate_));
        pendingCreate_.reset();
    }

    void keyLine(std::string_view text)
    {
        // text starts with '[', so it is not empty. A lone "[" fails here, and "[]" fails later
        // for having no root.
        if (text.back() != ']')
            fail(say(text::kKeyLineEnd));
        std::string_view inner = text.substr(1, text.size() - 2);
        const bool deletion = !inner.empty() && inner.front() == '-';
        if (deletion)
            inner.remove_prefix(1);
        // The root is everything up to the first backslash; "[HKCU]" gives root "HKCU" and an
        // empty path.
        const auto slash = inner.find('\\');
        const std::string_view root = inner.substr(0, slash);
        const std::string_view path = slash == std::string_view::npos ? std::string_view{} : inner.substr(slash + 1);
        KeyName key = keyName(root, path);
        // An earlier header that had no values is emitted before this header's own statement, so
        // file order is kept.
        flushPendingCreate();
        if (deletion) {
            emit_({line_, KeyDelete{std::move(key)}});
            currentKey_.reset();
            // Remembered so that any value following a deletion header is refused instead of being
            // applied to a deleted key.
            underDeletion_ = true;
        } else {
            // Copied rather than moved because the key is also kept as currentKey_ for the values
            // that follow.
            pendingCreate_ = Entry{line_, KeyCreate{key}};
            currentKey_ = std::move(key);
            underDeletion_ = false;
        }
    }

    KeyName keyName(std::string_view root, std::string_view path) const
    {
        if (root.empty())
            fail(say(text::kNoRootKey));
        for (const RootName& r : kRoots) {
            if (!equalsIgnoringAsciiCase(root, r.longName) && !equalsIgnoringAsciiCase(root, r.shortName))
                continue;
            KeyName key{std::string(r.infRoot), std::string(path)};
            // "[HKCC\Software\X]" becomes root HKLM with path "SYSTEM\CurrentControlSet\Hardware
            // Profiles\Current\Software\X".
            if (equalsIgnoringAsciiCase(r.longName, "HKEY_CURRENT_CONFIG"))
                key.path = path.empty() ? std::string(kCurrentConfigPath)
                                        : std::string(kCurrentConfigPath) + "\\" + std::string(path);
            return key;
        }
        fail(say(text::kUnknownRootKey, {root}));
    }

    // Reads a quoted string starting at text[pos] == '"'; leaves pos after the closing quote.
    std::string quoted(std::string_view text, std::size_t& pos) const
    {
        std::string out;
        for (++pos; pos < text.size(); ++pos) {
            const char c = text[pos];
            if (c == '"') {
                ++pos;
                return out;
            }
            if (c == '\\') {
                if (pos + 1 >= text.size())
                    break;
                const char next = text[++pos];
                if (next != '\\' && next != '"')
                    fail(say(text::kBadEscape, {std::string(1, next)}));
                out += next;
                continue;
            }
            out += c;
        }
        fail(say(text::kNoClosingQuote));
    }

    void expectEnd(std::string_view rest) const
    {
        rest = trimmedLeft(rest);
        // Only a comment may follow the value on the same line.
        if (!rest.empty() && rest.front() != ';')
            fail(say(text::kTextAfterValue, {rest}));
    }

    void valueLine(const std::string& text)
    {
        std::size_t pos = 0;
        std::optional<std::string> name;
        if (text.front() == '@')
            pos = 1;
        else if (text.front() == '"')
            name = quoted(text, pos);
        else
            fail(say(text::kExpectedEntry, {text}));

        // Blanks are allowed between the name and '='.
        pos = text.find_first_not_of(" \t", pos);
        if (pos == std::string::npos || text[pos] != '=')
            fail(say(text::kExpectedEquals));
        const std::string_view data = trimmedLeft(std::string_view(text).substr(pos + 1));

        // These checks follow the name and '=' checks, so a malformed line is reported as
        // malformed even under a deletion header.
        if (underDeletion_)
            fail(say(text::kValueUnderDeletion));
        if (!currentKey_)
            fail(say(text::kValueBeforeKey));
        // The key is created by its values, so the separate KeyCreate is dropped.
        pendingCreate_.reset(); // the key's values create it

        // The whole data part must be exactly "-" to delete the value.
        if (data == "-") {
            emit_({line_, ValueDelete{*currentKey_, std::move(name)}});
            return;
        }
        emit_({line_, ValueSet{*currentKey_, std::move(name), valueData(data)}});
    }

    ValueData valueData(std::string_view data) const
    {
        if (data.empty())
            fail(say(text::kNoData));
        if (data.front() == '"') {
            std::size_t pos = 0;
            TextData text{quoted(data, pos)};
            expectEnd(data.substr(pos));
            return text;
        }
        if (startsWithIgnoringAsciiCase(data, "dword:")) {
            // The digits start right after the colon, with no leading blanks, and may be up to 8
            // hex digits; "dword:0000abcd" gives 43981.
            const std::string_view digits = trimmedRight(data.substr(6));
            const auto value = parseHexNumber(digits, 8);
            if (!value)
                fail(say(text::kDwordDigits, {digits}));
            return DwordData{*value};
        }
        if (startsWithIgnoringAsciiCase(data, "hex:"))
            return hexData(kBinary, data.substr(4));
        // N is hex, so "hex(b):" means type 11 and "hex(7):" means type 7.
        if (startsWithIgnoringAsciiCase(data, "hex(")) {
            const auto close = data.find(')');
            // ':' must come immediately after ')'.
            if (close == std::string_view::npos || close + 1 >= data.size() || data[close + 1] != ':')
                fail(say(text::kHexNForm));
            const auto type = parseHexNumber(data.substr(4, close - 4), 8);
            if (!type)
                fail(say(text::kHexNType, {data.substr(4, close - 4)}));
            return hexData(*type, data.substr(close + 2));
        }
        fail(say(text::kUnknownData, {data}));
    }

    HexData hexData(std::uint32_t type, std::string_view list) const
    {
        HexData hex;
        hex.type = type;
        list = trimmedRight(trimmedLeft(list));
        // A trailing comment is allowed after the last byte.
        if (const auto semicolon = list.find(';'); semicolon != std::string_view::npos)
            list = trimmedRight(list.substr(0, semicolon));
        std::size_t start = 0;
        // Bytes are split at commas and trimmed, so "01, 02 ,03" gives 01 02 03. "01,,02" fails as
        // an empty byte, a trailing comma in "01,02," fails as cut off, and an empty list gives no
        // bytes.
        while (!list.empty() && start <= list.size()) {
            const auto comma = list.find(',', start);
            const std::string_view token =
                trimmedRight(trimmedLeft(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
            if (token.empty())
                fail(say(comma == std::string_view::npos ? text::kHexCutOff : text::kHexEmptyByte));
            const auto byte = parseHexNumber(token, 2);
            if (!byte)
                fail(say(text::kHexNotByte, {token}));
            hex.bytes += static_cast<char>(*byte);
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        // Only types 1, 2 and 7 hold text; other types keep text empty.
        if (type == kString || type == kExpandString || type == kMultiString)
            hex.text = decodedText(hex.bytes);
        return hex;
    }

    // Text held in hex data, NULs included; empty optional when it does not decode.
    std::optional<std::string> decodedText(const std::string& bytes) const
    {
        std::string text;
        std::size_t bad = 0;
        // Version 5 text is UTF-16LE, so an odd byte count, such as 3, cannot decode.
        if (lines_.format() == RegFormat::Version5 && bytes.size() % 2 != 0)
            return std::nullopt;
        if (!hexText_.convert(bytes, text, bad))
            return std::nullopt;
        return text;
    }

    RegFileLines& lines_;
    std::string_view what_;
    // Held by reference, so the Parser must not outlive the parseRegFile call that passed it in.
    const std::function<void(Entry&&)>& emit_;
    int line_ = 0;
    // Holds the KeyCreate of the latest header until it is known whether values follow.
    std::optional<Entry> pendingCreate_;
    std::optional<KeyName> currentKey_;
    bool underDeletion_ = false;
    mutable TextConverter hexText_; // how hex(1), hex(2) and hex(7) bytes hold text
};

} // namespace

// The parser lives only for this call and reads all lines that follow the header.
void parseRegFile(RegFileLines& lines, std::string_view what, const std::function<void(Entry&&)>& emit)
{
    Parser(lines, what, emit).run();
}

} // namespace pw::reg
