#pragma once
// Ctrl-C and SIGTERM on the command line cancel a run as its Cancel would: the tool
// running at that moment ends at once with everything it started, no further tool
// starts, the generator's failure path takes every work file away, and the command
// exits with 128 + the signal. Without a CancelOnSignals in place nothing changes.
#include <sys/types.h>

namespace pw {

class CancelOnSignals {
public:
    CancelOnSignals();
    ~CancelOnSignals();
    CancelOnSignals(const CancelOnSignals&) = delete;
    CancelOnSignals& operator=(const CancelOnSignals&) = delete;
};

// The signal that cancelled the run; 0 while it goes on.
int cancellingSignal();

// Throws a UserError saying the run was cancelled, once it was.
void stopIfCancelled();

// The process group of the tool now running (0: none), ended by a cancel.
void setCancellableGroup(pid_t group);

} // namespace pw
