/*
 * Runs the wizard as a Qt program: it makes the application, sets its font, and builds the process
 * runner, the dialogs and the settings path into a WizardSetup. A Wizard is built on that setup,
 * its start window shown, and the project, if given, opened. The runner, the dialogs and the
 * wizard are locals that outlive app.exec(), since the setup holds raw pointers to them.
 */
#include "app/wizard/WizardMain.h"

#include "shell/ProcessCommandRunner.h"
#include "shell/ProgramFolder.h"
#include "shell/SystemLanguage.h"
#include "shell/ui/QtDialogs.h"
#include "app/wizard/ScreenshotWindow.h"
#include "shell/ui/StartWindow.h"
#include "app/wizard/Wizard.h"

#include <QApplication>
#include <QFont>
#include <QStandardPaths>

namespace pw::ui {

int runWizard(int argc, char** argv, const std::filesystem::path& project)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Packwright"));
    // Windows are hidden, not closed, between steps; the program ends only when asked.
    QApplication::setQuitOnLastWindowClosed(false);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    QApplication::setFont(font);

    const std::filesystem::path folder = programFolder();
    // The runner is given a callback that runs pending Qt events.
    ProcessCommandRunner runner(folder, [] { QCoreApplication::processEvents(); });
    QtDialogs dialogs;
    WizardSetup setup;
    setup.programFolder = folder;
    // An undetectable system language becomes an empty id.
    setup.systemLanguageId = systemLanguageId().value_or("");
    setup.dialogs = &dialogs;
    setup.runner = &runner;
    setup.endProgram = [] { QCoreApplication::exit(0); };
    // The recent projects go to packwright/packwright.conf under the user's generic configuration
    // folder.
    setup.settingsFile = (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                          QStringLiteral("/packwright/packwright.conf"))
                             .toStdString();
    Wizard wizard(std::move(setup));
    wizard.startWindow().show();
    // a refused project leaves the start window up, its message on it
    if (!project.empty())
        wizard.openProject(project, wizard.startWindow());
    // Called last, so a screenshot window opens over whatever the project left shown.
    showWindowForScreenshot(wizard);
    return app.exec();
}

} // namespace pw::ui
