#include "shell/RunCancellation.h"

#include "shell/UserError.h"

#include <csignal>

namespace pw {

namespace {

volatile std::sig_atomic_t g_signal = 0;
volatile pid_t g_group = 0;
struct sigaction g_previousInt {};
struct sigaction g_previousTerm {};

void onSignal(int signal)
{
    g_signal = signal;
    if (const pid_t group = g_group; group > 0)
        ::kill(-group, SIGKILL);
}

} // namespace

CancelOnSignals::CancelOnSignals()
{
    g_signal = 0;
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

int cancellingSignal()
{
    return g_signal;
}

void stopIfCancelled()
{
    if (g_signal != 0)
        throw UserError("The run was cancelled.");
}

void setCancellableGroup(pid_t group)
{
    g_group = group;
    // a signal that came while the tool was being started finds it here
    if (group > 0 && g_signal != 0)
        ::kill(-group, SIGKILL);
}

} // namespace pw
