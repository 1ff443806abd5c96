// The busy window: texts from the language table at every showing, the built-in ones
// without a language file, a title that fits, and no way for the user to close it.
#include "WizardFixture.h"

#include "shell/ui/BusyWindow.h"
#include "shell/ui/StartWindow.h"

#include <QFontMetrics>
#include <QTest>

using namespace pwtest;

class BusyWindowTest : public QObject {
    Q_OBJECT

private slots:
    void withoutALanguageFileItsTextsAreTheBuiltInOnes()
    {
        WizardFixture f("0804", Languages::None);
        auto& busy = f.wizard->busyWindow();
        busy.showBusy();
        QCOMPARE(busy.windowTitle(), QStringLiteral("程序运行请稍等...."));
        QCOMPARE(caption(busy, "Label1"), QStringLiteral("程序正在运行请稍等...."));
        QVERIFY(!(busy.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!busy.close());
        QVERIFY(busy.isVisible());
    }

    void itFollowsTheLanguagePickedSinceItsLastShowing()
    {
        WizardFixture f("0409");
        auto& busy = f.wizard->busyWindow();
        busy.showBusy();
        QCOMPARE(busy.windowTitle(), QStringLiteral("Program running, please wait...."));
        // the title bar has room for the whole caption beside its buttons
        QVERIFY(busy.width() > QFontMetrics(busy.font()).horizontalAdvance(busy.windowTitle()) + 60);
        busy.hideBusy();
        f.wizard->startWindow().pickLanguage("Chinese");
        busy.showBusy();
        QCOMPARE(caption(busy, "Label1"), QStringLiteral("程序运行请稍等....")); // one entry for both
    }
};

QTEST_MAIN(BusyWindowTest)
#include "BusyWindowTest.moc"
