#pragma once
// Controls whose text is a TextKey keep it: the text is set now in the run's language
// and set again by retranslateTexts, which the wizard calls whenever it re-captions a
// window, so a language picked later reaches every control, not only those of the
// language table. The TextKey must outlive the control (declare it constexpr).
#include "shell/UserText.h"

#include <QString>

class QAction;
class QWidget;

namespace pw::ui {

// The caption of a button, label, frame or menu, or the window title of a window.
void bindText(QWidget& control, const TextKey& text);
void bindToolTip(QWidget& control, const TextKey& text);

// bindText on a control just made, handing it back.
template <typename Control>
Control* translated(Control* control, const TextKey& text)
{
    bindText(*control, text);
    return control;
}
// A menu entry's text.
QAction* translated(QAction* action, const TextKey& text);

// Every bound text of the window, its controls and its menu entries, read again.
void retranslateTexts(QWidget& window);

inline QString sayQ(const TextKey& text)
{
    return QString::fromStdString(say(text));
}

} // namespace pw::ui
