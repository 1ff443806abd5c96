/*
 * Turns /proc/mounts text into the folder picker's list of places and finds which of those places
 * a folder lies in. userVolumeMountPoints keeps the mount point of each line whose type is a user
 * file system. folderPickerPlaces puts "/" and the home folder before those points, dropping
 * trailing slashes and repeats. placeOfFolder then picks the longest listed place that contains a
 * given folder.
 */
#include "shell/ui/MountPlaces.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace pw::ui {

namespace {

// File systems that hold users' files: disks, removable media and network shares.
constexpr std::array<std::string_view, 19> kVolumeTypes = {
    "ext2", "ext3", "ext4", "xfs",  "btrfs", "jfs",  "reiserfs", "f2fs", "vfat", "msdos",
    "exfat", "ntfs", "ntfs3", "fuseblk", "iso9660", "udf", "nfs", "nfs4", "cifs"};

std::string unescapeMountField(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // An escape is a backslash followed by exactly three octal digits; "\040" gives 0·64 + 4·8
        // + 0 = 32, a blank. A backslash without three octal digits after it is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
                out += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool isVolumeType(std::string_view type)
{
    return std::find(kVolumeTypes.begin(), kVolumeTypes.end(), type) != kVolumeTypes.end() || type == "smb3";
}

bool isInside(std::string_view folder, std::string_view place)
{
    // The root contains every absolute path. The general test below would require a '/' right
    // after the leading "/" and so would fail for it.
    if (place == "/")
        return !folder.empty() && folder.front() == '/';
    // The character after the place must end a path component: "/media/usb" contains
    // "/media/usb/a" but not "/media/usb2".
    return folder.substr(0, place.size()) == place && (folder.size() == place.size() || folder[place.size()] == '/');
}

} // namespace

std::vector<std::string> userVolumeMountPoints(std::string_view procMountsText)
{
    std::vector<std::string> points;
    std::istringstream lines{std::string(procMountsText)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        // Fields are split on whitespace, which works because the kernel writes blanks in paths as
        // octal escapes. A line with fewer than three fields is skipped.
        if (!(fields >> device >> mountPoint >> type))
            continue;
        if (isVolumeType(type))
            points.push_back(unescapeMountField(mountPoint));
    }
    return points;
}

std::vector<std::string> folderPickerPlaces(std::string_view home, const std::vector<std::string>& volumes)
{
    std::vector<std::string> places{"/"};
    auto addOnce = [&places](std::string place) {
        // Trailing slashes are dropped so that "/home/a/" and "/home/a" count as one place; "/"
        // itself keeps its slash. An empty home adds nothing, and a home of "/" repeats the root
        // and is skipped.
        while (place.size() > 1 && place.back() == '/')
            place.pop_back();
        if (!place.empty() && std::find(places.begin(), places.end(), place) == places.end())
            places.push_back(std::move(place));
    };
    addOnce(std::string(home));
    for (const std::string& volume : volumes)
        addOnce(volume);
    return places;
}

std::string placeOfFolder(std::string_view folder, const std::vector<std::string>& places)
{
    // Starting from "/" makes the root the answer when nothing longer matches, even if places
    // lacks "/".
    std::string best = "/";
    for (const std::string& place : places) {
        if (isInside(folder, place) && place.size() > best.size())
            best = place;
    }
    return best;
}

} // namespace pw::ui
