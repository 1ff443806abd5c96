#pragma once
// Formman, the start window: the language of the run, the choice between the two kinds
// of pack, About and Exit. Closing it ends the program.
#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace pw::ui {

class WizardServices;

class StartWindow : public QWidget {
    Q_OBJECT
public:
    explicit StartWindow(WizardServices& wizard);

    // Command1: into the INF pack editor or the T-13 editor, by the chosen option.
    void next();
    // Combo1 Click: the language named by the list entry becomes the run's language.
    void pickLanguage(const QString& name);
    void showAbout();
    // The recent projects list, afresh from the wizard; a row opens its project.
    void showRecentProjects();
    void openRecentProject(int row);
    // The file dialog, then the project in the editor of its kind.
    void openProject();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter is Next, as a dialog's default button would be.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void showLanguage(const QString& name);
    void applyLanguage();

    WizardServices& wizard_;
    QRadioButton* infOption_;
    QRadioButton* t13Option_;
    QComboBox* languageCombo_;
    QLabel* aboutLabel_;
    QListWidget* recentProjects_;
};

} // namespace pw::ui
