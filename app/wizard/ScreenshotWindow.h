#pragma once
// For tests/screenshots.sh: PACKWRIGHT_SHOW_WINDOW names a window to open at start
// (Formman, Form1, Form1-advanced, Form2, Form3, Form4); unset, the wizard starts as
// usual. With PACKWRIGHT_SCREENSHOT set to a .png path, that window is saved there and
// the program ends.

namespace pw::ui {

class Wizard;

void showWindowForScreenshot(Wizard& wizard);

} // namespace pw::ui
