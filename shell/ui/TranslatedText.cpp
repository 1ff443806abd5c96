/*
 * Binds a control or menu entry to a TextKey by storing the key's address, as an integer, in a
 * dynamic Qt property, and later reads that address back to say the text again. bindText,
 * bindToolTip and translated set the property and show the text at once. retranslateTexts walks
 * the window, its child widgets and its child actions, and re-says the text of each one that
 * carries a property. The stored pointer is followed on every retranslate, so the key must outlive
 * the control.
 */
#include "shell/ui/TranslatedText.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace pw::ui {

namespace {

// These property names are private to this file; a control without them is passed over by
// retranslateTexts.
constexpr const char* kTextProperty = "pwText";
constexpr const char* kToolTipProperty = "pwToolTip";

// An unset property gives an invalid QVariant and so nullptr; a set one holds the address that a
// bind call stored, which is turned back into a pointer.
const TextKey* boundKey(const QObject& control, const char* property)
{
    const QVariant value = control.property(property);
    return value.isValid() ? reinterpret_cast<const TextKey*>(value.value<quintptr>()) : nullptr;
}

// The specific kinds are tested first; any other widget, such as a top-level window, takes the
// text as its window title.
void showText(QWidget& control, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(&control))
        label->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(&control))
        frame->setTitle(text);
    else if (auto* menu = qobject_cast<QMenu*>(&control))
        menu->setTitle(text);
    else
        control.setWindowTitle(text);
}

// Text and tool tip are bound independently, so a control may have either, both or neither.
void retranslateOne(QWidget& control)
{
    if (const TextKey* text = boundKey(control, kTextProperty))
        showText(control, sayQ(*text));
    if (const TextKey* tip = boundKey(control, kToolTipProperty))
        control.setToolTip(sayQ(*tip));
}

} // namespace

void bindText(QWidget& control, const TextKey& text)
{
    // The key's address is stored, not its text, so a later retranslate reads the key in whatever
    // language is current then.
    control.setProperty(kTextProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&text)));
    showText(control, sayQ(text));
}

void bindToolTip(QWidget& control, const TextKey& text)
{
    control.setProperty(kToolTipProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&text)));
    control.setToolTip(sayQ(text));
}

QAction* translated(QAction* action, const TextKey& text)
{
    // A QAction is not a QWidget, so it cannot go through bindText; it uses the same property so
    // that retranslateTexts finds it.
    action->setProperty(kTextProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&text)));
    action->setText(sayQ(text));
    return action;
}

void retranslateTexts(QWidget& window)
{
    // The window is handled first because findChildren returns only descendants; this is what
    // re-titles a window bound with bindText.
    retranslateOne(window);
    for (QWidget* control : window.findChildren<QWidget*>())
        retranslateOne(*control);
    // Actions need their own search because findChildren<QWidget*> does not return them; only
    // their text is re-read, never a tool tip.
    for (QAction* action : window.findChildren<QAction*>())
        if (const TextKey* text = boundKey(*action, kTextProperty))
            action->setText(sayQ(*text));
}

} // namespace pw::ui
