/*
 * Turns an archive entry name into a relative path joined by backslashes, or throws DecodeError
 * quoting the name and the reason. Either slash splits parts. Each part is checked as it ends, so
 * the first offending part or character decides the message.
 */
#include "sfx/core/EntryPath.h"

#include "sfx/core/DecodeError.h"
#include "sfx/core/TextCodec.h"

#include <vector>

namespace pw::sfx {

namespace {

// Only ASCII letters are raised to upper case. Other characters compare as they are.
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

bool isDeviceName(const std::u16string& part)
{
    // Windows treats "NUL.txt" like "NUL": only the part before the first dot counts.
    std::u16string stem;
    for (char16_t c : part) {
        if (c == u'.')
            break;
        stem += upper(c);
    }
    // Trailing blanks are trimmed as well, so "CON .txt" counts as CON.
    while (!stem.empty() && stem.back() == u' ')
        stem.pop_back();
    static const char16_t* const fixed[] = {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$", u"CLOCK$"};
    for (const char16_t* name : fixed)
        if (stem == name)
            return true;
    // Matches COM0 to COM9 and LPT0 to LPT9.
    return stem.size() == 4 && (stem.compare(0, 3, u"COM") == 0 || stem.compare(0, 3, u"LPT") == 0) &&
           stem[3] >= u'0' && stem[3] <= u'9';
}

DecodeError refused(const std::u16string& name, const char* why)
{
    return DecodeError("the archive holds the name \"" + utf16ToUtf8(name) + "\", which is refused: " + why);
}

} // namespace

std::u16string safeEntryPath(const std::u16string& name)
{
    if (name.empty())
        throw DecodeError("the archive holds an entry without a name");
    if (name[0] == u'/' || name[0] == u'\\')
        throw refused(name, "it is an absolute path");
    std::u16string out;
    std::u16string part;
    // A trailing or doubled slash leaves an empty part, which is refused.
    const auto finishPart = [&]() {
        if (part.empty())
            throw refused(name, "it has an empty path part");
        if (part == u"." || part == u"..")
            throw refused(name, "it climbs out of the folder");
        if (part.back() == u'.' || part.back() == u' ')
            throw refused(name, "a path part ends in a dot or a blank");
        if (isDeviceName(part))
            throw refused(name, "it names a device");
        if (!out.empty())
            out += u'\\';
        out += part;
        part.clear();
    };
    for (char16_t c : name) {
        if (c == u'/' || c == u'\\') {
            finishPart();
            continue;
        }
        if (c == u':')
            throw refused(name, "it holds a drive or stream colon");
        if (c < 0x20 || c == u'<' || c == u'>' || c == u'"' || c == u'|' || c == u'?' || c == u'*')
            throw refused(name, "it holds a character Windows forbids in names");
        part += c;
    }
    finishPart();
    return out;
}

} // namespace pw::sfx
