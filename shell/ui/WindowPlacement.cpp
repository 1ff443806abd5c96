/*
 * Centres one window on another by their frame rectangles, then shows it.
 */
#include "shell/ui/WindowPlacement.h"

#include <QWidget>

namespace pw::ui {

void showCentredOn(QWidget& window, const QWidget& over)
{
    // A window never shown has no real place yet, so centring on it is skipped and the window
    // opens where Qt puts it.
    if (over.isVisible() || over.testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        const QRect frame = window.frameGeometry();
        window.move(over.frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
    window.show();
}

} // namespace pw::ui
