/*
 * Turns makecab's Variable=Value settings into MakecabSettings and builds the cabinet's path from
 * them. Names and values are compared in lowercase; names other than the six handled are accepted
 * and ignored, and a bad value throws UserError naming `where`, the variable and the value as
 * typed. cabinetPath converts the two templates with nativePath after replacing every "*" with 1.
 */
#include "cabinet/MakecabSettings.h"

#include "cabinet/MakecabTexts.h"

#include "shell/AsciiText.h"
#include "shell/UserError.h"
#include "shell/WindowsPath.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace pw::cab {

namespace {


// The whole text must be decimal digits: from_chars stops at a sign, space or suffix ("12k"), so
// end falls short, and an overflowing number sets result_out_of_range; both give false.
bool parseNumber(std::string_view text, std::uint64_t& out)
{
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string replaceStars(std::string_view s)
{
    std::string out;
    for (char c : s) {
        if (c == '*')
            out += '1';
        else
            out += c;
    }
    return out;
}

} // namespace

std::filesystem::path nativePath(std::string_view windowsStyle)
{
    return std::filesystem::path(withNativeSeparators(windowsStyle));
}

void applySetting(MakecabSettings& settings, std::string_view name, std::string_view value, const std::string& where)
{
    const std::string key = asciiLower(name);
    const std::string v = asciiLower(value);
    // Messages quote name and value as given, not the lowercased copies used for comparing.
    auto bad = [&](const TextKey& expected) {
        throw UserError(say(text::kNotValid, {where, name, value, say(expected)}));
    };
    if (key == "compressiontype") {
        if (v == "lzx")
            settings.compressionType = Compression::Lzx;
        else if (v == "mszip")
            settings.compressionType = Compression::Mszip;
        else if (v == "none")
            settings.compressionType = Compression::None;
        else if (v == "quantum")
            throw UserError(say(text::kQuantum, {where}));
        else
            bad(text::kCompressionType);
    } else if (key == "compressionmemory") {
        std::uint64_t n = 0;
        // Only 15 to 21 pass: "21" is taken, "22", "14" and "0x15" are not.
        if (!parseNumber(v, n) || n < 15 || n > 21)
            bad(text::kCompressionMemory);
        settings.compressionMemory = static_cast<int>(n);
    } else if (key == "compress") {
        if (v == "on" || v == "yes" || v == "true" || v == "1")
            settings.compress = true;
        else if (v == "off" || v == "no" || v == "false" || v == "0")
            settings.compress = false;
        else
            bad(text::kCompress);
    } else if (key == "maxdisksize") {
        // Compared against the lowercased value, so "CDROM" or "1.44M" match; anything else must
        // be a plain byte count, with 0 meaning no limit.
        static const std::pair<const char*, std::uint64_t> named[] = {
            {"cdrom", 681984000}, {"2.88m", 2949120}, {"1.44m", 1457664}, {"1.25m", 1250304},
            {"1.2m", 1228800},    {"720k", 730112},   {"360k", 362496},
        };
        std::uint64_t n = 0;
        const auto it = std::find_if(std::begin(named), std::end(named), [&](const auto& p) { return v == p.first; });
        if (it != std::end(named))
            n = it->second;
        else if (!parseNumber(v, n))
            bad(text::kMaxDiskSizeForm);
        settings.maxDiskSize = n;
    } else if (key == "diskdirectorytemplate") {
        // An empty directory template is allowed and makes cabinetPath return the name alone.
        settings.diskDirectoryTemplate = std::string(value);
    } else if (key == "cabinetnametemplate") {
        // Unlike the directory, the name template must not be empty, as it names the cabinet file
        // itself.
        if (value.empty())
            bad(text::kNameTemplate);
        settings.cabinetNameTemplate = std::string(value);
    }
}

std::filesystem::path cabinetPath(const MakecabSettings& settings)
{
    const std::filesystem::path name = nativePath(replaceStars(settings.cabinetNameTemplate));
    // Without a directory template the name is used as it stands, so a relative name lands in the
    // current folder.
    if (settings.diskDirectoryTemplate.empty())
        return name;
    return nativePath(replaceStars(settings.diskDirectoryTemplate)) / name;
}

} // namespace pw::cab
