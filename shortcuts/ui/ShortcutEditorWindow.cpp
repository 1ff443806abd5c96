/*
 * The window where shortcuts are set up. Three options choose where the next shortcut goes, text
 * boxes hold its fields, Get fills them from a program file inside the pack's source folders, and
 * Add hands them to the shared ShortcutList. The list box mirrors that list row for row. The
 * ShortcutList is held by reference and outlives the window, so the list box is refilled from it
 * at construction and on each show. Back, Esc and closing the window all return to the INF editor;
 * a close is never accepted.
 */
#include "shortcuts/ui/ShortcutEditorWindow.h"

#include "shell/UserError.h"
#include "shell/ui/Captions.h"
#include "shell/ui/Controls.h"
#include "shell/ui/Dialogs.h"
#include "shell/ui/GrowingLayout.h"
#include "shell/ui/TranslatedText.h"
#include "shell/ui/Twips.h"
#include "shell/ui/WizardServices.h"
#include "shortcuts/ProgramFileFields.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace pw::ui {

namespace {

// Description and pattern pairs joined by |, as passed to the dialogs' openFile.
constexpr TextKey kProgramFileFilter{"shortcut editor", "program filter", "可执行文件 (*.exe)|*.exe|所有文件 (*.*)|*.*|"};
// Bound with translated, so the list frame's caption follows a language picked later.
constexpr TextKey kShortcutList{"shortcut editor", "list", "快捷方式"};

// An option's caption without its mnemonic marker.
QString plainCaption(const QRadioButton& option)
{
    // remove changes the copy taken here, not the button's own caption.
    QString text = option.text();
    return text.remove(QLatin1Char('&'));
}

std::string text(const QLineEdit& box)
{
    return box.text().toStdString();
}

} // namespace

ShortcutEditorWindow::ShortcutEditorWindow(WizardServices& wizard, ShortcutList& shortcuts, SourceFolders sourceFolders)
    : wizard_(wizard), shortcuts_(shortcuts), sourceFolders_(std::move(sourceFolders))
{
    setObjectName("Form3");
    setWindowTitle(QStringLiteral("添加快捷方式"));
    // 9600 by 5880 twips is 640 by 392 pixels, since (9600+7)/15 = 640 and (5880+7)/15 = 392; as
    // the minimum size too, the window can only grow from it.
    const QSize designed(twipsToPixels(9600), twipsToPixels(5880));
    setMinimumSize(designed);
    resize(designed);
    buildControls();
    growControls();
    desktopOption_->setChecked(true);
    choosePlace(LinkPlace::Desktop);
    // Captions must come before showShortcuts because rowText reads the option captions.
    applyCaptions(*this, wizard_.language().shortcutEditorCaptions());
    // the list outlives this window, so it may hold shortcuts already; rows name the
    // places by the captions just taken
    showShortcuts();
}

void ShortcutEditorWindow::showShortcuts()
{
    // The rows are rebuilt from the ShortcutList each time so that a row's index is the list's
    // index, which deleteShortcut relies on.
    sectionList_->clear();
    for (const Shortcut& shortcut : shortcuts_.shortcuts())
        sectionList_->addItem(rowText(shortcut));
}

void ShortcutEditorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showShortcuts();
    // the list's place follows the options shown, whatever a project left it at
    choosePlace(startMenuOption_->isChecked()     ? LinkPlace::StartMenu
                : quickLaunchOption_->isChecked() ? LinkPlace::QuickLaunch
                                                  : LinkPlace::Desktop);
}

void ShortcutEditorWindow::buildControls()
{
    QGroupBox* options = makeFrame(this, "Frame1", QStringLiteral("创建选项"), {120, 0, 9360, 720});
    desktopOption_ = makeOption(options, "Option1", QStringLiteral("桌面"), {240, 300, 2400, 300});
    startMenuOption_ = makeOption(options, "Option2", QStringLiteral("开始菜单"), {2880, 300, 2400, 300});
    quickLaunchOption_ = makeOption(options, "Option3", QStringLiteral("快速启动栏"), {5520, 300, 3600, 300});
    // clicked fires only on user action, not on setChecked, so code that checks an option must
    // also call choosePlace itself.
    connect(desktopOption_, &QRadioButton::clicked, this, [this] { choosePlace(LinkPlace::Desktop); });
    connect(startMenuOption_, &QRadioButton::clicked, this, [this] { choosePlace(LinkPlace::StartMenu); });
    connect(quickLaunchOption_, &QRadioButton::clicked, this, [this] { choosePlace(LinkPlace::QuickLaunch); });

    QGroupBox* fields = makeFrame(this, "Frame2", QStringLiteral("快捷方式参数"), {120, 780, 9360, 2520});
    makeLabel(fields, "Label1", QStringLiteral("目标(请填完整路径)"), {180, 300, 4440, 270});
    targetBox_ = makeTextBox(fields, "Text1", {180, 570, 3420, 330});
    connect(makeButton(fields, "Command4", QStringLiteral("获取"), {3720, 555, 900, 360}), &QPushButton::clicked, this,
            &ShortcutEditorWindow::getProgramFile);
    makeLabel(fields, "Label2", QStringLiteral("起始位置(请填完整路径)"), {180, 990, 4440, 270});
    startInBox_ = makeTextBox(fields, "Text2", {180, 1260, 4440, 330});
    makeLabel(fields, "Label7", QStringLiteral("运行参数"), {180, 1680, 4440, 270});
    argumentsBox_ = makeTextBox(fields, "Text6", {180, 1950, 4440, 330});

    makeLabel(fields, "Label3", QStringLiteral("快捷方式描述"), {4800, 300, 4380, 270});
    descriptionBox_ = makeTextBox(fields, "Text3", {4800, 570, 4380, 330});
    makeLabel(fields, "Label4", QStringLiteral("快捷方式名"), {4800, 990, 4380, 270});
    nameBox_ = makeTextBox(fields, "Text4", {4800, 1260, 4380, 330});
    makeLabel(fields, "Label5", QStringLiteral("快捷方式所在文件夹(只限在开始菜单创建使用)"), {4800, 1680, 4380, 270});
    folderBox_ = makeTextBox(fields, "Text5", {4800, 1950, 4380, 330});
    folderStandIn_ = makeLabel(fields, "Label6", QString(), {4800, 1950, 4380, 330});
    folderStandIn_->setFrameShape(QFrame::Panel);
    folderStandIn_->setFrameShadow(QFrame::Sunken);

    QGroupBox* listFrame = translated(makeFrame(this, "Frame3", {}, {120, 3390, 8100, 2370}), kShortcutList);
    sectionList_ = makeList(listFrame, "List1", {120, 300, 7860, 1950});

    connect(makeButton(this, "Command1", QStringLiteral("添加"), {8340, 3480, 1140, 375}), &QPushButton::clicked, this,
            &ShortcutEditorWindow::addShortcut);
    connect(makeButton(this, "Command3", QStringLiteral("删除"), {8340, 3960, 1140, 375}), &QPushButton::clicked, this,
            &ShortcutEditorWindow::deleteShortcut);
    // Back leaves the shortcuts in the shared list; nothing is saved or cleared here.
    connect(makeButton(this, "Command2", QStringLiteral("返回"), {8340, 5385, 1140, 375}), &QPushButton::clicked, this,
            [this] { wizard_.returnToInfEditor(); });
}

void ShortcutEditorWindow::growControls()
{
    // the list takes the room; the fields share the width, left column and right column
    constexpr Grow leftHalf{0, 0, 0.5, 0};
    constexpr Grow rightHalf{0.5, 0, 1, 0};
    auto* layout = new GrowingLayout(this);
    layout->add(*this, {{"Frame1", kFillsWidth}, {"Frame2", kFillsWidth}, {"Frame3", kFillsBoth},
                        {"List1", kFillsBoth}, {"Command1", kKeepsRight}, {"Command3", kKeepsRight},
                        {"Command2", {1, 1, 1, 1}}});
    layout->add(*this, {{"Label1", leftHalf}, {"Text1", leftHalf}, {"Command4", {0.5, 0, 0.5, 0}},
                        {"Label2", leftHalf}, {"Text2", leftHalf}, {"Label7", leftHalf}, {"Text6", leftHalf},
                        {"Label3", rightHalf}, {"Text3", rightHalf}, {"Label4", rightHalf}, {"Text4", rightHalf},
                        {"Label5", rightHalf}, {"Text5", rightHalf}, {"Label6", rightHalf}});
}

void ShortcutEditorWindow::choosePlace(LinkPlace place)
{
    shortcuts_.choosePlace(place);
    const bool typedFolder = place == LinkPlace::StartMenu;
    folderBox_->setEnabled(typedFolder);
    folderBox_->setVisible(typedFolder);
    folderStandIn_->setVisible(!typedFolder);
    if (!typedFolder)
        folderStandIn_->setText(folderBox_->text());
}

void ShortcutEditorWindow::getProgramFile()
{
    // A cancelled dialog returns nothing and leaves the fields as they were.
    const auto file = wizard_.dialogs().openFile(this, QString(), sayQ(kProgramFileFilter));
    if (!file)
        return;
    ProgramFileFields fields;
    try {
        // sourceFolders_ is called at each Get, so folders added to the pack after the window was
        // built are seen.
        fields = installedProgramFileFields(file->toStdString(), sourceFolders_());
    } catch (const UserError& e) {
        // A refused file is reported and no field changes.
        wizard_.dialogs().message(this, qs(e.what()), QString(), MessageIcon::None);
        return;
    }
    // The arguments box is left as typed; Get fills only the four fields it derives.
    targetBox_->setText(qs(fields.target));
    startInBox_->setText(qs(fields.startIn));
    descriptionBox_->setText(qs(fields.description));
    nameBox_->setText(qs(fields.name));
}

void ShortcutEditorWindow::addShortcut()
{
    // The order matches ShortcutFields: target, start in, arguments, description, name.
    const ShortcutFields fields{text(*targetBox_), text(*startInBox_), text(*argumentsBox_), text(*descriptionBox_),
                                text(*nameBox_)};
    try {
        // The folder text is passed even while the box is hidden; add uses it only for the Start
        // menu.
        const Shortcut& added = shortcuts_.add(fields, text(*folderBox_));
        // One row is appended instead of a full rebuild, since add puts the new shortcut at the
        // end of the list.
        sectionList_->addItem(rowText(added));
    } catch (const UserError& e) {
        wizard_.dialogs().message(this, qs(e.what()), QString(), MessageIcon::None);
        return;
    }
    // The fields are cleared only after a successful add; after a refusal the return above keeps
    // them so they can be corrected.
    for (QLineEdit* box : {folderBox_, targetBox_, startInBox_, descriptionBox_, nameBox_, argumentsBox_})
        box->clear();
}

QString ShortcutEditorWindow::rowText(const Shortcut& shortcut) const
{
    QString place;
    switch (shortcut.place) {
    case LinkPlace::Desktop: place = plainCaption(*desktopOption_); break;
    case LinkPlace::QuickLaunch: place = plainCaption(*quickLaunchOption_); break;
    // A Start menu row shows the typed group after the option's caption and a backslash.
    case LinkPlace::StartMenu: place = plainCaption(*startMenuOption_) + QStringLiteral("\\") + qs(shortcut.linkGroup); break;
    }
    const QString separator = QStringLiteral("   |   ");
    return qs(shortcut.fields.name) + separator + place + separator + qs(shortcut.fields.target);
}

void ShortcutEditorWindow::deleteShortcut()
{
    // Row and list index coincide because the list box mirrors the ShortcutList in order; with no
    // selection nothing happens.
    if (const auto row = selectedRow(*sectionList_)) {
        shortcuts_.removeAt(*row);
        // takeItem hands the item over to the caller, so it is deleted here.
        delete sectionList_->takeItem(static_cast<int>(*row));
        sectionList_->clearSelection();
    }
}

void ShortcutEditorWindow::keyPressEvent(QKeyEvent* event)
{
    // a dialog-like window: Esc is Back
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        wizard_.returnToInfEditor();
        return;
    }
    // Every other key, and Esc with a modifier, gets the default handling.
    QWidget::keyPressEvent(event);
}

void ShortcutEditorWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window from closing; the return to the INF editor takes its
    // place.
    event->ignore();
    wizard_.returnToInfEditor();
}

} // namespace pw::ui
