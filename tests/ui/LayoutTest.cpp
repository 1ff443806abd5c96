// Every window opens at its designed size and can grow: resized larger and back to its
// minimum, no control overlaps another or leaves its parent, and the lists take the room.
#include "LayoutChecks.h"
#include "WizardFixture.h"

#include "infpack/ui/InfEditorWindow.h"
#include "shell/ui/EditorProjectFile.h"
#include "shell/ui/StartWindow.h"
#include "shortcuts/ui/ShortcutEditorWindow.h"
#include "t13/ui/T13EditorWindow.h"

#include <QCheckBox>
#include <QTest>
#include <QTreeView>

using namespace pwtest;

class LayoutTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WizardFixture> f;

    // Overlaps found at the design size are handed in, so only new overlaps and controls outside
    // their parent count as faults; the message names the size checked.
    static void expectFits(const QWidget& window, const Overlaps& atDesign)
    {
        const QStringList faults = layoutFaults(window, atDesign);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("at %1x%2: ").arg(window.width()).arg(window.height()) +
                                              faults.join(QStringLiteral("; "))));
    }

    // Grows the window in steps up to a full HD screen and back, checking each size and
    // that the named controls take the room.
    void checkGrowing(QWidget& window, QSize designed, const QStringList& growing)
    {
        // The window must open at its designed size, refuse to shrink below it and allow at least
        // 1920x1080.
        QCOMPARE(window.size(), designed);
        QCOMPARE(window.minimumSize(), designed);
        QVERIFY(window.maximumWidth() >= 1920 && window.maximumHeight() >= 1080);
        // Measured once at the design size; every later size is judged against these pairs.
        Overlaps atDesign;
        collectOverlaps(window, atDesign);
        expectFits(window, atDesign);

        std::map<QString, QSize> small;
        for (const QString& name : growing)
            small[name] = control<QWidget>(window, qPrintable(name)).size();
        // Sizes tried: one pixel larger both ways, wider only, taller only, full HD, then back
        // down to 1280x800. Each must be taken exactly.
        for (const QSize size : {designed + QSize(1, 1), designed + QSize(300, 0), designed + QSize(0, 250),
                                 QSize(1920, 1080), QSize(1280, 800)}) {
            resizeTo(window, size);
            QCOMPARE(window.size(), size);
            expectFits(window, atDesign);
        }
        resizeTo(window, QSize(1920, 1080));
        for (const QString& name : growing) {
            const QSize big = control<QWidget>(window, qPrintable(name)).size();
            const QSize was = small[name];
            // At 1920x1080 each named control must be no narrower, strictly taller and at least
            // twice its designed area.
            QVERIFY2(big.width() >= was.width() && big.height() > was.height() &&
                         big.width() * big.height() >= 2 * was.width() * was.height(),
                     qPrintable(name + QStringLiteral(" did not take the room")));
        }
        // A 10x10 request is held at the minimum, which must equal the designed size.
        resizeTo(window, QSize(10, 10)); // the minimum holds
        QCOMPARE(window.size(), designed);
        expectFits(window, atDesign);
    }

private slots:
    void init()
    {
        f = std::make_unique<WizardFixture>();
    }
    void cleanup()
    {
        QCOMPARE(f->dialogs.unexpected, 0);
        f.reset();
    }

    void startWindow()
    {
        auto& window = f->wizard->startWindow();
        window.show();
        // The designed height is 332 plus 113 for the recent projects below.
        checkGrowing(window, {400, 332 + 113}, {"Label2"}); // the recent projects lie below the design
    }

    void infEditor()
    {
        f->wizard->openInfEditor();
        auto& window = f->wizard->infEditor();
        // the project menu lies above the design
        const QSize designed(649, pw::ui::InfEditorWindow::clientHeightPixels(false) + window.projectFile().menuHeight());
        checkGrowing(window, designed, {"Dir1", "List7", "List1"});
    }

    void infEditorWithItsAdvancedPart()
    {
        f->wizard->openInfEditor();
        auto& window = f->wizard->infEditor();
        resizeTo(window, {900, 600});
        control<QCheckBox>(window, "Check1").click();
        // the room given stays, the advanced part comes below it
        QCOMPARE(window.size(), QSize(900, 600 + pw::ui::InfEditorWindow::clientHeightPixels(true) -
                                               pw::ui::InfEditorWindow::clientHeightPixels(false)));
        QVERIFY(control<QWidget>(window, "Frame15").isVisible());
        control<QCheckBox>(window, "Check1").click();
        QCOMPARE(window.size(), QSize(900, 600));
        QVERIFY(control<QWidget>(window, "Frame15").isHidden());

        // Shrinking to 10x10 settles on the smaller design first, so checking Check1 afterwards
        // lands exactly on the advanced designed size.
        resizeTo(window, {10, 10});
        control<QCheckBox>(window, "Check1").click();
        const QSize designed(649, pw::ui::InfEditorWindow::clientHeightPixels(true) + window.projectFile().menuHeight());
        checkGrowing(window, designed, {"Dir1", "List7", "List14", "List18"});
    }

    void shortcutEditor()
    {
        f->wizard->openInfEditor();
        f->wizard->openShortcutEditor();
        // The shortcut editor's size is fixed at 640x392 with no menu height added.
        checkGrowing(f->wizard->shortcutEditor(), {640, 392}, {"List1"});
    }

    void t13Editor()
    {
        f->wizard->openT13Editor();
        checkGrowing(f->wizard->t13Editor(), {560, 360 + f->wizard->t13Editor().projectFile().menuHeight()},
                     {"List1", "List2"});
    }
};

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
