#pragma once
// The progress of one generator run over all its steps. Each step has a share of the
// whole run, taken from what it costs on a typical pack (compressing costs far more than
// copying); inside a step the share fills with the step's bytes done of its total. The
// fraction shown never falls, reaches 1 only at finish(), and the user seam hears of it
// a few times a second at most, besides every change of step and the finish.
#include "shell/ProgressSnapshot.h"
#include "shell/UserInterface.h"

#include <chrono>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace pw {

struct StepShare {
    RunStep step;
    double share; // of the whole run; the shares of a run add up to 1
};

inline constexpr StepShare kInfPackSteps[] = {
    {RunStep::Scan, 0.02},
    {RunStep::Copy, 0.10},
    {RunStep::InnerCabinet, 0.80},
    {RunStep::OuterCabinet, 0.08},
};

inline constexpr StepShare kT13Steps[] = {
    {RunStep::Packing, 0.85},
    {RunStep::Joining, 0.05},
    {RunStep::FinalArchive, 0.10},
};

class RunProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    RunProgress(std::span<const StepShare> steps, UserInterface& ui, Clock clock = {});

    // Moves on to `step` (a later one than the current); earlier steps count as done.
    void enter(RunStep step, std::uint64_t total = 0);
    // Bytes done of the current step (of `total` when it is given, replacing the old one).
    void advance(std::uint64_t done, std::string_view file = {}, std::uint64_t total = 0);
    // Part of the current step done, 0 to 1, for steps made of several tool runs.
    void advanceFraction(double part, std::string_view file = {});
    void finish();

    ProgressSnapshot snapshot() const;

private:
    void publish(bool always);
    double stepStart() const;

    std::vector<StepShare> steps_;
    UserInterface& ui_;
    Clock clock_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastShown_{};
    std::size_t current_ = 0;
    double partDone_ = 0;
    double shown_ = 0;
    ProgressSnapshot state_;
};

inline constexpr std::chrono::milliseconds kProgressShowInterval{100};

} // namespace pw
