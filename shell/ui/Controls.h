#pragma once
// Small makers for the controls of the windows: each control gets its design name (the
// language captions and the tests find it by that name) and its place in twips.
#include <QString>

#include <cstddef>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace pw::ui {

struct Twips {
    int left, top, width, height;
};

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& title, Twips at);
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, Twips at);
QLineEdit* makeTextBox(QWidget* parent, const char* name, Twips at);
QListWidget* makeList(QWidget* parent, const char* name, Twips at);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, Twips at);
QRadioButton* makeOption(QWidget* parent, const char* name, const QString& text, Twips at);
QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& text, Twips at);

// The one selected row of a single-selection list, if a row is selected.
std::optional<std::size_t> selectedRow(const QListWidget& list);

} // namespace pw::ui
