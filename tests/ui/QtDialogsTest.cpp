// The message boxes as the user meets them (shell/ui/QtDialogs): which buttons a box has
// and what pressing each answers, the caption of a box without one, the icon, the owner,
// and a box wide enough for its title however short its text.
#include "shell/ui/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

using pw::MessageIcon;

namespace {

// What a box looked like while it was up.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* owner = nullptr;
    QStringList buttons;
};

SeenBox seeBox(QMessageBox& box)
{
    SeenBox seen{box.windowTitle(), box.text(), box.icon(), box.parentWidget(), {}};
    for (QAbstractButton* button : box.buttons())
        seen.buttons << button->text();
    return seen;
}

QAbstractButton* buttonOfRole(QMessageBox& box, QMessageBox::ButtonRole role)
{
    for (QAbstractButton* button : box.buttons())
        if (box.buttonRole(button) == role)
            return button;
    qFatal("the box has no button of that role");
}

} // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void theOfferIsAButtonBesideOkAndAnswersTrueOnlyWhenPressed_data()
    {
        QTest::addColumn<int>("pressed"); // a QMessageBox::ButtonRole, or -1 for Escape
        QTest::addColumn<bool>("answer");
        QTest::newRow("the offer") << int(QMessageBox::ActionRole) << true;
        QTest::newRow("OK") << int(QMessageBox::AcceptRole) << false;
        QTest::newRow("Escape") << -1 << false;
    }
    void theOfferIsAButtonBesideOkAndAnswersTrueOnlyWhenPressed()
    {
        QFETCH(int, pressed);
        QFETCH(bool, answer);
        QWidget editor;
        editor.show();
        pw::ui::QtDialogs dialogs;
        auto seen = std::make_shared<SeenBox>();
        QTimer::singleShot(0, [&, seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            *seen = seeBox(*box);
            if (pressed < 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                buttonOfRole(*box, QMessageBox::ButtonRole(pressed))->click();
        });
        bool stuck = false; // a box the key did not close is closed here, and the test fails
        QTimer::singleShot(3000, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                stuck = true;
                box->done(0);
            }
        });
        const bool got = dialogs.messageOffering(&editor, "Made.\nSaved as /out/a.cab", "Package made",
                                                 MessageIcon::None, "Open folder");
        QVERIFY(!stuck);
        QCOMPARE(got, answer);
        QCOMPARE(seen->owner, &editor);
        QCOMPARE(seen->title, QStringLiteral("Package made"));
        QCOMPARE(seen->text, QStringLiteral("Made.\nSaved as /out/a.cab"));
        QCOMPARE(seen->icon, QMessageBox::NoIcon);
        QCOMPARE(seen->buttons.size(), 2);
        QVERIFY(seen->buttons.contains(QStringLiteral("Open folder")));
    }

    void aBoxWithoutCaptionCarriesTheProgramsNameAndItsIcon()
    {
        QWidget editor;
        editor.show();
        pw::ui::QtDialogs dialogs;
        auto seen = std::make_shared<SeenBox>();
        QTimer::singleShot(0, [seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            *seen = seeBox(*box);
            box->defaultButton()->click();
        });
        dialogs.message(&editor, "The folder /x could not be opened.", {}, MessageIcon::Critical);
        QCOMPARE(seen->title, QStringLiteral("Packwright"));
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(seen->owner, &editor);
    }

    // A one-word text would make a box narrower than its long title ("Pa... ht").
    void aShortTextLeavesRoomForTheTitle()
    {
        QWidget editor;
        editor.show();
        pw::ui::QtDialogs dialogs;
        const QString title = QStringLiteral("NLITE Packwright V3.0--INF add-on pack generation");
        int width = 0;
        int titleWidth = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            box->adjustSize();
            width = box->width();
            titleWidth = box->fontMetrics().horizontalAdvance(title);
            box->defaultButton()->click();
        });
        dialogs.message(&editor, "Done.", title, MessageIcon::None);
        // the title bar's buttons take about 100 px beside the title
        QVERIFY2(width >= titleWidth + 100, qPrintable(QStringLiteral("%1 for a title of %2").arg(width).arg(titleWidth)));
    }
};

QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
