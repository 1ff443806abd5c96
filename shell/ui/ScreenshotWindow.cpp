/*
 * When PACKWRIGHT_SHOW_WINDOW names one of the design's windows, opens that window through the
 * wizard. An unset or unknown name opens nothing.
 */
#include "shell/ui/ScreenshotWindow.h"

#include "infpack/ui/InfEditorWindow.h"
#include "shell/ui/BusyWindow.h"
#include "shell/ui/Wizard.h"

#include <QCheckBox>

#include <cstdlib>
#include <string>

namespace pw::ui {

void showWindowForScreenshot(Wizard& wizard)
{
    const char* name = std::getenv("PACKWRIGHT_SHOW_WINDOW");
    if (name == nullptr)
        return;
    const std::string window = name;
    if (window == "Form1" || window == "Form1-advanced" || window == "Form3") {
        wizard.openInfEditor();
        if (window == "Form1-advanced")
            wizard.infEditor().findChild<QCheckBox*>("Check1")->setChecked(true);
        if (window == "Form3")
            wizard.openShortcutEditor();
    } else if (window == "Form4") {
        wizard.openT13Editor();
    } else if (window == "Form2") {
        wizard.busyWindow().showBusy();
    }
}

} // namespace pw::ui
