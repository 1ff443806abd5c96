/*
 * Case folding and ordering for UTF-8 names. foldCase decodes each UTF-8 sequence, lowers the code
 * point with the wchar_t ctype facet of a locale, and encodes it again; bytes that do not decode
 * are kept as they are. caseInsensitiveLess compares the folded forms and falls back to byte
 * order, so names that differ only in case still get a strict, repeatable order.
 */
#include "infgen/CaseInsensitiveNames.h"

#include <locale>

namespace pw {

namespace {

const std::ctype<wchar_t>& wideCtype()
{
    // The locale is built once, on first use; when C.UTF-8 cannot be created, the classic locale
    // is used instead.
    static const std::locale locale = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return std::use_facet<std::ctype<wchar_t>>(locale);
}

// Decodes one UTF-8 sequence at `i`; false (and nothing consumed) for a malformed one.
bool decodeUtf8(std::string_view s, std::size_t& i, char32_t& out)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        out = lead;
        ++i;
        return true;
    }
    // The lead byte fixes the length: 110xxxxx means 2 bytes, 1110xxxx 3 and 11110xxx 4; a lone
    // continuation byte or anything higher is rejected.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return false;
    }
    if (i + length > s.size())
        return false;
    // Every continuation byte must match 10xxxxxx; for C3 A9, the value is (0x03 << 6) | 0x29 =
    // 0xE9.
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return false;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    out = value;
    i += length;
    return true;
}

// Performs the reverse of decodeUtf8: 0xE9 is below 0x800, so it is written as the two bytes C3
// A9.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string foldCase(std::string_view utf8)
{
    const auto& ctype = wideCtype();
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        char32_t c = 0;
        // A byte that does not decode is copied on its own, and decoding resumes at the next byte.
        if (!decodeUtf8(utf8, i, c)) {
            out += utf8[start]; // not UTF-8: keep the byte as it is
            i = start + 1;
            continue;
        }
        appendUtf8(out, static_cast<char32_t>(ctype.tolower(static_cast<wchar_t>(c))));
    }
    return out;
}

bool caseInsensitiveLess(std::string_view a, std::string_view b)
{
    const std::string fa = foldCase(a);
    const std::string fb = foldCase(b);
    if (fa != fb)
        return fa < fb;
    // When the folded forms are equal, raw bytes decide: "A" sorts before "a" because 0x41 < 0x61.
    return a < b;
}

} // namespace pw
