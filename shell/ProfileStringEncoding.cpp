/*
 * Turns profile file bytes into UTF-8 text and cuts UTF-8 text to a byte budget measured in the
 * ANSI code page. The Converter class wraps one iconv descriptor. decodeProfileBytes picks the
 * source encoding from a byte-order mark, or else from ansiCodePage(), and converts leniently.
 * fitAnsiBytes walks the text one UTF-8 character at a time and asks the converter how many
 * code-page bytes each one takes.
 */
#include "shell/ProfileStringEncoding.h"

#include "shell/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace pw {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Owns one iconv descriptor from `from` to `to`; it cannot be copied, so the descriptor is closed
// exactly once.
class Converter {
public:
    Converter(const char* from, const char* to) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open signals failure with (iconv_t)-1, so the destructor and every caller check ok()
    // first.
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; every undecodable input byte becomes U+FFFD.
    std::string lenient(std::string_view input)
    {
        std::string out;
        char buffer[1024];
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        while (inLeft > 0) {
            char* dst = buffer;
            size_t outLeft = sizeof buffer;
            size_t r = iconv(cd_, &in, &inLeft, &dst, &outLeft);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            // A result other than -1 means all input was consumed, so the loop ends. E2BIG only
            // means the 1024-byte buffer filled, and the next pass continues with an empty buffer.
            if (r != static_cast<size_t>(-1) || errno == E2BIG)
                continue;
            out += kReplacement; // EILSEQ, or EINVAL for a sequence cut off at the end
            // Skip exactly one input byte, so a bad multi-byte sequence yields one replacement for
            // each byte it covers.
            ++in;
            --inLeft;
            // Reset the shift state so the skipped byte leaves nothing half-decoded behind.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

    // Bytes of one character in the target encoding, or 0 when it has none.
    size_t width(std::string_view character)
    {
        char buffer[16];
        char* in = const_cast<char*>(character.data());
        size_t inLeft = character.size();
        char* dst = buffer;
        size_t outLeft = sizeof buffer;
        // Reset before each character, so state left over from an earlier call cannot change this
        // character's width.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd_, &in, &inLeft, &dst, &outLeft);
        // A positive result counts non-reversible conversions, so a character the code page can
        // only approximate also gets width 0.
        if (r == static_cast<size_t>(-1) || r > 0)
            return 0;
        return sizeof buffer - outLeft;
    }

private:
    iconv_t cd_;
};

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

size_t utf8Length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // A continuation byte or an invalid lead byte counts as one byte, so the walk in fitAnsiBytes
    // always moves forward.
    return 1;
}

std::string decodeWith(std::string_view bytes, const char* from)
{
    Converter cd(from, "UTF-8");
    if (!cd.ok())
        return convertText(bytes, from, "UTF-8", "a profile file"); // reports the missing encoding
    return cd.lenient(bytes);
}

} // namespace

std::string decodeProfileBytes(std::string_view bytes)
{
    // The mark itself is removed before decoding, so it never reaches the text.
    if (startsWith(bytes, "\xEF\xBB\xBF"))
        return decodeWith(bytes.substr(3), "UTF-8");
    if (startsWith(bytes, "\xFF\xFE"))
        return decodeWith(bytes.substr(2), "UTF-16LE");
    if (startsWith(bytes, "\xFE\xFF"))
        return decodeWith(bytes.substr(2), "UTF-16BE");
    const std::string cp = ansiCodePage();
    return decodeWith(bytes, cp.c_str());
}

std::string fitAnsiBytes(std::string_view utf8, std::size_t maxBytes)
{
    const std::string cp = ansiCodePage();
    Converter cd("UTF-8", cp.c_str());
    size_t used = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        // Clamp to what remains, so a sequence cut off at the end is measured only over the bytes
        // that exist.
        size_t len = std::min(utf8Length(static_cast<unsigned char>(utf8[pos])), utf8.size() - pos);
        // Without a working converter, the UTF-8 length stands in for the code-page width.
        size_t w = cd.ok() ? cd.width(utf8.substr(pos, len)) : len;
        if (w == 0)
            w = 1;
        // For example, with maxBytes 254, 253 bytes used and a 2-byte character next, the loop
        // stops and the character is dropped whole.
        if (used + w > maxBytes)
            break;
        used += w;
        pos += len;
    }
    return std::string(utf8.substr(0, pos));
}

} // namespace pw
