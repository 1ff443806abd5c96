/*
 * Implements the dialog seam with Qt. File dialogs take the Windows-style filter, turned into Qt's
 * name filters, and signal a cancel with an empty optional, list or string. Message boxes are
 * built by runBox, or by hand when an extra button is offered. Each box gets a caption (the
 * program's name when none is given) and a spacer that keeps that caption from being cut off.
 */
#include "shell/ui/QtDialogs.h"

#include "shell/ui/FileDialogFilter.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QSpacerItem>
#include <QMessageBox>
#include <QPushButton>

namespace pw::ui {

namespace {

QString qtFilter(const QString& windowsFilter)
{
    QStringList filters;
    for (const std::string& f : qtNameFilters(windowsFilter.toStdString()))
        filters << QString::fromStdString(f);
    // qtNameFilters yields one Qt filter per entry, and Qt expects them joined by ";;".
    return filters.join(";;");
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    // MessageIcon::None, and any value outside the enum, gives a box without an icon.
    return QMessageBox::NoIcon;
}

void keepTitleWhole(QMessageBox& box, const QString& title)
{
    // A short text would make the box narrower than its title; room for it beside the
    // title bar's buttons keeps the caption whole.
    constexpr int kTitleBarExtras = 120;
    // The spacer goes in a new row below all others and spans every column, so it only sets a
    // minimum width: the title's width in the box's font plus 120 pixels. If the layout is not a
    // grid, the box is left as it is.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(box.fontMetrics().horizontalAdvance(title) + kTitleBarExtras, 0,
                                      QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

int runBox(QWidget* owner, QMessageBox::Icon icon, const QString& text, const QString& title,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, owner);
    box.setDefaultButton(defaultButton);
    keepTitleWhole(box, title);
    // With standard buttons, exec returns the StandardButton that was pressed; the ask methods
    // compare it with Ok or Yes.
    return box.exec();
}

} // namespace

QString captionOrProgramName(const QString& title)
{
    return title.isEmpty() ? QStringLiteral("Packwright") : title;
}

std::optional<QString> QtDialogs::openFile(QWidget* owner, const QString& title, const QString& filter)
{
    const QString file = QFileDialog::getOpenFileName(owner, title, QString(), qtFilter(filter));
    // An empty name means the user cancelled the dialog.
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

QStringList QtDialogs::openFiles(QWidget* owner, const QString& title, const QString& filter)
{
    // A cancel gives an empty list.
    return QFileDialog::getOpenFileNames(owner, title, QString(), qtFilter(filter));
}

std::optional<QString> QtDialogs::saveFile(QWidget* owner, const QString& filter, const QString& defaultName)
{
    // Qt asks nothing when the chosen file already exists; the path is returned as it is.
    const QString file = QFileDialog::getSaveFileName(owner, QString(), defaultName, qtFilter(filter), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

QString QtDialogs::pickFolder(QWidget* owner, const QString& title)
{
    // A cancel gives an empty string.
    return QFileDialog::getExistingDirectory(owner, title);
}

void QtDialogs::message(QWidget* owner, const QString& text, const QString& title, MessageIcon icon)
{
    runBox(owner, qtIcon(icon), text, captionOrProgramName(title), QMessageBox::Ok, QMessageBox::Ok);
}

bool QtDialogs::messageOffering(QWidget* owner, const QString& text, const QString& title, MessageIcon icon,
                                const QString& offer)
{
    QMessageBox box(qtIcon(icon), captionOrProgramName(title), text, QMessageBox::Ok, owner);
    QPushButton* offered = box.addButton(offer, QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    // with a second button Qt finds no way out by itself: Escape is OK
    box.setEscapeButton(QMessageBox::Ok);
    keepTitleWhole(box, box.windowTitle());
    box.exec();
    // Only the offered button returns true; OK, Escape and closing the box all return false.
    return box.clickedButton() == offered;
}

bool QtDialogs::askOkCancel(QWidget* owner, const QString& text, const QString& title)
{
    // Cancel, Escape and closing the box all count as "not OK".
    return runBox(owner, QMessageBox::NoIcon, text, captionOrProgramName(title), QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) ==
           QMessageBox::Ok;
}

bool QtDialogs::askYesNo(QWidget* owner, const QString& text, const QString& title)
{
    return runBox(owner, QMessageBox::NoIcon, text, captionOrProgramName(title), QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace pw::ui
