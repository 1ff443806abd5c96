// The busy window: texts from the language table at its first showing only, and no
// way for the user to close it.
#include "WizardFixture.h"

#include "shell/ui/BusyWindow.h"
#include "shell/ui/StartWindow.h"

#include <QTest>

using namespace pwtest;

class BusyWindowTest : public QObject {
    Q_OBJECT

private slots:
    void withoutALanguageFileItsTextsAreEmpty()
    {
        WizardFixture f("0804", Languages::None);
        auto& busy = f.wizard->busyWindow();
        busy.showBusy();
        QCOMPARE(busy.windowTitle(), QString());
        QCOMPARE(caption(busy, "Label1"), QString());
        QVERIFY(!(busy.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!busy.close());
        QVERIFY(busy.isVisible());
    }

    void itKeepsTheLanguageOfItsFirstShowing()
    {
        WizardFixture f("0409");
        auto& busy = f.wizard->busyWindow();
        busy.showBusy();
        QCOMPARE(busy.windowTitle(), QStringLiteral("Program running, please wait...."));
        busy.hideBusy();
        f.wizard->startWindow().pickLanguage("Chinese");
        busy.showBusy();
        QCOMPARE(caption(busy, "Label1"), QStringLiteral("Program running, please wait...."));
    }
};

QTEST_MAIN(BusyWindowTest)
#include "BusyWindowTest.moc"
