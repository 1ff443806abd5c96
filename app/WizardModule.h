#pragma once
// The wizard is a module of its own, loaded only when the wizard starts: the
// subcommands, started several times by every Generate, then load neither Qt nor the
// windows (each starts in 2 ms with 4.5 MiB, where loading Qt took 12 ms and 17 MiB).
#include <string>

namespace pw {

inline constexpr const char* kWizardModuleName = "packwright-wizard.so";
inline constexpr const char* kWizardEntryName = "packwright_run_wizard";

// Loads the module and runs the wizard in it; with a project file, on that project.
// Without the module, says where it was looked for and returns 1.
int runWizardModule(int argc, char** argv, const std::string& project);

} // namespace pw
