#pragma once
// Form4, the T-13 package editor. Its controls hold the package; Generate reads them
// into a t13::Package and hands it to the T-13 generator.
#include "t13/T13Package.h"

#include <QWidget>

#include <filesystem>
#include <vector>

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace pw::ui {

class EditorProjectFile;
class WizardServices;

class T13EditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit T13EditorWindow(WizardServices& wizard);
    ~T13EditorWindow() override;

    t13::Package package() const;

    void addPrograms();
    // Files and folders dragged onto the program list, each as the Add would take it.
    void dropPrograms(const std::vector<std::filesystem::path>& paths);
    void addRunCommand();
    void deleteLine();
    void generate();

    EditorProjectFile& projectFile() { return *projectFile_; }
    // The question over unsaved changes, then the project; false when declined or refused.
    bool openProjectFile(const std::filesystem::path& file);
    // The package the last Generate made, or the project's.
    const std::filesystem::path& output() const { return output_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void growControls();
    void emptyPackage();
    void showPackage(const t13::Package& package);
    void attachProjectFile();
    void projectChanged();
    void endProgram();

    WizardServices& wizard_;
    QLineEdit* nameBox_ = nullptr;
    QLineEdit* versionBox_ = nullptr;
    QLineEdit* extractPathBox_ = nullptr;
    QLineEdit* runCommandBox_ = nullptr;
    QListWidget* programs_ = nullptr;
    QListWidget* runCommands_ = nullptr;
    QRadioButton* rvmiOption_ = nullptr;
    QRadioButton* noCompressionOption_ = nullptr;
    QRadioButton* fileModeOption_ = nullptr;
    EditorProjectFile* projectFile_ = nullptr;
    std::filesystem::path output_;
};

} // namespace pw::ui
