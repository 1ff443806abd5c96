#include "shell/ui/Captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace pw::ui {

void applyCaptions(QWidget& window, const std::vector<ControlCaption>& captions)
{
    for (const ControlCaption& caption : captions) {
        const QString name = qs(caption.control);
        const QString text = qs(caption.text);
        if (name == window.objectName()) {
            window.setWindowTitle(text);
            continue;
        }
        QWidget* control = window.findChild<QWidget*>(name);
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text);
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            frame->setTitle(text);
        else
            qWarning("no control %s to caption in %s", qPrintable(name), qPrintable(window.objectName()));
    }
}

} // namespace pw::ui
