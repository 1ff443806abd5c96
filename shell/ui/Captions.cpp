/*
 * Puts each language caption onto the control its name picks out, and keeps every control's first
 * caption in a dynamic property so that an empty text falls back to it. applyCaptions resolves
 * each name to the window itself (its title) or to a child, accepts only buttons, labels and group
 * boxes, and warns and skips anything else. captionOrBuiltIn records the built-in caption the
 * first time a control is captioned, before setCaption overwrites it.
 */
#include "shell/ui/Captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace pw::ui {

namespace {

// Set once per control and never overwritten, so a later language still falls back to the design
// text rather than to an earlier language's.
constexpr const char* kBuiltInProperty = "pwBuiltInCaption";

QString captionOf(const QWidget& control, bool isWindow)
{
    if (isWindow)
        return control.windowTitle();
    if (auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(&control))
        return frame->title();
    return {};
}

void setCaption(QWidget& control, bool isWindow, const QString& text)
{
    if (isWindow)
        control.setWindowTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(&control))
        label->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(&control))
        frame->setTitle(text);
}

// An entry the language file lacks or leaves empty shows the control's built-in caption
// (the one it had before any language reached it), never an empty label.
QString captionOrBuiltIn(QWidget& control, bool isWindow, const QString& text)
{
    QVariant builtIn = control.property(kBuiltInProperty);
    // An invalid QVariant means the property was never set, so the control still shows its design
    // caption. Example: Label5 built as "Name" and given "" shows "Name" under every later
    // language too.
    if (!builtIn.isValid()) {
        builtIn = captionOf(control, isWindow);
        control.setProperty(kBuiltInProperty, builtIn);
    }
    return text.isEmpty() ? builtIn.toString() : text;
}

} // namespace

void applyCaptions(QWidget& window, const std::vector<ControlCaption>& captions)
{
    for (const ControlCaption& caption : captions) {
        const QString name = qs(caption.control);
        // A name equal to the window's own object name always means its title, so a child with
        // that same name is never reached.
        const bool isWindow = name == window.objectName();
        // findChild searches all descendants, not only direct children, and takes the first
        // control of that name.
        QWidget* control = isWindow ? &window : window.findChild<QWidget*>(name);
        if (control == nullptr || (!isWindow && !qobject_cast<QAbstractButton*>(control) &&
                                   !qobject_cast<QLabel*>(control) && !qobject_cast<QGroupBox*>(control))) {
            qWarning("no control %s to caption in %s", qPrintable(name), qPrintable(window.objectName()));
            continue;
        }
        setCaption(*control, isWindow, captionOrBuiltIn(*control, isWindow, qs(caption.text)));
    }
}

} // namespace pw::ui
