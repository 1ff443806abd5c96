/*
 * Converts each parsed .reg statement into INF AddReg lines and appends them in the ANSI code
 * page. write visits the statement variant, and the matching lines overload builds UTF-8 lines in
 * lines_. Value data is encoded through encodeData and encodeHex, which return flags and fields or
 * a problem; a problem, or any name that does not fit, becomes a comment line through
 * notConverted. Each finished line is converted and ended with CR LF. lines_ is cleared on every
 * write, while warnings_ keeps growing over the writer's whole life. addRegInfHead and
 * addRegInfTail print the text that goes around the lines.
 */
#include "regconv/AddRegWriter.h"

#include "regconv/Reg2infTexts.h"

#include "shell/CodePage.h"
#include "shell/PrintedText.h"
#include "shell/UserError.h"

#include <cstdio>

namespace pw::reg {

namespace {

constexpr std::uint32_t kFlagText = 0x00000000;
constexpr std::uint32_t kFlagBinary = 0x00000001;
constexpr std::uint32_t kFlagDeleteValue = 0x00000004;
constexpr std::uint32_t kFlagKeyOnly = 0x00000010;
constexpr std::uint32_t kFlagMultiText = 0x00010000;
// kFlagDword and kFlagNone are the binary bit plus a type word; encodeHex's last case builds every
// other type the same way.
constexpr std::uint32_t kFlagDword = 0x00010001;
constexpr std::uint32_t kFlagExpandText = 0x00020000;
constexpr std::uint32_t kFlagNone = 0x00020001;

// Where data moves on to a continuation line; setup's own INFs stay near this width.
constexpr std::size_t kLineWidth = 100;

// Always ten characters, such as 4 giving "0x00000004", so the 16-byte buffer cannot overflow.
std::string hexNumber(std::uint32_t value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", value);
    return buf;
}

// Two lowercase digits per byte, such as 171 giving "ab".
std::string hexByte(unsigned char byte)
{
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02x", byte);
    return buf;
}

// Example: a"b%c becomes "a""b%%c" with the outer quotes added.
std::string quotedField(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '%')
            out += c;
        out += c;
    }
    out += '"';
    return out;
}

std::string keyText(const KeyName& key)
{
    // With an empty path only the root is written, with no trailing backslash.
    return key.path.empty() ? key.root : key.root + "\\" + key.path;
}

Wording valueWording(const KeyName& key, const std::optional<std::string>& name)
{
    // The comment half is fixed English; a missing name means the key's default value.
    const std::string which = name ? "the value \"" + *name + "\"" : std::string("the default value");
    return {which + " of [" + keyText(key) + "]",
            name ? say(text::kValueOf, {*name, keyText(key)}) : say(text::kDefaultValueOf, {keyText(key)})};
}

Wording keyWording(const KeyName& key)
{
    return {"the key [" + keyText(key) + "]", say(text::kTheKey, {keyText(key)})};
}

Wording longName()
{
    return {"its key or value name is too long for an INF field", say(text::kLongName)};
}

// Setup reads no INF field longer than this, terminating NUL included.
constexpr std::size_t kMaxFieldCharacters = 4096;

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx), so the two bytes of "é"
// count as one.
std::size_t characterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

bool fitsInfText(std::string_view text)
{
    return text.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos &&
           characterCount(text) < kMaxFieldCharacters;
}

// One field per byte, so bytes 01 AB give the fields "01" and "ab".
std::vector<std::string> byteFields(std::string_view bytes)
{
    std::vector<std::string> fields;
    for (char c : bytes)
        fields.push_back(hexByte(static_cast<unsigned char>(c)));
    return fields;
}

// Splits the strings of a REG_MULTI_SZ; empty optional when INF fields cannot give the
// same bytes back (setup writes each field, a NUL after each and one more at the end).
std::optional<std::vector<std::string>> multiStrings(std::string_view text)
{
    // Only the final NUL is dropped, so every string keeps its own terminator and find never
    // returns npos. For "a\0b\0\0" the text becomes "a\0b\0" and yields "a" and "b". For a bare
    // "\0\0" the first string is empty, so the result is nullopt.
    if (text.size() < 2 || !text.ends_with(std::string_view("\0\0", 2)))
        return std::nullopt;
    text.remove_suffix(1);
    std::vector<std::string> strings;
    while (!text.empty()) {
        const auto nul = text.find('\0');
        const std::string_view s = text.substr(0, nul);
        if (s.empty() || !fitsInfText(s))
            return std::nullopt;
        strings.emplace_back(s);
        text.remove_prefix(nul + 1);
    }
    return strings;
}

// When problem is set, flags and fields are not used.
struct Encoded {
    std::uint32_t flags = 0;
    std::vector<std::string> fields;
    std::optional<Wording> problem; // AddReg cannot express the value
};

Encoded encodeHex(const HexData& hex)
{
    switch (hex.type) {
    case kNone:
        return {kFlagNone, byteFields(hex.bytes), {}};
    case kBinary:
        return {kFlagBinary, byteFields(hex.bytes), {}};
    case kDword:
        // The four bytes are read little-endian: 78 56 34 12 gives 0x12345678. Any other length
        // falls through to the typed-binary case below.
        if (hex.bytes.size() == 4) {
            std::uint32_t value = 0;
            for (int i = 3; i >= 0; --i)
                value = (value << 8) | static_cast<unsigned char>(hex.bytes[static_cast<std::size_t>(i)]);
            return {kFlagDword, {hexNumber(value)}, {}};
        }
        break;
    case kString:
    case kExpandString: {
        // The text is absent when the bytes did not decode in the export's encoding.
        if (!hex.text)
            return {0, {}, Wording{"its bytes are no text in the export's encoding", say(text::kNoText)}};
        std::string_view text = *hex.text;
        // A single trailing NUL is dropped because setup adds its own terminator.
        if (text.ends_with('\0'))
            text.remove_suffix(1);
        if (!fitsInfText(text))
            return {0, {},
                    Wording{"its text holds a NUL or a line break or is too long for an INF text field",
                            say(text::kTextDoesNotFit)}};
        return {hex.type == kString ? kFlagText : kFlagExpandText, {quotedField(text)}, {}};
    }
    case kMultiString:
        if (hex.text) {
            if (auto strings = multiStrings(*hex.text)) {
                std::vector<std::string> fields;
                for (const auto& s : *strings)
                    fields.push_back(quotedField(s));
                return {kFlagMultiText, std::move(fields), {}};
            }
        }
        break; // kept byte for byte as binary of type 7
    default:
        break;
    }
    // The type goes into the high 16 bits of the flags, so a wider type cannot be stored.
    if (hex.type > 0xFFFF)
        return {0, {},
                Wording{"its type " + hexNumber(hex.type) + " does not fit the 16 bits AddReg has for it",
                        say(text::kTypeTooWide, {hexNumber(hex.type)})}};
    // Example: the type 7 from the multi-string case gives (7 << 16) | 1 = 0x00070001, followed by
    // one field per byte.
    return {(hex.type << 16) | kFlagBinary, byteFields(hex.bytes), {}};
}

Encoded encodeData(const ValueData& data)
{
    if (const auto* text = std::get_if<TextData>(&data)) {
        if (!fitsInfText(text->text))
            return {0, {}, Wording{"its text is too long for an INF text field", say(text::kTextTooLong)}};
        return {kFlagText, {quotedField(text->text)}, {}};
    }
    if (const auto* dword = std::get_if<DwordData>(&data))
        return {kFlagDword, {hexNumber(dword->value)}, {}};
    // Anything that is neither text nor a DWORD has to be HexData.
    return encodeHex(std::get<HexData>(data));
}

// Appends one AddReg line, moving data fields to continuation lines when it grows long.
void appendLine(std::vector<std::string>& lines, std::string head, const std::vector<std::string>& fields)
{
    std::string line = std::move(head);
    for (const auto& field : fields) {
        // Fields are never split, so one field longer than kLineWidth leaves a line wider than
        // that. The comma that separates the fields stays on the broken line, just before the
        // backslash.
        if (line.size() + 1 + field.size() > kLineWidth && line.size() > 2) {
            lines.push_back(line + ",\\");
            line = "  " + field;
        } else {
            line += "," + field;
        }
    }
    lines.push_back(std::move(line));
}

bool namesFit(const KeyName& key, const std::optional<std::string>& name)
{
    // Only the path and the name are checked; the root is written exactly as given.
    return fitsInfText(key.path) && (!name || fitsInfText(*name));
}

std::string lineHead(const KeyName& key, const std::optional<std::string>& name, std::uint32_t flags)
{
    // Without a name the third field stays empty, which means the default value: for example
    // root,"path",,0x00000010.
    return key.root + "," + quotedField(key.path) + "," + (name ? quotedField(*name) : std::string()) + "," +
           hexNumber(flags);
}

} // namespace

// Converts from UTF-8 into the ANSI code page that ansiCodePage reports.
AddRegWriter::AddRegWriter() : codePage_("UTF-8", ansiCodePage()) {}

void AddRegWriter::write(const Entry& entry, std::string& ansi)
{
    // Cleared for each statement, so only this statement's lines are converted below.
    lines_.clear();
    std::visit([&](const auto& s) { lines(entry.line, s); }, entry.statement);
    std::size_t bad = 0;
    for (const std::string& line : lines_) {
        if (!codePage_.convert(line, converted_, bad)) {
            // Convert again for the message that names the statement.
            const std::string number = std::to_string(entry.line);
            std::visit(
                [&](const auto& s) {
                    // Only value statements have a name member; the key statements are worded by
                    // key alone.
                    if constexpr (requires { s.name; })
                        utf8ToAnsi(line, say(text::kWhatAtLine, {valueWording(s.key, s.name).said, number}));
                    else
                        utf8ToAnsi(line, say(text::kWhatAtLine, {keyWording(s.key).said, number}));
                },
                entry.statement);
            // Lines of this statement that were converted before the failing one are already in
            // ansi.
            throw UserError(say(text::kLineNotInCodePage, {std::to_string(entry.line), ansiCodePage()}));
        }
        ansi += converted_;
        ansi += kCrLf;
    }
}

void AddRegWriter::lines(int line, const KeyCreate& s)
{
    // The 0x10 flag creates the key with no value.
    if (!fitsInfText(s.key.path))
        return notConverted(line, keyWording(s.key), longName());
    lines_.push_back(lineHead(s.key, std::nullopt, kFlagKeyOnly));
}

// Comment line plus warning for a statement AddReg cannot express.
void AddRegWriter::notConverted(int line, const Wording& what, const Wording& problem)
{
    lines_.push_back("; not converted, " + problem.comment + ": " + what.comment);
    warnings_.push_back(say(text::kNotExpressed, {std::to_string(line), what.said, problem.said}));
}

void AddRegWriter::lines(int line, const KeyDelete& s)
{
    // Every key deletion becomes a comment line.
    notConverted(line, {"the key deletion [-" + keyText(s.key) + "]", say(text::kKeyDeletion, {keyText(s.key)})},
                 {"AddReg cannot delete a key", say(text::kCannotDelete)});
}

void AddRegWriter::lines(int line, const ValueDelete& s)
{
    if (!namesFit(s.key, s.name))
        return notConverted(line, valueWording(s.key, s.name), longName());
    lines_.push_back(lineHead(s.key, s.name, kFlagDeleteValue));
}

void AddRegWriter::lines(int line, const ValueSet& s)
{
    // A name that does not fit is refused before any data is encoded.
    const Encoded encoded = namesFit(s.key, s.name) ? encodeData(s.data) : Encoded{0, {}, longName()};
    if (encoded.problem)
        return notConverted(line, valueWording(s.key, s.name), *encoded.problem);
    appendLine(lines_, lineHead(s.key, s.name, encoded.flags), encoded.fields);
}

std::string addRegInfHead()
{
    PrintedText text;
    text.print("[Version]");
    text.print("Signature=\"$Windows NT$\"");
    text.blank();
    text.print("[DefaultInstall]");
    text.print("AddReg=Reg_AddReg");
    text.blank();
    text.print("[Reg_AddReg]");
    return text.utf8();
}

std::string addRegInfTail(bool withStrings)
{
    PrintedText text;
    // Only the section header is printed; the empty [Strings] section has no lines.
    if (withStrings)
        text.print("[Strings]");
    return text.utf8();
}

} // namespace pw::reg
