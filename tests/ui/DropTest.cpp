// Files and folders dragged in from a file manager, as synthesised drag events: each
// target takes what its Add takes, with the same checks, and a refused drop says why.
#include "WizardFixture.h"

#include "infpack/ui/InfEditorWindow.h"
#include "t13/ui/T13EditorWindow.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

using namespace pwtest;
namespace fs = std::filesystem;

namespace {

// List widgets are scroll areas, and their drag events arrive at the viewport, not at the widget,
// so the events go there; other controls take them directly.
QWidget& dropSite(QWidget& control)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&control))
        return *area->viewport();
    return control;
}

// A drag of these links onto the control; whether it was taken, and the drop made if so.
bool drag(QWidget& control, const QList<QUrl>& urls)
{
    // The mime data lives on the stack; both events only point at it, so it must stay alive until
    // the drop has been sent.
    QMimeData mime;
    mime.setUrls(urls);
    QWidget& site = dropSite(control);
    // The centre of the site makes sure the drop point falls inside the control.
    const QPoint middle = site.rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&site, &enter);
    // As in a real drag, a refused enter means no drop event follows at all.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&site, &drop);
    // True means the control's drop handler accepted the event, even where it added nothing and
    // showed a message instead.
    return drop.isAccepted();
}

// Paths become file URLs, as a file manager sends them.
bool drag(QWidget& control, const std::vector<fs::path>& paths)
{
    QList<QUrl> urls;
    for (const fs::path& path : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(path.string()));
    return drag(control, urls);
}

// A path as a QString, for comparing it with list rows and field texts.
QString q(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

} // namespace

// Every slot gets a new fixture from init with its own scratch folders, and cleanup checks that no
// dialog came up that the slot did not expect.
class DropTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WizardFixture> f;

    // The texts of the message boxes shown so far, in the order they came up.
    std::vector<QString> messageTexts() const
    {
        std::vector<QString> texts;
        for (const auto& shown : f->dialogs.messages())
            texts.push_back(shown.text);
        return texts;
    }

private slots:
    void init()
    {
        f = std::make_unique<WizardFixture>();
        // Scratch holds folders A, B and C, tool.exe inside A, and drv.sys, app.reg and notes.txt
        // at the top; app.reg begins with the REGEDIT4 line.
        for (const char* folder : {"A", "B", "C"})
            fs::create_directories(f->scratch() / folder);
        writeFile(f->scratch() / "A" / "tool.exe", "MZ");
        writeFile(f->scratch() / "drv.sys", "d");
        writeFile(f->scratch() / "app.reg", "REGEDIT4\r\n");
        writeFile(f->scratch() / "notes.txt", "n");
    }
    void cleanup()
    {
        // This check comes before the reset because the dialog log goes away with the fixture.
        QCOMPARE(f->dialogs.unexpected, 0);
        f.reset();
    }

    void foldersGoToTheSourceListWithTheSelectedCode()
    {
        f->wizard->openInfEditor();
        auto& editor = f->wizard->infEditor();
        selectRow(editor, "List5", 2); // "10"
        // Every folder added takes the code selected in List5 into List8, one row per folder.
        QVERIFY(drag(control<QWidget>(editor, "List7"), {f->scratch() / "A", f->scratch() / "B"}));
        QCOMPARE(rows(editor, "List7"), (QStringList{q(f->scratch() / "A"), q(f->scratch() / "B")}));
        QCOMPARE(rows(editor, "List8"), (QStringList{"10", "10"}));
        QVERIFY(f->dialogs.messages().empty());

        // a file, a folder listed already, the program's own folder: each refused with its reason,
        // and what may be added still is
        QVERIFY(drag(control<QWidget>(editor, "List7"), {f->scratch() / "A" / "tool.exe", f->scratch() / "A",
                                                         f->programFolder(), f->scratch() / "C"}));
        // Of the four links dropped, only C is added, which makes three rows.
        QCOMPARE(rows(editor, "List7").size(), 3);
        QCOMPARE(rows(editor, "List7").back(), q(f->scratch() / "C"));
        // All the refusals of one drop share a single box, with one line per refused link, in the
        // order they were dragged.
        QCOMPARE(f->dialogs.messages().size(), std::size_t(1));
        const QStringList said = messageTexts().front().split('\n');
        QCOMPARE(said.size(), 3);
        QVERIFY(said[0].contains(QStringLiteral("不是文件夹")) && said[0].contains(q(f->scratch() / "A" / "tool.exe")));
        QVERIFY(said[1].contains(QStringLiteral("已在列表中")));
        QVERIFY(said[2].contains(QStringLiteral("Packwright 自己的文件夹")));
    }

    void filesGoToTheAdvancedListWithTheSelectedSetupCodeAndMethod()
    {
        f->wizard->openInfEditor();
        auto& editor = f->wizard->infEditor();
        control<QCheckBox>(editor, "Check1").click();
        auto& list = control<QWidget>(editor, "List14");
        // The drop is still accepted; the missing setup code is reported in a message and nothing
        // is added.
        QVERIFY(drag(list, {f->scratch() / "drv.sys"})); // no setup code chosen: said, nothing added
        QVERIFY(rows(editor, "List14").isEmpty());
        QCOMPARE(messageTexts().back(), QStringLiteral("请选择高级代码地址"));

        selectRow(editor, "List18", 1); // "2"
        control<QRadioButton>(editor, "Option2").click(); // method 100
        // Folder B is refused as not a file, while drv.sys is added, with its method in List16 and
        // its code in List17 on the same row.
        QVERIFY(drag(list, {f->scratch() / "drv.sys", f->scratch() / "B"}));
        QCOMPARE(rows(editor, "List14"), QStringList{q(f->scratch() / "drv.sys")});
        QCOMPARE(rows(editor, "List16"), QStringList{"100"});
        QCOMPARE(rows(editor, "List17"), QStringList{"2"});
        QVERIFY(messageTexts().back().contains(QStringLiteral("不是文件")));
    }

    void oneRegistryFileGoesToTheRegistryField()
    {
        f->wizard->openInfEditor();
        auto& editor = f->wizard->infEditor();
        auto& field = control<QLineEdit>(editor, "Text3");
        QVERIFY(drag(field, {f->scratch() / "app.reg"}));
        QCOMPARE(field.text(), q(f->scratch() / "app.reg"));
        // The drop sets the project's registry file as well as the field's text.
        QCOMPARE(editor.project().registryFile, f->scratch() / "app.reg");
        // A text file, the same .reg file twice and a folder are each taken as a drop but leave
        // the field as it was, with one box each: three in all.
        for (const std::vector<fs::path>& refused :
             {std::vector<fs::path>{f->scratch() / "notes.txt"}, {f->scratch() / "app.reg", f->scratch() / "app.reg"},
              {f->scratch() / "A"}}) {
            QVERIFY(drag(field, refused));
            QCOMPARE(field.text(), q(f->scratch() / "app.reg"));
        }
        QCOMPARE(f->dialogs.messages().size(), std::size_t(3));
        QVERIFY(messageTexts().back().contains(QStringLiteral(".reg")));
    }

    void filesAndFoldersGoToTheT13ProgramList()
    {
        f->wizard->openT13Editor();
        auto& editor = f->wizard->t13Editor();
        // gone.exe does not exist in scratch, so it is the one link refused, and its path is named
        // in the message.
        QVERIFY(drag(control<QWidget>(editor, "List1"),
                     {f->scratch() / "A", f->scratch() / "drv.sys", f->scratch() / "gone.exe"}));
        QCOMPARE(rows(editor, "List1"), (QStringList{q(f->scratch() / "A"), q(f->scratch() / "drv.sys")}));
        QCOMPARE(f->dialogs.messages().size(), std::size_t(1));
        QVERIFY(messageTexts().back().contains(q(f->scratch() / "gone.exe")));
    }

    void linksThatAreNoFilesHereAreRefusedByName()
    {
        f->wizard->openInfEditor();
        auto& editor = f->wizard->infEditor();
        // A link that is no local file is refused by its URL, and nothing is added.
        QVERIFY(drag(control<QWidget>(editor, "List7"), QList<QUrl>{QUrl("https://example.org/MyApp")}));
        QVERIFY(rows(editor, "List7").isEmpty());
        QVERIFY(messageTexts().back().contains(QStringLiteral("https://example.org/MyApp")));

        // plain text is no drop of files at all: the list does not take it
        QMimeData text;
        // Text without URLs is not a drop of files, so the list turns the drag away at the enter
        // event.
        text.setText(QStringLiteral("/tmp"));
        QWidget& site = dropSite(control<QWidget>(editor, "List7"));
        QDragEnterEvent enter(site.rect().center(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&site, &enter);
        QVERIFY(!enter.isAccepted());
    }
};

QTEST_MAIN(DropTest)
#include "DropTest.moc"
