#pragma once
// Where a window opens: centred on the window it comes from, so that moving from one
// step to the next does not make the user look for it.
class QWidget;

namespace pw::ui {

// Moves `window` so that its centre lies on `over`'s (when `over` has been shown), then
// shows it.
void showCentredOn(QWidget& window, const QWidget& over);

} // namespace pw::ui
