/*
 * Reads INF AddReg lines without relying on the writer and applies them to an in-memory Registry,
 * and provides builders for expected Value bytes. applyAddReg first joins backslash-continued
 * lines, then splits each line into fields with splitFields and parses the flags with number. It
 * turns the data fields into bytes through the same sz, expandSz, multiSz, dword and hexBytes
 * helpers that tests use for their expectations, so both sides meet in identical encodings. A line
 * that setup would reject throws std::runtime_error quoting the line. describe renders a Registry
 * as text so that a mismatch prints readably.
 */
#include "AddRegReader.h"

#include <sstream>
#include <stdexcept>

namespace regtest {

namespace {

// Trims only spaces and tabs; an all-blank string returns empty before the length arithmetic could
// go wrong.
std::string trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

struct Field {
    std::string text;
    bool quoted = false;
};

// INF fields: commas separate, double quotes protect, "" inside quotes is a quote,
// %% is a percent sign and a lone % would start a string substitution.
std::vector<Field> splitFields(const std::string& line)
{
    // Starts with one field, so an empty line still yields one empty field and each comma adds
    // exactly one more.
    std::vector<Field> fields(1);
    bool inQuotes = false;
    // Unquoted characters wait here so that their outer blanks can be trimmed when the field ends;
    // quoted text goes straight into the field with its blanks kept.
    std::string pending; // unquoted characters, trimmed at the field's edges
    auto flush = [&] {
        // For a quoted field, pending is empty at this point: it was cleared at the opening quote,
        // and blanks after the closing quote are never collected.
        fields.back().text += fields.back().quoted ? pending : trim(pending);
        pending.clear();
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '%') {
            // Checked before the quote state, so %% works both inside and outside quotes; for
            // example "50%%" gives 50%, while "50%" throws.
            if (i + 1 >= line.size() || line[i + 1] != '%')
                throw std::runtime_error("lone % (string substitution) in: " + line);
            (inQuotes ? fields.back().text : pending) += '%';
            ++i;
        } else if (inQuotes) {
            // Inside quotes, "" is one literal quote, and a single quote closes the field; after
            // that, only blanks may follow before the comma.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back().text += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                fields.back().text += c;
            }
        } else if (c == '"') {
            // An opening quote may follow only blanks, so a"b" is refused, while a field starting
            // with blanks and then "b" is quoted.
            if (!trim(pending).empty())
                throw std::runtime_error("quote inside an unquoted field: " + line);
            pending.clear();
            fields.back().quoted = true;
            inQuotes = true;
        } else if (c == ',') {
            flush();
            fields.emplace_back();
        } else if (fields.back().quoted && c != ' ' && c != '\t') {
            throw std::runtime_error("text after a closing quote: " + line);
        } else if (!fields.back().quoted) {
            pending += c;
        }
    }
    if (inQuotes)
        throw std::runtime_error("unclosed quote: " + line);
    flush();
    return fields;
}

// Base 0 lets stoull accept 0x hex, leading-zero octal or decimal; for example "0x00010001" is
// 65537. Trailing text or a value above 32 bits throws, and empty or non-numeric text throws
// std::invalid_argument from stoull itself.
std::uint32_t number(const std::string& text)
{
    std::size_t used = 0;
    const unsigned long long value = std::stoull(text, &used, 0);
    if (used != text.size() || value > 0xFFFFFFFFull)
        throw std::runtime_error("not a number: " + text);
    return static_cast<std::uint32_t>(value);
}

std::string hexBytes(const std::vector<Field>& fields, std::size_t from)
{
    std::string bytes;
    for (std::size_t i = from; i < fields.size(); ++i) {
        // Each byte must be an unquoted field of one or two characters read as hex; for example
        // "0d" gives 13.
        if (fields[i].quoted || fields[i].text.empty() || fields[i].text.size() > 2)
            throw std::runtime_error("not a hex byte: " + fields[i].text);
        bytes += static_cast<char>(std::stoul(fields[i].text, nullptr, 16));
    }
    return bytes;
}

void appendUtf16(std::string& out, std::uint32_t unit)
{
    // Writes the low byte first, so the units come out as UTF-16LE.
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

} // namespace

std::string utf16z(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length (below 0x80 one byte, below 0xE0 two, below 0xF0 three,
        // else four), its marker bits are masked off and each continuation byte adds six bits. For
        // example, E5 80 BC gives 5, then 0x140, then 0x503C. The at call throws if the sequence
        // is cut short.
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        std::uint32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8.at(i + k)) & 0x3F);
        i += length;
        // Code points beyond 0xFFFF become a surrogate pair: for example, 0x1F600 minus 0x10000 is
        // 0xF600, which gives 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            appendUtf16(out, 0xD800 + (cp >> 10));
            appendUtf16(out, 0xDC00 + (cp & 0x3FF));
        } else {
            appendUtf16(out, cp);
        }
    }
    // The terminating NUL is two zero bytes, so an empty string encodes as just 00 00.
    appendUtf16(out, 0);
    return out;
}

// The type numbers are the registry value types: 1 string, 2 expandable string, 7 multi-string, 4
// DWORD, 3 binary and 0 none.
Value sz(const std::string& text) { return {1, utf16z(text)}; }
Value expandSz(const std::string& text) { return {2, utf16z(text)}; }
Value multiSz(const std::vector<std::string>& strings)
{
    Value v{7, {}};
    for (const auto& s : strings)
        v.bytes += utf16z(s);
    // Each string carries its own NUL and one more NUL ends the list, so an empty list is just 00
    // 00.
    appendUtf16(v.bytes, 0);
    return v;
}
Value dword(std::uint32_t value)
{
    Value v{4, {}};
    // Little-endian, so for example 0x10 gives 10 00 00 00.
    for (int i = 0; i < 4; ++i)
        v.bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return v;
}
Value binary(std::uint32_t type, const std::vector<int>& bytes)
{
    Value v{type, {}};
    for (int b : bytes)
        v.bytes += static_cast<char>(b);
    return v;
}

void applyAddReg(Registry& registry, const std::vector<std::string>& rawLines)
{
    std::vector<std::string> lines;
    std::string joined;
    for (const auto& raw : rawLines) {
        std::string line = trim(raw);
        // A trailing backslash glues the trimmed line to the next one, so "a,\" followed by "b"
        // becomes "a,b"; comments and blank lines are recognised only after joining.
        if (!line.empty() && line.back() == '\\') {
            line.pop_back();
            joined += line;
            continue;
        }
        lines.push_back(joined + line);
        joined.clear();
    }
    // A continuation with no line after it is an error rather than being dropped.
    if (!joined.empty())
        throw std::runtime_error("continuation at the end: " + joined);

    for (const auto& line : lines) {
        if (line.empty() || line.front() == ';')
            continue;
        const std::vector<Field> f = splitFields(line);
        if (f.size() < 4)
            throw std::runtime_error("fewer than four fields: " + line);
        // The key is the root field plus the subkey when there is one, so HKLM and SOFTWARE\Acme
        // make HKLM\SOFTWARE\Acme, and an empty subkey leaves just HKLM.
        const std::string key = f[0].text + (f[1].text.empty() ? "" : "\\" + f[1].text);
        const std::string name = f[2].text;
        const std::uint32_t flags = number(f[3].text);
        const auto slot = std::make_pair(key, name);
        // Flags are compared exactly: 0x10 alone only records the key, and 0x4 stores nullopt, so
        // a deleted value differs from one never touched.
        if (flags == 0x10) {
            registry.createdKeys.insert(key);
            continue;
        }
        if (flags == 0x4) {
            registry.values[slot] = std::nullopt;
            continue;
        }
        Value value;
        switch (flags) {
        case 0x00000000:
        case 0x00020000:
            // Plain and expandable text need exactly one quoted data field; an unquoted word or a
            // second field is refused.
            if (f.size() != 5 || !f[4].quoted)
                throw std::runtime_error("text value needs one quoted field: " + line);
            value = flags == 0 ? sz(f[4].text) : expandSz(f[4].text);
            break;
        case 0x00010000: {
            std::vector<std::string> strings;
            // Multi-string data takes every field after the flags, and with none the result is an
            // empty list.
            for (std::size_t i = 4; i < f.size(); ++i)
                strings.push_back(f[i].text);
            value = multiSz(strings);
            break;
        }
        case 0x00010001:
            if (f.size() != 5)
                throw std::runtime_error("DWORD value needs one number: " + line);
            value = dword(number(f[4].text));
            break;
        case 0x00000001:
            value = {3, hexBytes(f, 4)};
            break;
        case 0x00020001:
            value = {0, hexBytes(f, 4)};
            break;
        default:
            // Any other flags whose low half is 1 store hex bytes under the type in the high half,
            // so 0x00070001 gives type 7; any other low half throws.
            if ((flags & 0xFFFF) != 1)
                throw std::runtime_error("unknown flags: " + line);
            value = {flags >> 16, hexBytes(f, 4)};
        }
        registry.values[slot] = value;
    }
}

std::string describe(const Registry& registry)
{
    std::ostringstream out;
    // Values come out in map order, by key and then by name, with deletions marked; created keys
    // follow, and bytes print as lowercase hex pairs.
    for (const auto& [slot, value] : registry.values) {
        out << "[" << slot.first << "] \"" << slot.second << "\" = ";
        if (!value) {
            out << "(deleted)\n";
            continue;
        }
        out << "type " << value->type << ":";
        for (unsigned char c : value->bytes) {
            static const char* digits = "0123456789abcdef";
            out << ' ' << digits[c >> 4] << digits[c & 15];
        }
        out << "\n";
    }
    for (const auto& key : registry.createdKeys)
        out << "[" << key << "] (created)\n";
    return out.str();
}

} // namespace regtest
