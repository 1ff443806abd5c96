// The one name the executable looks up in the wizard's module.
#include "app/wizard/WizardMain.h"

extern "C" __attribute__((visibility("default"))) int packwright_run_wizard(int argc, char** argv,
                                                                            const char* project)
{
    return pw::ui::runWizard(argc, argv, project != nullptr ? std::filesystem::path(project) : std::filesystem::path());
}
