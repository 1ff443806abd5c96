/*
 * Builds each control with its parent, its design object name and its place in twips through the
 * shared helper named, then adds the settings that kind of control needs. The parent owns each new
 * control in Qt's parent-child tree. selectedRow reads a list's choice back as a row index.
 */
#include "shell/ui/Controls.h"

#include "shell/ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace pw::ui {

namespace {

// A template so that each maker gets back its exact control type, with no cast.
template <typename Control>
Control* named(Control* control, const char* name, Twips at)
{
    control->setObjectName(name);
    placeInTwips(*control, at.left, at.top, at.width, at.height);
    return control;
}

} // namespace

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& title, Twips at)
{
    return named(new QGroupBox(title, parent), name, at);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, Twips at)
{
    auto* label = named(new QLabel(text, parent), name, at);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit* makeTextBox(QWidget* parent, const char* name, Twips at)
{
    return named(new QLineEdit(parent), name, at);
}

QListWidget* makeList(QWidget* parent, const char* name, Twips at)
{
    auto* list = named(new QListWidget(parent), name, at);
    // Single selection keeps the selection to one row at most, which is what selectedRow expects.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, Twips at)
{
    auto* button = named(new QPushButton(text, parent), name, at);
    // With auto-default off, a button does not become the default when it takes focus, so Enter
    // does not press whichever button happens to have focus.
    button->setAutoDefault(false);
    return button;
}

QRadioButton* makeOption(QWidget* parent, const char* name, const QString& text, Twips at)
{
    return named(new QRadioButton(text, parent), name, at);
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& text, Twips at)
{
    return named(new QCheckBox(text, parent), name, at);
}

std::optional<std::size_t> selectedRow(const QListWidget& list)
{
    const QList<QListWidgetItem*> selected = list.selectedItems();
    // Both no selection and several selected rows give nothing.
    if (selected.size() != 1)
        return std::nullopt;
    return static_cast<std::size_t>(list.row(selected.front()));
}

} // namespace pw::ui
