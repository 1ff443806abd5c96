#pragma once
// The texts of project files in the windows: the editors' project menu, the start
// window's recent projects and the questions before a project is lost or replaced.
#include "shell/UserText.h"

namespace pw::ui::projecttext {

inline constexpr TextKey kMenu{"project", "menu", "项目"};
inline constexpr TextKey kOpen{"project", "open", "打开项目..."};
inline constexpr TextKey kSave{"project", "save", "保存项目"};
inline constexpr TextKey kSaveAs{"project", "save as", "项目另存为..."};
inline constexpr TextKey kFilter{"project", "filter", "Packwright 项目 (*.pwproj)|*.pwproj|"};
inline constexpr TextKey kDiscardChanges{"project", "discard changes", "当前项目有未保存的修改。放弃这些修改吗？"};
inline constexpr TextKey kReplace{"project", "replace", "{1} 已经存在。要替换它吗？"};
inline constexpr TextKey kRecent{"project", "recent", "最近的项目"};

} // namespace pw::ui::projecttext
