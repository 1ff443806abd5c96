#pragma once
// The wizard as a program: Qt is started here and nowhere else.
#include <filesystem>

namespace pw::ui {

// With a project file, its editor opens on it (how the desktop entry opens projects).
int runWizard(int argc, char** argv, const std::filesystem::path& project = {});

} // namespace pw::ui
