#pragma once
// Form3, the shortcut editor. It edits a ShortcutList it does not own (the INF pack
// project's, handed over by the wizard), which makes the three INF texts of each
// shortcut; the list on screen shows each one's name, place and target. Get places a
// program file on the installed system through the pack's source folders, which the
// wizard hands over as they are at that moment. Closing the window is the same as
// Back: it hides, and the shortcuts stay for the rest of the run.
#include "shortcuts/InstalledLocation.h"
#include "shortcuts/ShortcutList.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace pw::ui {

class WizardServices;

class ShortcutEditorWindow : public QWidget {
    Q_OBJECT
public:
    // Takes the language captions once, here: a later language pick does not reach it.
    using SourceFolders = std::function<std::vector<InstalledFolder>()>;
    ShortcutEditorWindow(WizardServices& wizard, ShortcutList& shortcuts, SourceFolders sourceFolders);

    const ShortcutList& shortcuts() const { return shortcuts_; }

    void choosePlace(LinkPlace place);
    void getProgramFile();
    void addShortcut();
    void deleteShortcut();

protected:
    void closeEvent(QCloseEvent* event) override;
    // An opened project may have brought other shortcuts since the window was last shown.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void growControls();
    QString rowText(const Shortcut& shortcut) const;
    void showShortcuts();

    WizardServices& wizard_;
    ShortcutList& shortcuts_;
    SourceFolders sourceFolders_;
    QRadioButton* desktopOption_ = nullptr;
    QRadioButton* startMenuOption_ = nullptr;
    QRadioButton* quickLaunchOption_ = nullptr;
    QLineEdit* targetBox_ = nullptr;
    QLineEdit* startInBox_ = nullptr;
    QLineEdit* descriptionBox_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QLineEdit* folderBox_ = nullptr;
    QLineEdit* argumentsBox_ = nullptr;
    QLabel* folderStandIn_ = nullptr;
    QListWidget* sectionList_ = nullptr;
};

} // namespace pw::ui
