#pragma once
// A run is cancelled by the busy window's Cancel or, on the command line, by Ctrl-C and
// SIGTERM: the tool running at that moment ends at once with everything it started, no
// further tool starts, the generator's cancel path takes every work file away, and the
// command exits with 128 + the signal. Without a cancel nothing changes.
#include "shell/UserError.h"
#include "shell/UserText.h"

#include <sys/types.h>

namespace pw {

inline constexpr TextKey kRunCancelledText{"progress", "run cancelled", "运行已取消。"};

// Thrown where a cancelled run notices it; the generators catch it before any other error.
class RunCancelled : public UserError {
public:
    RunCancelled() : UserError(say(kRunCancelledText)) {}
};

// Ctrl-C and SIGTERM cancel the run while this lives; a new run starts uncancelled.
class CancelOnSignals {
public:
    CancelOnSignals();
    ~CancelOnSignals();
    CancelOnSignals(const CancelOnSignals&) = delete;
    CancelOnSignals& operator=(const CancelOnSignals&) = delete;
};

// A run behind the busy window starts uncancelled.
void beginCancellableRun();

// The Cancel of the window: the run stops as on a signal (async-signal-safe).
void cancelRun();

// True once the run was cancelled, by a window or a signal.
bool runIsCancelled();

// The signal that cancelled the run; 0 while it goes on or when a window cancelled it.
int cancellingSignal();

// Throws RunCancelled once the run was cancelled.
void stopIfCancelled();

// The process group of the tool now running (0: none), ended by a cancel.
void setCancellableGroup(pid_t group);

} // namespace pw
