#pragma once
// The dialogs as the user meets them: Qt's file dialogs and message boxes.
#include "shell/ui/Dialogs.h"

namespace pw::ui {

class QtDialogs : public Dialogs {
public:
    std::optional<QString> openFile(QWidget* owner, const QString& title, const QString& filter) override;
    QStringList openFiles(QWidget* owner, const QString& title, const QString& filter) override;
    std::optional<QString> saveFile(QWidget* owner, const QString& filter, const QString& defaultName) override;
    QString pickFolder(QWidget* owner, const QString& title) override;
    void message(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) override;
    bool messageOffering(QWidget* owner, const QString& text, const QString& title, MessageIcon icon,
                         const QString& offer) override;
    bool askOkCancel(QWidget* owner, const QString& text, const QString& title) override;
    bool askYesNo(QWidget* owner, const QString& text, const QString& title) override;
};

// A message without a caption of its own carries the program's name, as Windows does.
QString captionOrProgramName(const QString& title);

} // namespace pw::ui
