#pragma once
// Puts resolved language captions onto a window's controls, found by their object
// names (the design names: Command1, Frame2, Label5 ...). The window's own name stands
// for its title bar.
#include "shell/LanguageCaptions.h"

#include <QString>
#include <vector>

class QWidget;

namespace pw::ui {

void applyCaptions(QWidget& window, const std::vector<ControlCaption>& captions);

inline QString qs(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace pw::ui
