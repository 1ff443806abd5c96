/*
 * Opens one named wizard window at start for a screenshot. showWindowForScreenshot reads
 * PACKWRIGHT_SHOW_WINDOW and first offers the name to showBoxForScreenshot; only if that declines
 * does openWindow map it to a window. The window may be made to fill the screen, and with
 * PACKWRIGHT_SCREENSHOT set it is grabbed after a second and the program ends.
 */
#include "app/wizard/ScreenshotWindow.h"

#include "app/wizard/ScreenshotBox.h"

#include "infpack/ui/InfEditorWindow.h"
#include "shell/ui/BusyWindow.h"
#include "shell/ui/StartWindow.h"
#include "shortcuts/ui/ShortcutEditorWindow.h"
#include "t13/ui/T13EditorWindow.h"
#include "app/wizard/Wizard.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <string>

namespace pw::ui {

namespace {

QWidget* openWindow(Wizard& wizard, const std::string& window)
{
    // Form3 goes through the INF editor first, since openShortcutEditor centres the shortcut
    // editor on the INF editor and hides it.
    if (window == "Form1" || window == "Form1-advanced" || window == "Form3") {
        wizard.openInfEditor();
        if (window == "Form1-advanced")
                wizard.infEditor().findChild<QCheckBox*>("Check1")->setChecked(true);
        if (window != "Form3")
            return &wizard.infEditor();
        wizard.openShortcutEditor();
        return &wizard.shortcutEditor();
    }
    if (window == "Form4") {
        wizard.openT13Editor();
        return &wizard.t13Editor();
    }
    if (window == "Form2" || window == "Form2-running") {
        wizard.busyWindow().showBusy();
        if (window == "Form2-running") {
            // a pack halfway through its inner cabinet, as a run reports it
            ProgressSnapshot progress;
            progress.step = RunStep::InnerCabinet;
            progress.fraction = 0.47;
            progress.stepDone = 41u << 20;
            progress.stepTotal = 96u << 20;
            progress.file = "MyApp_bin_plugins_imageformats_qjpeg.dll";
            progress.elapsed = std::chrono::seconds(38);
            progress.remaining = std::chrono::seconds(43);
            wizard.busyWindow().showProgress(progress);
        }
        return &wizard.busyWindow();
    }
    // Any other name, Formman included, gives the start window that runWizard has already shown.
    return &wizard.startWindow();
}

} // namespace

void showWindowForScreenshot(Wizard& wizard)
{
    const char* name = std::getenv("PACKWRIGHT_SHOW_WINDOW");
    if (name == nullptr || showBoxForScreenshot(wizard, name))
        return;
    QWidget* shown = openWindow(wizard, name);
    // Only the exact value "maximised" changes the size; any other value leaves the window as
    // opened.
    if (const char* size = std::getenv("PACKWRIGHT_SCREENSHOT_SIZE"); size != nullptr && std::string(size) == "maximised") {
        shown->showMaximized();
        // without a window manager nobody else makes it fill the screen
        if (shown->screen() != nullptr)
            shown->setGeometry(shown->screen()->availableGeometry());
    }
    const char* picture = std::getenv("PACKWRIGHT_SCREENSHOT");
    if (picture == nullptr)
        return;
    const QString file = QString::fromLocal8Bit(picture);
    // Parented to shown, so the grab is dropped if that widget is destroyed first; the 1000 ms
    // gives the event loop a second with the window before it is grabbed.
    QTimer::singleShot(1000, shown, [shown, file] {
        shown->grab().save(file);
        QCoreApplication::exit(0);
    });
}

} // namespace pw::ui
