#pragma once
// Where a shortcut goes, as the folder text the INF gives progman.groups. Desktop and
// Quick Launch are fixed shell folders (16409: all users' desktop; 16410: application
// data, under which Quick Launch lies); a Start-menu group is written as typed.
#include <string_view>

namespace pw {

enum class LinkPlace { Desktop, StartMenu, QuickLaunch };

inline constexpr std::string_view kDesktopLinkGroup = "%16409%";
inline constexpr std::string_view kQuickLaunchLinkGroup = "%16410%\\Microsoft\\Internet Explorer\\Quick Launch";

} // namespace pw
