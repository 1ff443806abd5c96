/*
 * Names a process by its id together with the start time read from /proc/PID/stat, and turns that
 * pair to and from the "<pid>-<start>" text. isOwnerAlive reads the start time again and compares
 * it, so a reused id with a different start time counts as ended. startingRunIsAlive takes the run
 * named in the environment variable and checks that this process's parent is still that run.
 */
#include "shell/RunOwner.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace pw {

std::optional<unsigned long long> processStartTime(pid_t pid)
{
    if (pid <= 0)
        return std::nullopt;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return std::nullopt;
    // The command name in parentheses may hold blanks and ')'; the fields follow the last one.
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(close + 1));
    std::string state;
    fields >> state;
    // A zombie (Z) or dead (X, x) process gives nothing, just like one that is missing.
    if (state == "Z" || state == "X" || state == "x")
        return std::nullopt;
    std::string skipped;
    // After the ')' the stream stands at field 3, the state; skipping fields 4 to 21 leaves field
    // 22, the start time, as the next read.
    for (int field = 4; field < 22; ++field)
        fields >> skipped;
    unsigned long long start = 0;
    if (!(fields >> start))
        return std::nullopt;
    return start;
}

RunOwner thisProcessOwner()
{
    // Computed once per process; if /proc cannot be read, the start time stays 0.
    static const RunOwner self{::getpid(), processStartTime(::getpid()).value_or(0)};
    return self;
}

std::optional<RunOwner> parseRunOwner(std::string_view text)
{
    const size_t dash = text.find('-');
    // Digits are needed on both sides of the dash: "-5", "5-" and "5" are refused.
    if (dash == std::string_view::npos || dash == 0 || dash + 1 >= text.size())
        return std::nullopt;
    const auto number = [](std::string_view digits, auto& value) {
        // Checked first so that a sign, blank or '+' is refused; from_chars then rejects overflow
        // through ec.
        if (digits.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return ec == std::errc() && end == digits.data() + digits.size();
    };
    RunOwner owner;
    long long pid = 0;
    if (!number(text.substr(0, dash), pid) || pid <= 0 || !number(text.substr(dash + 1), owner.startTime))
        return std::nullopt;
    owner.pid = static_cast<pid_t>(pid);
    return owner;
}

bool isOwnerAlive(const RunOwner& owner)
{
    const auto start = processStartTime(owner.pid);
    return start && *start == owner.startTime;
}

bool startingRunIsAlive()
{
    const char* named = std::getenv(kRunOwnerVariable);
    // An unset or empty variable means the process was started by hand, so nothing stops it.
    if (named == nullptr || *named == '\0')
        return true;
    const auto owner = parseRunOwner(named);
    // For example, "1234-98765" passes only when the parent pid is 1234 and that process still has
    // start time 98765.
    return owner && owner->pid == ::getppid() && isOwnerAlive(*owner);
}

} // namespace pw
