// The shipped Chinese language file repeats the captions the windows have built in, so
// that loading it changes no control. Where one entry serves controls with different
// built-in texts, it holds one of them. Window titles carry the version and need not
// match.
#include "WizardFixture.h"

#include "infpack/ui/InfEditorWindow.h"
#include "shell/ui/BusyWindow.h"
#include "shell/ui/StartWindow.h"
#include "shortcuts/ui/ShortcutEditorWindow.h"
#include "t13/ui/T13EditorWindow.h"

#include <QTest>

#include <set>

using namespace pwtest;

class ChineseCaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void theChineseFileRepeatsTheBuiltInCaptions()
    {
        WizardFixture builtIn("0804", Languages::None);
        WizardFixture chinese("0804", Languages::Shipped);
        QVERIFY(chinese.wizard->language().languageLoaded());
        auto& w = *builtIn.wizard;
        const pw::LanguageState& lang = chinese.wizard->language();
        const std::vector<std::pair<QWidget*, std::vector<pw::ControlCaption>>> windows = {
            {&w.startWindow(), lang.startWindowCaptions()},   {&w.infEditor(), lang.infEditorCaptions()},
            {&w.t13Editor(), lang.t13EditorCaptions()},       {&w.shortcutEditor(), lang.shortcutEditorCaptions()},
            {&w.busyWindow(), lang.busyWindowCaptions()},
        };
        struct Compared {
            QString where, builtInText;
            std::string fileText;
        };
        std::vector<Compared> all;
        std::set<std::string> matchedTexts; // an entry may serve controls of several windows
        for (const auto& [window, captions] : windows)
            for (const pw::ControlCaption& c : captions) {
                if (QString::fromStdString(c.control) == window->objectName()) {
                    // titles need not match (the version), but one that does is an entry's first use
                    if (window->windowTitle() == QString::fromStdString(c.text))
                        matchedTexts.insert(c.text);
                    continue;
                }
                all.push_back({window->objectName() + "." + QString::fromStdString(c.control),
                               caption(*window, c.control.c_str()), c.text});
                if (all.back().builtInText == QString::fromStdString(c.text))
                    matchedTexts.insert(c.text);
            }
        QStringList differing;
        for (const Compared& c : all)
            if (c.builtInText != QString::fromStdString(c.fileText) && matchedTexts.count(c.fileText) == 0)
                differing << c.where + ": built in \"" + c.builtInText + "\", the Chinese file \"" +
                                 QString::fromStdString(c.fileText) + "\"";
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join("\n")));
        const int compared = static_cast<int>(all.size());
        QVERIFY(compared > 50);
    }
};

QTEST_MAIN(ChineseCaptionsTest)
#include "ChineseCaptionsTest.moc"
