/*
 * Builds the INF pack editor window, placing every control in twips and naming it after its design
 * counterpart, and edits the InfPackProject it is given in place. Text boxes and the method option
 * write straight into the project. Add, Delete and the drop handlers change the project's lists
 * and then call mirrorProject, which refills the parallel list controls and reports the change to
 * the EditorProjectFile. The constructor's order matters: every control exists before
 * attachProjectFile moves them under the menu, and the menu height is known before growControls
 * and showAdvanced size the window. Generate hands the project to the generator with callbacks
 * into the run log and status label.
 */
#include "infpack/ui/InfEditorWindow.h"

#include "shell/BuildDate.h"
#include "infgen/InfPackGenerator.h"
#include "infgen/SourceFolderOverlap.h"
#include "infpack/DirectoryCodeTables.h"
#include "infpack/InfPackProjectFile.h"
#include "infpack/ui/FolderBrowser.h"
#include "shell/AsciiText.h"
#include "shell/FileOps.h"
#include "shell/LanguageCaptions.h"
#include "shell/ui/Captions.h"
#include "shell/ui/Controls.h"
#include "shell/ui/Dialogs.h"
#include "shell/ui/DropTarget.h"
#include "shell/ui/EditorProjectFile.h"
#include "shell/ui/FileSelection.h"
#include "shell/ui/GrowingLayout.h"
#include "shell/ui/QtUserInterface.h"
#include "shell/ui/TranslatedText.h"
#include "shell/ui/Twips.h"
#include "shell/ui/WizardServices.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include <algorithm>
#include <exception>

namespace pw::ui {

namespace {

// Design sizes in twips: the window width and its height without and with the advanced frame.
constexpr int kWindowWidthTwips = 9735;
constexpr int kHeightTwips = 5850;
constexpr int kAdvancedHeightTwips = 8775;
// The heights count the title bar and borders of the window they were made for.
constexpr int kNonClientPixels = 24;

// Open-dialog filters are description|pattern pairs separated by '|'.
constexpr TextKey kRegistryFilter{"inf editor", "registry filter", "注册表文件 (*.reg)|*.reg|所有文件 (*.*)|*.*|"};
constexpr TextKey kAdvancedFilesTitle{"inf editor", "advanced files title", "选择文件"};
constexpr TextKey kAdvancedFilesFilter{"inf editor", "advanced files filter", "所有类型的文件(*.*)|*.*"};
constexpr TextKey kNoSetupDirCodeMessage{"inf editor", "no setup code", "请选择高级代码地址"};
constexpr TextKey kReadyToRun{"inf editor", "ready", "准备运行"};
constexpr TextKey kRegistryDone{"inf editor", "registry done", "结束运行"};
constexpr TextKey kSourceFileInfo{"inf editor", "source file info", "源文件信息"};
constexpr TextKey kCopyCode{"inf editor", "copy code", "复制代码"};
constexpr TextKey kCodeOptions{"inf editor", "code options", "代码选项"};
constexpr TextKey kIntegrationMethod{"inf editor", "integration method", "整合方式"};
constexpr TextKey kSourceFileMethod{"inf editor", "source file method", "原文件方式=1"};
constexpr TextKey kPatchMethod{"inf editor", "patch method", "补丁方式=100"};
constexpr TextKey kSetupDirCode{"inf editor", "setup dir code", "高级地址代码"};

// Rows are added in table order, so a list row number is also the table index that describeRow and
// selectedCode are given.
void fillCodes(QListWidget& list, std::span<const CodeRow> table)
{
    for (const CodeRow& row : table)
        list.addItem(QString::fromUtf8(row.code.data(), static_cast<int>(row.code.size())));
}

// Clearing drops the selection, so after a change no row of the list stays chosen.
void replaceRows(QListWidget& list, const QStringList& rows)
{
    list.clear();
    list.addItems(rows);
}

} // namespace

int InfEditorWindow::windowHeightTwips(bool advanced)
{
    return advanced ? kAdvancedHeightTwips : kHeightTwips;
}

int InfEditorWindow::clientHeightPixels(bool advanced)
{
    // For example, if twipsToPixels maps 15 twips to a pixel, 5850 twips is 390 pixels and the
    // client area is 366.
    return twipsToPixels(windowHeightTwips(advanced)) - kNonClientPixels;
}

InfEditorWindow::InfEditorWindow(WizardServices& wizard, InfPackProject& project)
    : wizard_(wizard), project_(project)
{
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("INF整合包生成"));
    buildSoftwareFrames();
    buildButtons();
    buildProjectFrames();
    buildAdvancedFrame();
    // attachProjectFile moves the controls built so far down by the menu height, so it must follow
    // all the build steps; growControls and showAdvanced then read that height.
    attachProjectFile();
    growControls();
    showAdvanced(false);
    acceptDroppedFiles();
}

void InfEditorWindow::acceptDroppedFiles()
{
    // Folders dropped on the source list, files on the advanced list, and a single .reg file on
    // the registry box.
    takeDroppedPaths(*sourceFolders_, [this](const auto& paths) { dropSourceFolders(paths); });
    takeDroppedPaths(*advancedPaths_, [this](const auto& paths) { dropAdvancedFiles(paths); });
    takeDroppedPaths(*registryBox_, [this](const auto& paths) { dropRegistryFile(paths); });
}

// Joins all refusals, one per line, into a single critical message; with no refusals no message
// appears.
void InfEditorWindow::tellRefusals(const std::vector<std::string>& refusals)
{
    std::string text;
    for (const std::string& refusal : refusals)
        text += (text.empty() ? "" : "\n") + refusal;
    if (!text.empty())
        wizard_.dialogs().message(this, qs(text), QString(), MessageIcon::Critical);
}

void InfEditorWindow::dropSourceFolders(const std::vector<std::filesystem::path>& folders)
{
    // The destination code is picked once for the whole drop, from the code list's selection.
    const std::string code = destinationCodeForAdd(selectedRow(*destinationCodes_));
    std::vector<std::string> refusals;
    // Each folder is judged alone: folders that pass are appended even when others in the same
    // drop are refused.
    for (const std::filesystem::path& folder : folders) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec))
            refusals.push_back(say(kDropFoldersOnly, {displayPath(folder)}));
        else if (const auto problem = addedSourceFolderProblem(project_, folder, wizard_.programFolder()))
            refusals.push_back(*problem);
        else
            project_.appendSourceFolder(folder, code);
    }
    // The lists are refilled before the refusal message, so the accepted folders are already shown
    // while it is open.
    mirrorProject();
    tellRefusals(refusals);
}

void InfEditorWindow::dropAdvancedFiles(const std::vector<std::filesystem::path>& files)
{
    const auto codeRow = selectedRow(*setupDirCodes_);
    // Without a selected setup code nothing is added and only a prompt is shown, as for the Add
    // button.
    if (!codeRow) {
        wizard_.dialogs().message(this, sayQ(kNoSetupDirCodeMessage), QString(), MessageIcon::None);
        return;
    }
    const std::string code = selectedCode(setupDirCodeTable(), codeRow);
    std::vector<std::string> refusals;
    for (const std::filesystem::path& file : files) {
        std::error_code ec;
        // Only regular files are taken; a dropped folder is refused rather than expanded.
        if (std::filesystem::is_regular_file(file, ec))
            project_.appendAdvancedFile(file.parent_path(), file.filename().string(), code);
        else
            refusals.push_back(say(kDropFilesOnly, {displayPath(file)}));
    }
    mirrorProject();
    tellRefusals(refusals);
}

void InfEditorWindow::dropRegistryFile(const std::vector<std::filesystem::path>& files)
{
    std::error_code ec;
    // Exactly one regular file whose extension is ".reg" in any case, so "Setup.REG" is accepted
    // and two files are refused.
    if (files.size() != 1 || !std::filesystem::is_regular_file(files.front(), ec) ||
        asciiLower(files.front().extension().string()) != ".reg") {
        tellRefusals({say(kDropOneRegistryFile)});
        return;
    }
    // Setting the text fires textChanged, which stores the path in the project.
    registryBox_->setText(QString::fromStdString(files.front().string()));
}

InfEditorWindow::~InfEditorWindow()
{
    // the controls going with the window report changes that nobody should compare
    delete projectFile_;
    // Left null so that projectChanged, called by controls as they are destroyed, skips the
    // deleted object.
    projectFile_ = nullptr;
}

void InfEditorWindow::attachProjectFile()
{
    ProjectFileHooks hooks;
    hooks.text = [this](const std::filesystem::path& file) {
        // An unsaved document has no folder, so its paths are made against an empty folder.
        return projectDocumentText(
            infProjectSections(project_, output_, file.empty() ? std::filesystem::path() : projectFolderOf(file)));
    };
    hooks.save = [this](const std::filesystem::path& file) { saveInfProject(file, project_, output_); };
    hooks.load = [this](const std::filesystem::path& file) {
        InfProjectFile loaded = loadInfProject(file); // throws before anything changes
        project_ = std::move(loaded.project);
        output_ = std::move(loaded.output);
        showProject();
    };
    hooks.suggestedName = [this] { return project_.softwareName; };
    // Taken before the EditorProjectFile exists, so its own menu is not among the controls moved
    // down.
    const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    projectFile_ = new EditorProjectFile(*this, wizard_, std::move(hooks));
    for (QWidget* control : controls)
        control->move(control->x(), control->y() + projectFile_->menuHeight());
}

bool InfEditorWindow::openProjectFile(const std::filesystem::path& file)
{
    return projectFile_->openFile(file);
}

void InfEditorWindow::showProject()
{
    // Each setText fires textChanged, which writes the same value back into project_ and reports a
    // change.
    nameBox_->setText(qs(project_.softwareName));
    versionBox_->setText(qs(project_.softwareVersion));
    websiteBox_->setText(qs(project_.website));
    registryBox_->setText(QString::fromStdString(project_.registryFile.string()));
    const IntegrationMethod method = project_.integrationMethod;
    patchMethod_->setChecked(method == IntegrationMethod::Patch);
    // Option1 is only reachable by its name; both options are set, so the one matching the loaded
    // method ends up checked.
    findChild<QRadioButton*>("Option1")->setChecked(method == IntegrationMethod::SourceFiles);
    mirrorProject();
}

void InfEditorWindow::growControls()
{
    // Left half: the folder tree and its codes; right half: the source list above, the
    // run log below. The advanced part keeps its height under them.
    constexpr double half = 0.5;
    constexpr Grow leftColumn{half, 0, half, 0};
    layout_ = new GrowingLayout(this);
    // The window starts at its design size plus the menu, and the layout grows controls from
    // there.
    resize(twipsToPixels(kWindowWidthTwips), clientHeightPixels(false) + projectFile_->menuHeight());
    layout_->add(*this, {{"ProjectMenu", kFillsWidth}});
    layout_->add(*this, {{"Frame2", {0, 0, half, 0}}, {"Text1", kFillsWidth}, {"Label6", kKeepsRight},
                         {"Text2", kKeepsRight}, {"Text5", kFillsWidth}});
    layout_->add(*this, {{"List5", {0, 0, 0, 1}}, {"Label1", kFillsWidth}});
    layout_->add(folderBrowser_->placeList(), kFillsWidth);
    layout_->add(folderBrowser_->folderTree(), kFillsBoth);
    layout_->add(*this, {{"Command5", leftColumn}, {"Command2", leftColumn}, {"Command6", leftColumn},
                         {"Command11", leftColumn}, {"Command9", leftColumn}, {"Command3", leftColumn},
                         {"Check1", leftColumn}});
    layout_->add(*this, {{"Frame9", kFillsBoth}, {"List7", kFillsBoth}, {"Frame10", {1, 0, 1, 1}},
                         {"List8", {0, 0, 0, 1}}, {"Text3", kFillsWidth}, {"Command7", kKeepsRight},
                         {"List1", kFillsBoth}, {"Label2", kFillsWidth}});
    // the advanced lists, the 155 setup codes among them, grow downwards
    layout_->add(*this, {{"Frame14", kFillsBoth}, {"Label4", kFillsWidth}, {"Frame16", kFillsBoth},
                         {"List14", kFillsBoth}, {"Frame13", {1, 0, 1, 1}}, {"List16", {0, 0, 0, 1}},
                         {"List17", {0, 0, 0, 1}}, {"Command4", kKeepsRight}, {"Command8", kKeepsRight},
                         {"Frame3", {1, 0, 1, 1}}, {"Frame12", {0, 0, 0, 1}}, {"List18", {0, 0, 0, 1}},
                         {"Label3", {0, 1, 1, 1}}});
    // Starts with the advanced frame hidden, so the upper part takes all extra height.
    shareHeight(false);
}

// Adding these frames again replaces their earlier shares. With the advanced frame hidden, upper
// is 1 and the upper frames take all extra height; shown, it is 0.5 and the advanced frame takes
// the other half.
void InfEditorWindow::shareHeight(bool advanced)
{
    // `upper` of the extra height goes to the part above the advanced frame
    const double upper = advanced ? 0.5 : 1;
    constexpr double half = 0.5;
    layout_->add(*this, {{"Frame4", {0, 0, half, upper}}, {"Frame6", {half, 0, half, upper}},
                         {"Frame1", {0, upper, half, upper}}, {"Frame8", {half, 0, 1, upper / 2}},
                         {"Frame5", {half, upper / 2, 1, upper / 2}}, {"Frame11", {half, upper / 2, 1, upper}},
                         {"Frame15", {0, upper, 1, 1}}});
}

void InfEditorWindow::buildSoftwareFrames()
{
    QGroupBox* info = makeFrame(this, "Frame2", QStringLiteral("软件信息"), {120, 0, 4695, 1095});
    makeLabel(info, "Label5", QStringLiteral("软件名"), {120, 315, 855, 255});
    nameBox_ = makeTextBox(info, "Text1", {960, 240, 1695, 315});
    makeLabel(info, "Label6", QStringLiteral("版本"), {3120, 315, 615, 255});
    versionBox_ = makeTextBox(info, "Text2", {3840, 240, 735, 315});
    makeLabel(info, "Label7", QStringLiteral("网站"), {120, 670, 735, 255});
    websiteBox_ = makeTextBox(info, "Text5", {960, 600, 3615, 315});
    // Each edit goes straight into the project; there is no separate apply step.
    connect(nameBox_, &QLineEdit::textChanged, this, [this](const QString& t) {
        project_.softwareName = t.toStdString();
        projectChanged();
    });
    connect(versionBox_, &QLineEdit::textChanged, this, [this](const QString& t) {
        project_.softwareVersion = t.toStdString();
        projectChanged();
    });
    connect(websiteBox_, &QLineEdit::textChanged, this, [this](const QString& t) {
        project_.website = t.toStdString();
        projectChanged();
    });

    QGroupBox* pathFrame = makeFrame(this, "Frame4", QStringLiteral("软件路径"), {120, 1200, 2175, 3255});
    folderBrowser_ = new FolderBrowser(*pathFrame, FolderBrowser::systemPlaces());
    placeInTwips(folderBrowser_->placeList(), 120, 240, 2055, 300);
    placeInTwips(folderBrowser_->folderTree(), 120, 570, 2055, 2610);

    QGroupBox* codeFrame = makeFrame(this, "Frame6", QStringLiteral("地址代码"), {2280, 1200, 1215, 3255});
    destinationCodes_ = makeList(codeFrame, "List5", {0, 240, 1095, 2940});
    fillCodes(*destinationCodes_, destinationCodeTable());

    QGroupBox* explainFrame = makeFrame(this, "Frame1", QStringLiteral("代码说明"), {120, 4560, 4695, 855});
    codeDescription_ = translated(makeLabel(explainFrame, "Label1", {}, {120, 360, 4500, 345}), kDefaultDestinationDescription);
    // currentRowChanged gives -1 when the list is cleared or loses its row; the label then keeps
    // its last text.
    connect(destinationCodes_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            codeDescription_->setText(qs(describeRow(destinationCodeTable(), static_cast<std::size_t>(row))));
    });
}

void InfEditorWindow::buildButtons()
{
    connect(makeButton(this, "Command5", QStringLiteral("快捷方式"), {3720, 1200, 975, 375}), &QPushButton::clicked,
            this, [this] { wizard_.openShortcutEditor(); });
    connect(makeButton(this, "Command2", QStringLiteral("添加"), {3720, 1680, 975, 375}), &QPushButton::clicked, this,
            &InfEditorWindow::addSourceFolder);
    connect(makeButton(this, "Command6", QStringLiteral("删除"), {3720, 2160, 975, 375}), &QPushButton::clicked, this,
            &InfEditorWindow::deleteSourceFolder);
    connect(makeButton(this, "Command11", QStringLiteral("生成"), {3720, 2640, 975, 375}), &QPushButton::clicked,
            this, &InfEditorWindow::generate);
    connect(makeButton(this, "Command9", QStringLiteral("返回"), {3720, 3120, 975, 375}), &QPushButton::clicked, this,
            [this] { wizard_.returnToStart(*this); });
    connect(makeButton(this, "Command3", QStringLiteral("退出"), {3720, 3600, 975, 375}), &QPushButton::clicked, this,
            &InfEditorWindow::endProgram);
    advancedBox_ = makeCheckBox(this, "Check1", QStringLiteral("高级"), {3720, 4080, 1095, 255});
    connect(advancedBox_, &QCheckBox::toggled, this, &InfEditorWindow::showAdvanced);
}

void InfEditorWindow::buildProjectFrames()
{
    QGroupBox* addFrame = makeFrame(this, "Frame8", QStringLiteral("添加"), {4920, 0, 4695, 2415});
    QGroupBox* foldersFrame = makeFrame(addFrame, "Frame9", QStringLiteral("软件源路径"), {120, 240, 3255, 2055});
    sourceFolders_ = makeList(foldersFrame, "List7", {120, 240, 3135, 1680});
    QGroupBox* codesFrame = makeFrame(addFrame, "Frame10", QStringLiteral("地址代码"), {3360, 240, 1215, 2055});
    sourceFolderCodes_ = makeList(codesFrame, "List8", {0, 240, 1095, 1680});

    QGroupBox* registryFrame = makeFrame(this, "Frame5", QStringLiteral("注册表添加"), {4920, 2520, 4695, 615});
    registryBox_ = makeTextBox(registryFrame, "Text3", {120, 240, 3735, 270});
    // Typing, choosing a file and dropping a file all end here, so the project's registry file
    // always follows the box.
    connect(registryBox_, &QLineEdit::textChanged, this, [this](const QString& t) {
        project_.setRegistryFile(t.toStdString());
        projectChanged();
    });
    connect(makeButton(registryFrame, "Command7", QStringLiteral("添加"), {3960, 200, 615, 375}),
            &QPushButton::clicked, this, &InfEditorWindow::chooseRegistryFile);

    QGroupBox* resultFrame = makeFrame(this, "Frame11", QStringLiteral("运行结果"), {4920, 3240, 4695, 2175});
    // The status label lies under the log, as the design stacks them.
    runStatus_ = translated(makeLabel(resultFrame, "Label2", {}, {480, 360, 3615, 255}), kReadyToRun);
    runLog_ = makeList(resultFrame, "List1", {120, 240, 4455, 1860});
}

void InfEditorWindow::buildAdvancedFrame()
{
    QGroupBox* advanced = makeFrame(this, "Frame15", QStringLiteral("高级选项,不懂就让它空着."), {120, 5520, 9495, 2895});
    QGroupBox* fileAdd = makeFrame(advanced, "Frame14", QStringLiteral("文件添加"), {120, 240, 9255, 2175});
    makeLabel(fileAdd, "Label4",
              QStringLiteral("[dosnet_files][txtsetup_files][i386_compress]这三个字段内.并将文件整进包内.添加完请按自己的要求手动修改"),
              {120, 240, 8940, 345});
    QGroupBox* sourceInfo = translated(makeFrame(fileAdd, "Frame16", {}, {120, 720, 3255, 1455}), kSourceFileInfo);
    advancedPaths_ = makeList(sourceInfo, "List14", {120, 240, 3015, 1140});
    QGroupBox* copyCode = translated(makeFrame(fileAdd, "Frame13", {}, {3360, 720, 1215, 1455}), kCopyCode);
    advancedMethods_ = makeList(copyCode, "List16", {120, 240, 495, 1140});
    advancedCodes_ = makeList(copyCode, "List17", {600, 240, 495, 1140});
    connect(makeButton(fileAdd, "Command4", QStringLiteral("添加"), {4680, 960, 735, 375}), &QPushButton::clicked,
            this, &InfEditorWindow::addAdvancedFiles);
    connect(makeButton(fileAdd, "Command8", QStringLiteral("删除"), {4680, 1440, 735, 375}), &QPushButton::clicked,
            this, &InfEditorWindow::deleteAdvancedFile);

    QGroupBox* options = translated(makeFrame(fileAdd, "Frame3", {}, {5640, 840, 3495, 1335}), kCodeOptions);
    QGroupBox* method = translated(makeFrame(options, "Frame7", {}, {120, 240, 1815, 975}), kIntegrationMethod);
    QRadioButton* sourceFiles = translated(makeOption(method, "Option1", {}, {120, 240, 1695, 255}), kSourceFileMethod);
    patchMethod_ = translated(makeOption(method, "Option2", {}, {120, 600, 1575, 255}), kPatchMethod);
    sourceFiles->setChecked(true);
    // The two options are exclusive in one frame, so the toggle of Option2 alone covers both
    // choices; the method set here is the one the next advanced file takes.
    connect(patchMethod_, &QRadioButton::toggled, this, [this](bool patch) {
        project_.integrationMethod = patch ? IntegrationMethod::Patch : IntegrationMethod::SourceFiles;
        projectChanged();
    });
    QGroupBox* setupDirFrame = translated(makeFrame(options, "Frame12", {}, {1920, 120, 1455, 1095}), kSetupDirCode);
    setupDirCodes_ = makeList(setupDirFrame, "List18", {240, 240, 855, 780});
    fillCodes(*setupDirCodes_, setupDirCodeTable());

    setupDirDescription_ =
        translated(makeLabel(advanced, "Label3", {}, {240, 2520, 9060, 345}), kSetupDirDescriptionPlaceholder);
    connect(setupDirCodes_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            setupDirDescription_->setText(qs(describeRow(setupDirCodeTable(), static_cast<std::size_t>(row))));
    });
}

// The extra height is measured against the layout being left, so it is computed before
// advancedShown_ changes. For example, a 500-pixel window with a 20-pixel menu and a 366-pixel
// plain client area has 114 extra pixels, and the new height is the advanced design height plus
// those 114.
void InfEditorWindow::showAdvanced(bool advanced)
{
    // the room the user gave the window stays; the advanced part adds its own below
    // the project menu lies above the design
    const int menu = projectFile_->menuHeight();
    const QSize designed(twipsToPixels(kWindowWidthTwips), clientHeightPixels(advanced) + menu);
    const int extraHeight = std::max(0, height() - clientHeightPixels(advancedShown_) - menu);
    advancedShown_ = advanced;
    findChild<QWidget*>("Frame15")->setVisible(advanced);
    shareHeight(advanced);
    setMinimumSize(designed);
    layout_->setDesignedSize(*this, designed);
    // The user's width is kept when wider than the design; the window never gets narrower than
    // designed.
    resize(std::max(width(), designed.width()), designed.height() + extraHeight);
}

void InfEditorWindow::addSourceFolder()
{
    // Stays empty until the user chooses a folder in the tree, and that empty path goes through
    // the same check.
    const std::filesystem::path folder = folderBrowser_->currentFolder();
    if (const auto problem = addedSourceFolderProblem(project_, folder, wizard_.programFolder())) {
        wizard_.dialogs().message(this, qs(*problem), QString(), MessageIcon::Critical);
        return;
    }
    project_.appendSourceFolder(folder, destinationCodeForAdd(selectedRow(*destinationCodes_)));
    mirrorProject();
}

void InfEditorWindow::deleteSourceFolder()
{
    // The folder list and its code list hold the same rows in the same order, so a selection in
    // either names the same folder; the folder list is asked first.
    if (const auto row = selectedRow(*sourceFolders_))
        project_.removeSourceFolder(*row);
    else if (const auto codeRow = selectedRow(*sourceFolderCodes_))
        project_.removeSourceFolder(*codeRow);
    else
        return;
    mirrorProject();
}

void InfEditorWindow::chooseRegistryFile()
{
    if (const auto file = wizard_.dialogs().openFile(this, QString(), sayQ(kRegistryFilter)))
        registryBox_->setText(*file);
}

void InfEditorWindow::addAdvancedFiles()
{
    // The setup code is checked before the file dialog opens, so the user is not asked for files
    // that could not be added.
    const auto codeRow = selectedRow(*setupDirCodes_);
    if (!codeRow) {
        wizard_.dialogs().message(this, sayQ(kNoSetupDirCodeMessage), QString(), MessageIcon::None);
        return;
    }
    const QStringList files = wizard_.dialogs().openFiles(this, sayQ(kAdvancedFilesTitle),
                                                          sayQ(kAdvancedFilesFilter));
    if (files.isEmpty())
        return;
    // All files of one selection come from one folder, selection.path; a selection that cannot be
    // split is refused whole.
    const DlgFileInfo selection = splitFileSelection(files);
    if (selection.failed) {
        wizard_.dialogs().message(this, sayQ(kDlgFileInfoErrorText), sayQ(kDlgFileInfoErrorTitle),
                                  MessageIcon::Critical);
        return;
    }
    const std::string code = selectedCode(setupDirCodeTable(), codeRow);
    for (const std::string& name : selection.files)
        project_.appendAdvancedFile(selection.path, name, code);
    mirrorProject();
}

void InfEditorWindow::deleteAdvancedFile()
{
    // Only a selection in the path list deletes; the method and code lists beside it are not
    // consulted.
    if (const auto row = selectedRow(*advancedPaths_)) {
        project_.removeAdvancedFile(*row);
        mirrorProject();
    }
}

void InfEditorWindow::generate()
{
    EditorOutputs outputs;
    outputs.clearLog = [this] { runLog_->clear(); };
    outputs.logLine = [this](const std::string& line) { runLog_->addItem(qs(line)); };
    outputs.status = [this](const std::string& text) { runStatus_->setText(qs(text)); };
    // the code description label is where the registry step says it has finished
    outputs.registryConverted = [this] { codeDescription_->setText(sayQ(kRegistryDone)); };
    // The generator is offered the folder of the previous output; choosing a new output updates
    // output_ for the next run and for the project file.
    outputs.outputFolder = output_.parent_path().string();
    outputs.outputChosen = [this](const std::string& file) { output_ = file; };
    QtUserInterface ui(*this, wizard_.dialogs(), wizard_.busyWindow(), outputs);
    const InfGenerateSettings settings{{}, overwriteQuestionText(wizard_.language().strings()), todaysBuildDate()};
    // an open project file is the pack's definition: it stays for the next build
    InfPackProject kept;
    // With a project file open the rows are copied before the run and copied back after it.
    // Whatever the generator does to project_ is then undone; without a file, project_ keeps the
    // state the generator left.
    const bool keepRows = !projectFile_->file().empty();
    if (keepRows)
        kept = project_;
    try {
        generateInfPack(project_, ui, wizard_.runner(), settings);
    } catch (const std::exception& e) {
        // The generator reports its own failures; this is the last line of defence.
        ui.setBusy(false);
        ui.message(e.what(), {}, MessageIcon::Critical);
    }
    if (keepRows)
        project_ = std::move(kept);
    // Refills the lists from the kept or changed project and reports the change.
    mirrorProject();
}

void InfEditorWindow::mirrorProject()
{
    // Every list is rebuilt whole, row i from entry i, which keeps the parallel lists aligned for
    // deleting.
    QStringList folders, codes;
    for (const SourceFolder& folder : project_.sourceFolders()) {
        folders << QString::fromStdString(folder.path.string());
        codes << qs(folder.code);
    }
    replaceRows(*sourceFolders_, folders);
    replaceRows(*sourceFolderCodes_, codes);

    QStringList paths, methods, setupCodes;
    for (const AdvancedFile& file : project_.advancedFiles()) {
        paths << QString::fromStdString(file.path.string());
        methods << qs(file.method);
        setupCodes << qs(file.code);
    }
    replaceRows(*advancedPaths_, paths);
    replaceRows(*advancedMethods_, methods);
    replaceRows(*advancedCodes_, setupCodes);
    projectChanged();
}

void InfEditorWindow::projectChanged()
{
    // the controls report while they are made, before there is a file to compare with
    if (projectFile_ != nullptr)
        projectFile_->contentsChanged();
}

void InfEditorWindow::endProgram()
{
    // Exit ends at once; only edits of an open project file are worth a question
    if (projectFile_->file().empty() || projectFile_->mayDiscardChanges())
        wizard_.endProgram();
}

void InfEditorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The tree may not have been laid out before the window was shown, so the current folder is
    // revealed again now.
    folderBrowser_->revealCurrentFolder();
    projectChanged(); // the shortcut editor may have changed the project
}

void InfEditorWindow::closeEvent(QCloseEvent* event)
{
    // No leaving while a generation runs behind the busy window.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // over unsaved changes, their question is the one that lets the program end
    const LanguageStrings& strings = wizard_.language().strings();
    // Exactly one question is asked: the discard question when there are unsaved edits, otherwise
    // the ordinary exit confirmation.
    const bool end = projectFile_->unsaved()
                         ? projectFile_->mayDiscardChanges()
                         : wizard_.dialogs().askOkCancel(this, qs(exitConfirmationText(strings)),
                                                         qs(exitConfirmationCaption(strings)));
    if (end) {
        event->accept();
        wizard_.endProgram();
    } else {
        event->ignore();
    }
}

} // namespace pw::ui
