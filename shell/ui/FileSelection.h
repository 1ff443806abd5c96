#pragma once
// A multiple selection of an open dialog as the folder and the chosen names, split by
// GetDlgFileInfo like the dialog value it stands for. Files from more than one folder
// cannot come from one dialog and are refused like a value that does not split.
#include "shell/ui/DlgFileInfo.h"

#include <QStringList>

namespace pw::ui {

DlgFileInfo splitFileSelection(const QStringList& files);

} // namespace pw::ui
