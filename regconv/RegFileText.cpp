/*
 * Decodes a whole export held in memory. A UTF-16LE or UTF-8 byte-order mark, or a "REGEDIT4"
 * prefix, chooses the source encoding; otherwise UTF-8 is assumed. The text is converted to UTF-8
 * and split into lines, and the trimmed first line must be one of the two known headers, which
 * also sets the format.
 */
#include "regconv/RegFileText.h"

#include "shell/CodePage.h"
#include "shell/TextLines.h"
#include "shell/UserError.h"

namespace pw::reg {

namespace {

constexpr std::string_view kUtf16Bom = "\xFF\xFE";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kHeader4 = "REGEDIT4";
constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";

// Trims only spaces and tabs; an all-blank string gives an empty view.
std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

} // namespace

RegFileText decodeRegFile(std::string_view bytes, std::string_view what)
{
    std::string utf8;
    if (bytes.starts_with(kUtf16Bom)) {
        bytes.remove_prefix(kUtf16Bom.size());
        // Each UTF-16 unit is 2 bytes, so an odd count means the data is truncated.
        if (bytes.size() % 2 != 0)
            throw UserError(std::string(what) + " is cut off: a UTF-16 file has an odd number of bytes.");
        utf8 = convertText(bytes, "UTF-16LE", "UTF-8", what);
    } else if (bytes.starts_with(kUtf8Bom)) {
        // Converting UTF-8 to UTF-8 checks that the bytes are valid without changing them.
        utf8 = convertText(bytes.substr(kUtf8Bom.size()), "UTF-8", "UTF-8", what);
    } else if (bytes.starts_with(kHeader4)) {
        utf8 = ansiToUtf8(bytes, what);
    } else {
        utf8 = convertText(bytes, "UTF-8", "UTF-8", what);
    }

    RegFileText file;
    file.lines = splitTextLines(utf8);
    // An empty file has no first line, so the empty header fails the check below.
    const std::string_view header = file.lines.empty() ? std::string_view{} : trimmed(file.lines[0]);
    if (header == kHeader4)
        file.format = RegFormat::Regedit4;
    else if (header == kHeader5)
        file.format = RegFormat::Version5;
    else
        throw UserError(std::string(what) + ", line 1: not a registry export; the first line must be \"" +
                        std::string(kHeader5) + "\" or \"" + std::string(kHeader4) + "\".");
    return file;
}

} // namespace pw::reg
