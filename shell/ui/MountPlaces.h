#pragma once
// The places the folder picker offers in place of Windows drive letters: the file-system
// root, the home folder and the mounted volumes a user keeps files on. Volumes come
// from /proc/mounts; the kernel's own file systems (proc, sysfs, cgroup, tmpfs ...) are
// left out, as are mounts that repeat a place already listed.
#include <string>
#include <string_view>
#include <vector>

namespace pw::ui {

// Mount points of user volumes in /proc/mounts text, in file order, with the octal
// escapes (\040 for a blank) undone.
std::vector<std::string> userVolumeMountPoints(std::string_view procMountsText);

// "/", then the home folder (when given and not "/"), then the volumes, each once.
std::vector<std::string> folderPickerPlaces(std::string_view home, const std::vector<std::string>& volumes);

// The place a folder lies in: the longest place that is the folder or one of its
// ancestors ("/" at least).
std::string placeOfFolder(std::string_view folder, const std::vector<std::string>& places);

} // namespace pw::ui
