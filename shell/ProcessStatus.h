#pragma once
// IsProcessRunning: whether a process id still names a live process.
#include <sys/types.h>

namespace pw {

// True while the process exists and has not ended. A zombie (ended, not yet reaped)
// counts as ended.
bool isProcessRunning(pid_t pid);

} // namespace pw
