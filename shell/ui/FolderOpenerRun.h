#pragma once
// Starts xdg-open on a made file's folder beside the wizard (it may wait for the file
// manager it starts) and reports a failure once it has ended.
#include "shell/FolderOpener.h"

#include <functional>
#include <string>

class QObject;

namespace pw::ui {

// `failed` gets the user's words for it; it is not called once `context` is gone.
void startFolderOpening(const FolderOpening& opening, QObject* context,
                        std::function<void(const std::string& problem)> failed);

} // namespace pw::ui
