/*
 * Implements the T-13 editor window. Its controls are the only place the package is stored:
 * package() reads them into a Package and showPackage fills them from one. An EditorProjectFile
 * adds the project menu and is given hooks to render, save and load the package; each editing
 * control signals projectChanged so the project file can track unsaved edits. Generate passes
 * package() to the T-13 generator through a QtUserInterface and may clear the controls afterwards.
 * Exit and closing the window both end the program through the wizard, after the project file's
 * question or the exit question.
 */
#include "t13/ui/T13EditorWindow.h"

#include "shell/FileOps.h"
#include "shell/LanguageCaptions.h"
#include "shell/ui/Captions.h"
#include "shell/ui/Controls.h"
#include "shell/ui/Dialogs.h"
#include "shell/ui/DropTarget.h"
#include "shell/ui/FileSelection.h"
#include "shell/ui/GrowingLayout.h"
#include "shell/ui/QtUserInterface.h"
#include "shell/ui/TranslatedText.h"
#include "shell/ui/Twips.h"
#include "shell/ui/WizardServices.h"
#include "t13/T13Generator.h"
#include "t13/T13ProjectFile.h"
#include "shell/ui/EditorProjectFile.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

namespace pw::ui {

namespace {

constexpr TextKey kFolderPrompt{"t13 editor", "folder prompt", "请选择文件夹"};
constexpr TextKey kFilesTitle{"t13 editor", "files title", "选择文件"};
constexpr TextKey kFilesFilter{"t13 editor", "files filter", "所有类型的文件(*.*)|*.*"};
constexpr TextKey kExtractPath{"t13 editor", "extract path", "解压路径:"};
constexpr TextKey kNoCompression{"t13 editor", "no compression", "不压缩"};
constexpr TextKey kHighCompression{"t13 editor", "high compression", "高压缩"};
constexpr TextKey kFileMode{"t13 editor", "file mode", "文件"};
constexpr TextKey kFolderMode{"t13 editor", "folder mode", "目录"};

// Collects each row's text in display order; an empty list gives an empty vector.
std::vector<std::string> rows(const QListWidget& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.item(i)->text().toStdString());
    return out;
}

} // namespace

T13EditorWindow::T13EditorWindow(WizardServices& wizard) : wizard_(wizard)
{
    setObjectName("Form4");
    setWindowTitle(QStringLiteral("Time 13 整合包生成"));
    // The design measures 8400 by 5400 twips. The window grows by the menu height only after
    // attachProjectFile has created the menu and moved the controls down.
    resize(twipsToPixels(8400), twipsToPixels(5400));
    buildControls();
    attachProjectFile();
    // the project menu lies above the design
    const QSize designed(twipsToPixels(8400), twipsToPixels(5400) + projectFile_->menuHeight());
    setMinimumSize(designed);
    resize(designed);
    // The growth rules are attached after the final resize, once every control stands at its
    // designed place below the menu.
    growControls();
    // Paths dropped onto the program list are handed to dropPrograms.
    takeDroppedPaths(*programs_, [this](const auto& paths) { dropPrograms(paths); });
}

T13EditorWindow::~T13EditorWindow()
{
    // the controls going with the window report changes that nobody should compare
    delete projectFile_;
    // projectChanged checks for null, so signals that arrive later, while the child widgets are
    // destroyed, do nothing.
    projectFile_ = nullptr;
}

void T13EditorWindow::attachProjectFile()
{
    // The hooks are EditorProjectFile's only way to reach the package: text renders the document
    // the package would produce, save and load go through the t13 project functions, and
    // suggestedName offers the name box's text.
    ProjectFileHooks hooks;
    hooks.text = [this](const std::filesystem::path& file) {
        // A project that has never been saved has no file, so its paths are rendered against an
        // empty folder.
        return projectDocumentText(
            t13::projectSections(package(), output_, file.empty() ? std::filesystem::path() : projectFolderOf(file)));
    };
    hooks.save = [this](const std::filesystem::path& file) { t13::saveProject(file, package(), output_); };
    hooks.load = [this](const std::filesystem::path& file) {
        t13::ProjectFile loaded = t13::loadProject(file); // throws before anything changes
        // output_ has no control of its own, so it is set here directly; showPackage fills
        // everything else.
        output_ = std::move(loaded.output);
        showPackage(loaded.package);
    };
    hooks.suggestedName = [this] { return nameBox_->text().toStdString(); };
    // The children are collected before the project file exists, so only the designed controls,
    // and not the new menu, move down by the menu height.
    const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    projectFile_ = new EditorProjectFile(*this, wizard_, std::move(hooks));
    for (QWidget* control : controls)
        control->move(control->x(), control->y() + projectFile_->menuHeight());

    // tied to the project file, so that they end before the controls do
    const auto changed = [this] { projectChanged(); };
    // Every edit that changes package() reaches projectChanged: the three boxes, and rows
    // inserted, removed or reset in both lists. For each option pair only one option is connected,
    // because its toggled signal also fires when its partner is checked. runCommandBox_ and the
    // file/folder mode are not connected, since package() does not read them.
    for (QLineEdit* box : {nameBox_, versionBox_, extractPathBox_})
        connect(box, &QLineEdit::textChanged, projectFile_, changed);
    for (QListWidget* list : {programs_, runCommands_}) {
        connect(list->model(), &QAbstractItemModel::rowsInserted, projectFile_, changed);
        connect(list->model(), &QAbstractItemModel::rowsRemoved, projectFile_, changed);
        connect(list->model(), &QAbstractItemModel::modelReset, projectFile_, changed);
    }
    for (QRadioButton* option : {rvmiOption_, noCompressionOption_})
        connect(option, &QRadioButton::toggled, projectFile_, changed);
}

bool T13EditorWindow::openProjectFile(const std::filesystem::path& file)
{
    return projectFile_->openFile(file);
}

void T13EditorWindow::showPackage(const t13::Package& package)
{
    // Each setText, clear and addItem below fires the change signals, so loading a project passes
    // through projectChanged.
    nameBox_->setText(qs(package.name));
    versionBox_->setText(qs(package.version));
    extractPathBox_->setText(qs(package.extractPath));
    programs_->clear();
    for (const std::string& program : package.programs)
        programs_->addItem(qs(program));
    runCommands_->clear();
    for (const std::string& command : package.runCommands)
        runCommands_->addItem(qs(command));
    // options of a pair are exclusive: checking one clears the other
    (package.target == t13::Target::Rvmi ? rvmiOption_ : findChild<QRadioButton*>("Option1"))->setChecked(true);
    (package.compression == t13::Compression::None ? noCompressionOption_ : findChild<QRadioButton*>("Option4"))
        ->setChecked(true);
}

void T13EditorWindow::projectChanged()
{
    // The pointer is null only during destruction.
    if (projectFile_ != nullptr)
        projectFile_->contentsChanged();
}

void T13EditorWindow::endProgram()
{
    // Exit ends at once; only edits of an open project file are worth a question
    if (projectFile_->file().empty() || projectFile_->mayDiscardChanges())
        wizard_.endProgram();
}

void T13EditorWindow::buildControls()
{
    // Rectangles give x, y, width and height on the same twip grid as the 8400 by 5400 window;
    // e.g. Frame1 spans from 120 to 8280.
    QGroupBox* info = makeFrame(this, "Frame1", QStringLiteral("软件信息"), {120, 0, 8160, 1500});
    makeLabel(info, "Label1", QStringLiteral("软件名:"), {120, 300, 1320, 270});
    nameBox_ = makeTextBox(info, "Text1", {1500, 270, 2940, 330});
    makeLabel(info, "Label2", QStringLiteral("版本号:"), {4560, 300, 1080, 270});
    versionBox_ = makeTextBox(info, "Text2", {5700, 270, 2340, 330});
    // Controls captioned through a TextKey are created with empty text, and translated fills the
    // caption in.
    translated(makeLabel(info, "Label3", {}, {120, 690, 1320, 270}), kExtractPath);
    extractPathBox_ = makeTextBox(info, "Text3", {1500, 660, 6540, 330});
    makeLabel(info, "Label5", QStringLiteral("运行命令:"), {120, 1080, 1320, 270});
    runCommandBox_ = makeTextBox(info, "Text5", {1500, 1050, 5580, 330});
    connect(makeButton(info, "Command6", QStringLiteral("添加"), {7200, 1035, 840, 360}), &QPushButton::clicked, this,
            &T13EditorWindow::addRunCommand);

    QGroupBox* programFrame = makeFrame(this, "Frame2", QStringLiteral("要添加的程序"), {120, 1560, 6000, 1950});
    programs_ = makeList(programFrame, "List1", {120, 270, 5760, 1560});
    QGroupBox* argumentFrame = makeFrame(this, "Frame3", QStringLiteral("运行参数"), {120, 3570, 6000, 1710});
    runCommands_ = makeList(argumentFrame, "List2", {120, 270, 5760, 1320});

    QGroupBox* targetFrame = makeFrame(this, "Frame4", QString(), {6240, 1560, 2040, 600});
    // NLITE, high compression and folder mode start out checked; the first two match the Package
    // defaults.
    makeOption(targetFrame, "Option1", QStringLiteral("NLITE"), {120, 150, 900, 300})->setChecked(true);
    rvmiOption_ = makeOption(targetFrame, "Option2", QStringLiteral("RVMI"), {1080, 150, 900, 300});
    QGroupBox* compressionFrame = makeFrame(this, "Frame5", QString(), {6240, 2220, 2040, 600});
    noCompressionOption_ = translated(makeOption(compressionFrame, "Option3", {}, {120, 150, 900, 300}), kNoCompression);
    translated(makeOption(compressionFrame, "Option4", {}, {1080, 150, 900, 300}), kHighCompression)->setChecked(true);
    QGroupBox* modeFrame = makeFrame(this, "Frame6", QString(), {6240, 2880, 2040, 600});
    // The mode pair only decides what addPrograms asks for; it is part of neither the package nor
    // the project file.
    fileModeOption_ = translated(makeOption(modeFrame, "Option5", {}, {120, 150, 900, 300}), kFileMode);
    translated(makeOption(modeFrame, "Option6", {}, {1080, 150, 900, 300}), kFolderMode)->setChecked(true);

    connect(makeButton(this, "Command2", QStringLiteral("添加"), {6240, 3570, 960, 375}), &QPushButton::clicked, this,
            &T13EditorWindow::addPrograms);
    connect(makeButton(this, "Command4", QStringLiteral("删除"), {7320, 3570, 960, 375}), &QPushButton::clicked, this,
            &T13EditorWindow::deleteLine);
    connect(makeButton(this, "Command1", QStringLiteral("生成"), {6240, 4050, 960, 375}), &QPushButton::clicked, this,
            &T13EditorWindow::generate);
    connect(makeButton(this, "Command5", QStringLiteral("返回"), {7320, 4050, 960, 375}), &QPushButton::clicked, this,
            [this] { wizard_.returnToStart(*this); });
    connect(makeButton(this, "Command3", QStringLiteral("退出"), {7320, 4905, 960, 375}), &QPushButton::clicked, this,
            &T13EditorWindow::endProgram);
}

void T13EditorWindow::growControls()
{
    // the two lists share the height; the options and buttons keep to the right
    constexpr Grow lowerRight{1, 0.5, 1, 0.5};
    auto* layout = new GrowingLayout(this);
    layout->add(*this, {{"ProjectMenu", kFillsWidth}});
    // Text1 and Text2 split the added width at the middle, and Label2 moves by half of it to stay
    // between them.
    layout->add(*this, {{"Frame1", kFillsWidth}, {"Text1", {0, 0, 0.5, 0}}, {"Label2", {0.5, 0, 0.5, 0}},
                        {"Text2", {0.5, 0, 1, 0}}, {"Text3", kFillsWidth}, {"Text5", kFillsWidth},
                        {"Command6", kKeepsRight}});
    // Frame2 takes the upper half of the added height and Frame3 the lower half, so the two lists
    // grow equally; Command3 stays in the bottom right corner.
    layout->add(*this, {{"Frame2", {0, 0, 1, 0.5}}, {"List1", kFillsBoth}, {"Frame3", {0, 0.5, 1, 1}},
                        {"List2", kFillsBoth}, {"Frame4", kKeepsRight}, {"Frame5", kKeepsRight},
                        {"Frame6", kKeepsRight}, {"Command2", lowerRight}, {"Command4", lowerRight},
                        {"Command1", lowerRight}, {"Command5", lowerRight}, {"Command3", {1, 1, 1, 1}}});
}

t13::Package T13EditorWindow::package() const
{
    // Only Option2 and Option3 are read; when either is unchecked, the package gets NLite or High.
    t13::Package package;
    package.name = nameBox_->text().toStdString();
    package.version = versionBox_->text().toStdString();
    package.extractPath = extractPathBox_->text().toStdString();
    package.programs = rows(*programs_);
    package.runCommands = rows(*runCommands_);
    package.target = rvmiOption_->isChecked() ? t13::Target::Rvmi : t13::Target::NLite;
    package.compression = noCompressionOption_->isChecked() ? t13::Compression::None : t13::Compression::High;
    return package;
}

// Each path is tested on its own. The error_code keeps a missing or unreadable path from throwing:
// such a path fails both tests and is refused. The accepted paths are added as they come. The
// refusals are gathered one per line and shown in a single message at the end.
void T13EditorWindow::dropPrograms(const std::vector<std::filesystem::path>& paths)
{
    std::string refusals;
    for (const std::filesystem::path& path : paths) {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec) || std::filesystem::is_regular_file(path, ec))
            programs_->addItem(QString::fromStdString(path.string()));
        else
            refusals += (refusals.empty() ? "" : "\n") + say(kDropFilesOrFolders, {displayPath(path)});
    }
    if (!refusals.empty())
        wizard_.dialogs().message(this, qs(refusals), QString(), MessageIcon::Critical);
}

void T13EditorWindow::addPrograms()
{
    // Folder mode is the default, so the folder picker is used unless the file option is checked.
    if (!fileModeOption_->isChecked()) {
        // A cancelled pick adds nothing: an empty line would only fail later.
        const QString folder = wizard_.dialogs().pickFolder(this, sayQ(kFolderPrompt));
        if (!folder.isEmpty())
            programs_->addItem(folder);
        return;
    }
    // An empty result, as after cancelling, adds nothing.
    const QStringList files =
        wizard_.dialogs().openFiles(this, sayQ(kFilesTitle), sayQ(kFilesFilter));
    if (files.isEmpty())
        return;
    // Each row is selection.path with a file name appended directly.
    const DlgFileInfo selection = splitFileSelection(files);
    if (selection.failed) {
        wizard_.dialogs().message(this, sayQ(kDlgFileInfoErrorText), sayQ(kDlgFileInfoErrorTitle),
                                  MessageIcon::Critical);
        return;
    }
    for (const std::string& name : selection.files)
        programs_->addItem(qs(selection.path + name));
}

void T13EditorWindow::addRunCommand()
{
    // The command is added as typed, and the box is cleared for the next one.
    runCommands_->addItem(runCommandBox_->text());
    runCommandBox_->clear();
}

void T13EditorWindow::deleteLine()
{
    // When both lists have a selection, the program list is the one edited; when neither has one,
    // nothing happens.
    QListWidget* list = selectedRow(*programs_) ? programs_ : selectedRow(*runCommands_) ? runCommands_ : nullptr;
    if (list == nullptr)
        return;
    // takeItem detaches the row, which is then deleted. Clearing the selection means the next
    // Delete acts only on a row the user selects again.
    delete list->takeItem(static_cast<int>(*selectedRow(*list)));
    list->clearSelection();
}

void T13EditorWindow::generate()
{
    // The last output's folder is offered as outputFolder. outputChosen stores whatever file ends
    // up being used in output_, which the project file saves.
    EditorOutputs outputs;
    outputs.outputFolder = output_.parent_path().string();
    outputs.outputChosen = [this](const std::string& file) { output_ = file; };
    QtUserInterface ui(*this, wizard_.dialogs(), wizard_.busyWindow(), outputs);
    const t13::GenerateSettings settings = t13::settingsForThisProcess(
        wizard_.programFolder(), {}, overwriteQuestionText(wizard_.language().strings()));
    // Failed remains the outcome if generatePackage throws.
    t13::Outcome outcome = t13::Outcome::Failed;
    try {
        outcome = t13::generatePackage(package(), ui, wizard_.runner(), settings);
    } catch (const std::exception& e) {
        // The generator reports its own failures; this is the last line of defence.
        ui.setBusy(false);
        ui.message(e.what(), {}, MessageIcon::Critical);
    }
    // an open project file is the package's definition: it stays for the next build
    if (t13::runEmptiesEditor(outcome) && projectFile_->file().empty())
        emptyPackage();
    // Called whatever the outcome, because output_ may have changed without any control sending a
    // signal.
    projectChanged();
}

void T13EditorWindow::emptyPackage()
{
    // The target, compression and mode options are left as they are.
    nameBox_->clear();
    versionBox_->clear();
    extractPathBox_->clear();
    programs_->clear();
    runCommands_->clear();
}

void T13EditorWindow::closeEvent(QCloseEvent* event)
{
    // over unsaved changes, their question is the one that lets the program end
    const LanguageStrings& strings = wizard_.language().strings();
    // A disabled window ignores the close. When there are unsaved changes, only the project file's
    // question is asked; otherwise the usual exit confirmation is shown.
    if (isEnabled() && (projectFile_->unsaved() ? projectFile_->mayDiscardChanges()
                                                : wizard_.dialogs().askOkCancel(this, qs(exitConfirmationText(strings)),
                                                                                qs(exitConfirmationCaption(strings))))) {
        event->accept();
        // An accepted close ends the program through the wizard, the same ending Exit reaches.
        wizard_.endProgram();
    } else {
        event->ignore();
    }
}

} // namespace pw::ui
