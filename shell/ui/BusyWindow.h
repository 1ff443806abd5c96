#pragma once
// Form2, shown while a generator runs: its specified caption and label, then the run's
// progress (bar, step, file, elapsed and remaining time) and a Cancel button. Its texts
// come from the language table at every showing (the built-in ones while no language
// gives them) and it is wide enough for its title. Cancel, Esc and the close box ask
// first, then stop the run; nothing else closes it.
#include "shell/LanguageState.h"
#include "shell/ProgressSnapshot.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace pw::ui {

class Dialogs;

class BusyWindow : public QWidget {
    Q_OBJECT
public:
    BusyWindow(const LanguageState& language, Dialogs& dialogs);

    // Centred on `over` (the editor that runs the command) when one is given.
    void showBusy(const QWidget* over = nullptr);
    void hideBusy();
    void showProgress(const ProgressSnapshot& progress);

    // Cancel, Esc and the close box: after the user confirms, the run is stopped.
    void askToCancel();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const LanguageState& language_;
    Dialogs& dialogs_;
    QLabel* label_;
    QProgressBar* bar_;
    QLabel* step_;
    QLabel* file_;
    QLabel* times_;
    QPushButton* cancel_;
    bool running_ = false;
};

} // namespace pw::ui
