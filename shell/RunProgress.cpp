/*
 * Turns step changes and counts within a step into one fraction for the whole run, shown through
 * the UserInterface. The shares of the steps lie end to end. The fraction is the shares of earlier
 * steps plus the current share times partDone_. It is kept from falling in shown_ and held below 1
 * until finish. publish limits updates to one per kProgressShowInterval unless a step change or
 * the finish forces one, and it estimates the remaining time from the elapsed time and the
 * fraction so far.
 */
#include "shell/RunProgress.h"

#include <algorithm>

namespace pw {

namespace {

// An estimate from the first moments of a run says more about start-up than the run.
constexpr double kEstimateFromFraction = 0.03;
constexpr std::chrono::milliseconds kEstimateAfter{2000};

} // namespace

RunProgress::RunProgress(std::span<const StepShare> steps, UserInterface& ui, Clock clock)
    : steps_(steps.begin(), steps.end())
    , ui_(ui)
    , clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); }))
    , started_(clock_())
{
    // `steps` must not be empty; the run starts on the first step.
    state_.step = steps_.front().step;
    publish(true);
}

double RunProgress::stepStart() const
{
    double start = 0;
    // With kInfPackSteps and current_ at 2, the start is 0.02 + 0.10 = 0.12.
    for (std::size_t i = 0; i < current_; ++i)
        start += steps_[i].share;
    return start;
}

void RunProgress::enter(RunStep step, std::uint64_t total)
{
    // The search starts at the current step, so a step already passed or not listed leaves
    // current_ where it is, while the counters below still reset.
    for (std::size_t i = current_; i < steps_.size(); ++i)
        if (steps_[i].step == step) {
            current_ = i;
            break;
        }
    partDone_ = 0;
    state_.step = steps_[current_].step;
    state_.stepDone = 0;
    state_.stepTotal = total;
    state_.file.clear();
    publish(true);
}

void RunProgress::advance(std::uint64_t done, std::string_view file, std::uint64_t total)
{
    if (total != 0)
        state_.stepTotal = total;
    // Without any total the raw count is shown and the part stays 0, so the bar does not move
    // inside the step.
    state_.stepDone = state_.stepTotal != 0 ? std::min(done, state_.stepTotal) : done;
    const double part = state_.stepTotal != 0 ? static_cast<double>(state_.stepDone) / state_.stepTotal : 0;
    // partDone_ never falls within a step, even when a later count is smaller.
    partDone_ = std::max(partDone_, part);
    if (!file.empty())
        state_.file = std::string(file);
    publish(false);
}

void RunProgress::advanceFraction(double part, std::string_view file)
{
    partDone_ = std::max(partDone_, std::clamp(part, 0.0, 1.0));
    if (!file.empty())
        state_.file = std::string(file);
    publish(false);
}

void RunProgress::finish()
{
    current_ = steps_.size() - 1;
    partDone_ = 1;
    state_.finished = true;
    state_.stepDone = state_.stepTotal;
    publish(true);
}

void RunProgress::publish(bool always)
{
    const auto now = clock_();
    if (!always && now - lastShown_ < kProgressShowInterval)
        return;
    lastShown_ = now;
    // a step that ends before its share is used up leaves the bar where it was, not behind
    double fraction = state_.finished ? 1.0 : stepStart() + steps_[current_].share * partDone_;
    // Held at 0.999 so that only finish() shows 1.
    fraction = std::min(fraction, state_.finished ? 1.0 : 0.999);
    shown_ = std::max(shown_, fraction);
    state_.fraction = shown_;
    state_.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - started_);
    state_.remaining.reset();
    // Both thresholds must hold. remaining = elapsed × (1 − f) / f, so 10 s elapsed at f = 0.25
    // gives 30 s.
    if (!state_.finished && shown_ >= kEstimateFromFraction && state_.elapsed >= kEstimateAfter)
        state_.remaining = std::chrono::milliseconds(
            static_cast<long long>(state_.elapsed.count() * (1 - shown_) / shown_));
    ui_.showProgress(state_);
}

ProgressSnapshot RunProgress::snapshot() const
{
    return state_;
}

} // namespace pw
