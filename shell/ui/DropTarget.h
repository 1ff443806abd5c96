#pragma once
// Files and folders dragged in from a file manager. A control made a drop target takes
// every drag that carries links and hands the drop over as paths, in order; the window
// then applies the same checks as its Add, so a refused drop can say why. A link that
// is no file of this machine (a web address) comes as its text, which names no file.
#include "shell/UserText.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <vector>

class QMimeData;
class QWidget;

namespace pw::ui {

using DroppedPaths = std::function<void(const std::vector<std::filesystem::path>&)>;

// For a list, the drop lands on its viewport; either may be given.
void takeDroppedPaths(QWidget& control, DroppedPaths onDrop);

std::vector<std::filesystem::path> droppedPaths(const QMimeData& mime);

inline constexpr TextKey kDropFoldersOnly{"drop messages", "folders only",
                                          "这里只能拖入文件夹：“{1}”不是文件夹。"};
inline constexpr TextKey kDropFilesOnly{"drop messages", "files only", "这里只能拖入文件：“{1}”不是文件。"};
inline constexpr TextKey kDropFilesOrFolders{"drop messages", "files or folders",
                                             "这里只能拖入文件或文件夹：“{1}”两者都不是。"};
inline constexpr TextKey kDropOneRegistryFile{"drop messages", "one registry file",
                                              "这里只能拖入一个注册表文件 (.reg)。"};

} // namespace pw::ui
