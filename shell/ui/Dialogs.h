#pragma once
// Every dialog the windows open goes through this seam, so that tests can answer
// them from a script. Filters are in the Windows form "label (*.ext)|*.ext|".
#include "shell/UserInterface.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace pw::ui {

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // One existing file; nothing when cancelled.
    virtual std::optional<QString> openFile(QWidget* owner, const QString& title, const QString& filter) = 0;
    // Several files from one folder, in selection order; empty when cancelled.
    virtual QStringList openFiles(QWidget* owner, const QString& title, const QString& filter) = 0;
    // Nothing when cancelled. The dialog does not ask about replacing a file.
    virtual std::optional<QString> saveFile(QWidget* owner, const QString& filter, const QString& defaultName) = 0;
    // An empty string when cancelled.
    virtual QString pickFolder(QWidget* owner, const QString& title) = 0;

    virtual void message(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) = 0;
    // A message with a button `offer` beside OK; true when that button was pressed.
    virtual bool messageOffering(QWidget* owner, const QString& text, const QString& title, MessageIcon icon,
                                 const QString& offer) = 0;
    // True for OK.
    virtual bool askOkCancel(QWidget* owner, const QString& text, const QString& title) = 0;
    // True for Yes.
    virtual bool askYesNo(QWidget* owner, const QString& text, const QString& title) = 0;
};

} // namespace pw::ui
