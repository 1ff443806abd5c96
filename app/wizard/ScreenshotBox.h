#pragma once
// For tests/screenshots.sh: the boxes and dialogs a user meets, each raised by its real
// flow (PACKWRIGHT_SHOW_WINDOW=box-inf-made, box-t13-failed, dialog-save, ...) in a
// scene of its own under the temporary folder; file dialogs are answered on the way
// and the box is saved to PACKWRIGHT_SCREENSHOT, then the program ends.
#include <string>

namespace pw::ui {

class Wizard;

// False when `name` is no box of these.
bool showBoxForScreenshot(Wizard& wizard, const std::string& name);

} // namespace pw::ui
