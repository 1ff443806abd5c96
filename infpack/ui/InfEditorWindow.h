#pragma once
// Form1, the INF pack editor. The project is the wizard's InfPackProject, whose
// shortcuts the shortcut editor edits; the lists on screen mirror its rows, so a folder
// and its code, or the four facts of an advanced file, cannot drift apart. Generate
// hands the project, shortcuts and all, to the INF pack generator.
#include "infpack/InfPackProject.h"

#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace pw::ui {

class EditorProjectFile;
class FolderBrowser;
class GrowingLayout;
class WizardServices;

class InfEditorWindow : public QWidget {
    Q_OBJECT
public:
    InfEditorWindow(WizardServices& wizard, InfPackProject& project);
    ~InfEditorWindow() override;

    // Height of the window (title bar included) with the advanced box cleared or ticked.
    static int windowHeightTwips(bool advanced);
    // The client area those heights leave below an XP-sized title bar, in pixels.
    static int clientHeightPixels(bool advanced);

    const InfPackProject& project() const { return project_; }
    FolderBrowser& folderBrowser() { return *folderBrowser_; }

    void addSourceFolder();
    void deleteSourceFolder();
    void chooseRegistryFile();
    void showAdvanced(bool advanced);
    void addAdvancedFiles();
    // Files and folders dragged in: the same checks as the Add beside each.
    void dropSourceFolders(const std::vector<std::filesystem::path>& folders);
    void dropAdvancedFiles(const std::vector<std::filesystem::path>& files);
    void dropRegistryFile(const std::vector<std::filesystem::path>& files);
    void deleteAdvancedFile();
    void generate();

    EditorProjectFile& projectFile() { return *projectFile_; }
    // The question over unsaved changes, then the project; false when declined or refused.
    bool openProjectFile(const std::filesystem::path& file);
    // The outer cabinet the last Generate made, or the project's.
    const std::filesystem::path& output() const { return output_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void growControls();
    void acceptDroppedFiles();
    void tellRefusals(const std::vector<std::string>& refusals);
    void shareHeight(bool advanced);
    void buildSoftwareFrames();
    void buildButtons();
    void buildProjectFrames();
    void buildAdvancedFrame();
    void mirrorProject();
    void showProject();
    void attachProjectFile();
    void endProgram();
    void projectChanged();

    WizardServices& wizard_;
    InfPackProject& project_;
    FolderBrowser* folderBrowser_ = nullptr;
    GrowingLayout* layout_ = nullptr;
    bool advancedShown_ = false;
    QLineEdit* nameBox_ = nullptr;
    QLineEdit* versionBox_ = nullptr;
    QLineEdit* websiteBox_ = nullptr;
    QLineEdit* registryBox_ = nullptr;
    QListWidget* destinationCodes_ = nullptr;
    QLabel* codeDescription_ = nullptr;
    QListWidget* sourceFolders_ = nullptr;
    QListWidget* sourceFolderCodes_ = nullptr;
    QListWidget* runLog_ = nullptr;
    QLabel* runStatus_ = nullptr;
    QCheckBox* advancedBox_ = nullptr;
    QListWidget* advancedPaths_ = nullptr;
    QListWidget* advancedMethods_ = nullptr;
    QListWidget* advancedCodes_ = nullptr;
    QRadioButton* patchMethod_ = nullptr;
    QListWidget* setupDirCodes_ = nullptr;
    QLabel* setupDirDescription_ = nullptr;
    EditorProjectFile* projectFile_ = nullptr;
    std::filesystem::path output_;
};

} // namespace pw::ui
