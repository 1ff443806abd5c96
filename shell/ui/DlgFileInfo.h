#pragma once
// GetDlgFileInfo: splits the value of a multiple-selection open dialog into the folder
// and the chosen names. The value is either the full path of one file, or the folder
// followed by each name preceded by a NUL. The dialog leaves the chosen folder current,
// and the split is made against that folder.
#include "shell/UserText.h"

#include <string>
#include <string_view>
#include <vector>

namespace pw {

inline constexpr TextKey kDlgFileInfoErrorText{"file selection", "error", "GetDlgFileInfo函数执行错误！"};
inline constexpr TextKey kDlgFileInfoErrorTitle{"file selection", "error title", "自定义函数错误"};

struct DlgFileInfo {
    int count = 0;                  // number of names; 0 on error
    std::string path;               // the folder, always ending in the separator
    std::vector<std::string> files; // the names in selection order (no folder part)
    bool failed = false;            // the caller shows kDlgFileInfoErrorText, critical icon
};

// `separator` is '/' for native paths (the Windows form used '\').
DlgFileInfo getDlgFileInfo(std::string_view dialogValue, std::string_view currentFolder, char separator = '/');

} // namespace pw
