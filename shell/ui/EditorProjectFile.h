#pragma once
// The project file an editor holds: Open, Save and Save As with their keys in a menu
// bar of their own, the file name in the title with a mark for unsaved changes, and
// the question before changes would be lost. What a project is stays with the editor,
// which hands over how to write its project, how to read one and what it would save;
// "unsaved" means the project differs from what was last opened or saved.
#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>

class QMenuBar;
class QWidget;

namespace pw::ui {

class WizardServices;

struct ProjectFileHooks {
    // The project as its file would hold it, were it saved at `file` (empty: not yet).
    std::function<std::string(const std::filesystem::path& file)> text;
    // Both throw UserError; a refused load leaves the editor as it was.
    std::function<void(const std::filesystem::path& file)> save;
    std::function<void(const std::filesystem::path& file)> load;
    // The file name a first Save suggests, without the extension.
    std::function<std::string()> suggestedName;
};

class EditorProjectFile : public QObject {
    Q_OBJECT
public:
    EditorProjectFile(QWidget& editor, WizardServices& wizard, ProjectFileHooks hooks);

    // Pixels the menu bar takes at the top of the editor; its controls lie below them.
    int menuHeight() const;

    const std::filesystem::path& file() const { return file_; }
    bool unsaved() const;

    // The editor's contents may have changed: the title follows.
    void contentsChanged();

    // Ctrl+O: the question over unsaved changes, the file dialog, the load.
    bool open();
    // The question, then `file`; false when declined or refused (the editor unchanged).
    bool openFile(const std::filesystem::path& file);
    bool save();
    bool saveAs();
    // True when nothing unsaved would be lost, or the user lets it go.
    bool mayDiscardChanges();

protected:
    // A title set from outside (the language captions) is the editor's own title, which
    // the file name then goes before.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool load(const std::filesystem::path& file);
    bool saveTo(const std::filesystem::path& file);
    void showTitle();

    QWidget& editor_;
    WizardServices& wizard_;
    ProjectFileHooks hooks_;
    QMenuBar* menuBar_ = nullptr;
    std::filesystem::path file_;
    std::string savedText_;
    QString baseTitle_;
    QString shownTitle_;
};

} // namespace pw::ui
