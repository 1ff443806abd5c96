// The busy window: texts from the language table at every showing, the built-in ones
// without a language file, a title that fits, the run's progress, and no way to close
// it but a confirmed cancel.
#include "WizardFixture.h"

#include "shell/RunCancellation.h"
#include "shell/ui/BusyWindow.h"
#include "shell/ui/StartWindow.h"

#include <QFontMetrics>
#include <QProgressBar>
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
        QCOMPARE(caption(busy, "Command1"), QStringLiteral("取消"));
    }

    // The close box, Esc and Cancel only ask; answered No, the run goes on.
    void closingAsksAndNoKeepsItRunning()
    {
        WizardFixture f("0409");
        auto& busy = f.wizard->busyWindow();
        busy.showBusy();
        pw::beginCancellableRun();
        QVERIFY(busy.windowFlags() & Qt::WindowCloseButtonHint);
        f.dialogs.yesNoAnswers = {false, false, false};
        QVERIFY(!busy.close());
        QTest::keyClick(&busy, Qt::Key_Escape);
        click(busy, "Command1");
        QCOMPARE(f.dialogs.shown.size(), std::size_t(3));
        for (const auto& shown : f.dialogs.shown) {
            QCOMPARE(shown.kind, QStringLiteral("yesNo"));
            QCOMPARE(shown.text, QStringLiteral("Stop the run? Everything it has made so far is removed."));
        }
        QVERIFY(busy.isVisible());
        QVERIFY(!pw::runIsCancelled());

        f.dialogs.yesNoAnswers = {true};
        QTest::keyClick(&busy, Qt::Key_Escape);
        QVERIFY(pw::runIsCancelled());
        QVERIFY(!control<QWidget>(busy, "Command1").isEnabled());
        // once cancelled there is nothing more to ask
        QVERIFY(!busy.close());
        QCOMPARE(f.dialogs.unexpected, 0);
        QCOMPARE(f.dialogs.shown.size(), std::size_t(4));
        busy.hideBusy();
        pw::beginCancellableRun();
    }

    void itShowsWhereTheRunStands()
    {
        WizardFixture f("0409");
        auto& busy = f.wizard->busyWindow();
        busy.showBusy();
        pw::ProgressSnapshot progress;
        progress.step = pw::RunStep::InnerCabinet;
        progress.fraction = 0.426;
        progress.file = "MyApp_bin_x.dll";
        progress.elapsed = std::chrono::seconds(75);
        progress.remaining = std::chrono::seconds(101);
        busy.showProgress(progress);
        QCOMPARE(control<QProgressBar>(busy, "ProgressBar1").value(), 426);
        QCOMPARE(caption(busy, "Label2"), QStringLiteral("Making the inner cabinet  42%"));
        QCOMPARE(caption(busy, "Label3"), QStringLiteral("MyApp_bin_x.dll"));
        QCOMPARE(caption(busy, "Label4"), QStringLiteral("Elapsed 1:15    Left 1:41"));
        // shown again for the next run, it starts from nothing
        busy.hideBusy();
        busy.showBusy();
        QCOMPARE(control<QProgressBar>(busy, "ProgressBar1").value(), 0);
        QCOMPARE(caption(busy, "Label3"), QString());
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
