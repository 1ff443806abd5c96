/*
 * Rebuilds the dialog value from Qt's chosen paths and splits it with getDlgFileInfo. One file is
 * passed as its full path. Several are passed as the first file's folder followed by each name
 * after a NUL.
 */
#include "shell/ui/FileSelection.h"

#include <QFileInfo>

namespace pw::ui {

DlgFileInfo splitFileSelection(const QStringList& files)
{
    if (files.isEmpty())
        return DlgFileInfo{0, {}, {}, true};
    const QString folder = QFileInfo(files.front()).absolutePath();
    if (files.size() == 1)
        return getDlgFileInfo(QFileInfo(files.front()).absoluteFilePath().toStdString(), folder.toStdString());

    std::string value = folder.toStdString();
    for (const QString& file : files) {
        const QFileInfo info(file);
        // A file outside the first file's folder fails the whole selection.
        if (info.absolutePath() != folder)
            return DlgFileInfo{0, {}, {}, true};
        value += '\0';
        value += info.fileName().toStdString();
    }
    return getDlgFileInfo(value, folder.toStdString());
}

} // namespace pw::ui
