// The keyboard alone: Tab reaches every control that acts in every window (a group of
// option buttons at its chosen one); Esc leaves the shortcut editor the way Back does.
#include "WizardFixture.h"

#include "infpack/ui/InfEditorWindow.h"
#include "shell/ui/StartWindow.h"
#include "shortcuts/ui/ShortcutEditorWindow.h"
#include "t13/ui/T13EditorWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

using namespace pwtest;

// Each slot runs on a fresh fixture; cleanup fails it if any dialog appeared that had no answer
// queued.
class KeyboardTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WizardFixture> f;

    // Every shown, enabled control of these kinds that Tab never lands on.
    static QStringList unreachedByTab(QWidget& window)
    {
        // Activation makes the window's focus widget the one that receives the Tab keys.
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QSet<QWidget*> reached;
        QWidget* first = nullptr;
        // Tabs until focus comes back to the first widget reached, meaning the chain has closed,
        // or until nothing has focus. The 200 steps bound a chain that never cycles back.
        for (int step = 0; step < 200; ++step) {
            // Before anything has focus, the first Tab goes to the window itself.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (now == nullptr)
                break;
            if (now == first)
                break;
            if (first == nullptr)
                first = now;
            reached.insert(now);
        }
        QStringList missed;
        for (QWidget* control : window.findChildren<QWidget*>()) {
            // Only buttons, line edits, item views and combo boxes count as acting controls.
            const bool acts = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                              qobject_cast<QAbstractItemView*>(control) || qobject_cast<QComboBox*>(control);
            // Controls hidden in this window, disabled, unnamed or named with "qt_" are left out,
            // as are the ones Tab reached.
            if (!acts || !control->isVisibleTo(&window) || !control->isEnabled() || control->objectName().isEmpty() ||
                control->objectName().startsWith(QStringLiteral("qt_")) || reached.contains(control))
                continue;
            // Tab enters a group of option buttons at its chosen one; the arrow keys choose
            if (qobject_cast<QRadioButton*>(control) != nullptr) {
                // A radio button is not missed when any radio button directly under the same
                // parent was reached.
                bool groupReached = false;
                for (QRadioButton* sibling :
                     control->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                    groupReached = groupReached || reached.contains(sibling);
                if (groupReached)
                    continue;
            }
            missed << control->objectName();
        }
        return missed;
    }

    static void expectAllReached(QWidget& window)
    {
        const QStringList missed = unreachedByTab(window);
        QVERIFY2(missed.isEmpty(), qPrintable(window.objectName() + QStringLiteral(": Tab misses ") +
                                              missed.join(QStringLiteral(", "))));
    }

private slots:
    void init() { f = std::make_unique<WizardFixture>(); }
    void cleanup()
    {
        QCOMPARE(f->dialogs.unexpected, 0);
        f.reset();
    }

    void tabReachesEveryControlThatActs()
    {
        auto& start = f->wizard->startWindow();
        start.show();
        expectAllReached(start);

        f->wizard->openInfEditor();
        auto& inf = f->wizard->infEditor();
        // Check1 is set first so the advanced part is shown and its controls are part of the Tab
        // check.
        control<QCheckBox>(inf, "Check1").setChecked(true);
        expectAllReached(inf);

        f->wizard->openShortcutEditor();
        expectAllReached(f->wizard->shortcutEditor());

        // The T13 editor is reached by going back to the inf editor and then to the start window.
        f->wizard->returnToInfEditor();
        f->wizard->returnToStart(inf);
        f->wizard->openT13Editor();
        expectAllReached(f->wizard->t13Editor());
    }

    void escapeLeavesTheShortcutEditorLikeBack()
    {
        f->wizard->openInfEditor();
        f->wizard->openShortcutEditor();
        auto& editor = f->wizard->shortcutEditor();
        // Esc hides the shortcut editor and shows the inf editor again, and, like Back, does not
        // end the program.
        QTest::keyClick(&editor, Qt::Key_Escape);
        QVERIFY(editor.isHidden());
        QVERIFY(f->wizard->infEditor().isVisible());
        QCOMPARE(f->endProgramCalls, 0);
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
