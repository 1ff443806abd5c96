#pragma once
// The wizard as a program: Qt is started here and nowhere else.

namespace pw::ui {

int runWizard(int argc, char** argv);

} // namespace pw::ui
