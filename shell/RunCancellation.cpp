/*
 * Keeps the run's cancel state in sig_atomic_t globals that the signal handler, the window's
 * Cancel and the run itself all read or write. A cancel sets the flag and sends SIGKILL to the
 * whole process group of the tool now running; the run then notices the flag through
 * stopIfCancelled or runIsCancelled. CancelOnSignals installs the handler for SIGINT and SIGTERM
 * and puts the earlier actions back when it ends.
 */
#include "shell/RunCancellation.h"

#include <csignal>

namespace pw {

namespace {

volatile std::sig_atomic_t g_cancelled = 0;
volatile std::sig_atomic_t g_signal = 0;
volatile pid_t g_group = 0;
struct sigaction g_previousInt {};
struct sigaction g_previousTerm {};

void endRunningTool()
{
    // Reading g_group once keeps the test and the kill on the same value; a negative pid makes
    // kill reach every process in the group.
    if (const pid_t group = g_group; group > 0)
        ::kill(-group, SIGKILL);
}

void onSignal(int signal)
{
    g_signal = signal;
    g_cancelled = 1;
    endRunningTool();
}

} // namespace

CancelOnSignals::CancelOnSignals()
{
    // Flags left by an earlier run are cleared before the handler can set them anew.
    beginCancellableRun();
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &g_previousInt);
    ::sigaction(SIGTERM, &action, &g_previousTerm);
}

CancelOnSignals::~CancelOnSignals()
{
    ::sigaction(SIGINT, &g_previousInt, nullptr);
    ::sigaction(SIGTERM, &g_previousTerm, nullptr);
}

void beginCancellableRun()
{
    g_signal = 0;
    g_cancelled = 0;
}

void cancelRun()
{
    g_cancelled = 1;
    endRunningTool();
}

bool runIsCancelled()
{
    return g_cancelled != 0;
}

int cancellingSignal()
{
    return g_signal;
}

void stopIfCancelled()
{
    if (g_cancelled != 0)
        throw RunCancelled();
}

void setCancellableGroup(pid_t group)
{
    g_group = group;
    // a cancel that came while the tool was being started finds it here
    if (group > 0 && g_cancelled != 0)
        ::kill(-group, SIGKILL);
}

} // namespace pw
