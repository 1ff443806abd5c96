#pragma once
// Form2, shown while a generator runs. Its texts come from the language table at every
// showing (the built-in ones while no language gives them), it is wide enough for its
// title, and the user cannot close it.
#include "shell/LanguageState.h"

#include <QWidget>

class QLabel;

namespace pw::ui {

class BusyWindow : public QWidget {
    Q_OBJECT
public:
    explicit BusyWindow(const LanguageState& language);

    // Centred on `over` (the editor that runs the command) when one is given.
    void showBusy(const QWidget* over = nullptr);
    void hideBusy();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const LanguageState& language_;
    QLabel* label_;
};

} // namespace pw::ui
