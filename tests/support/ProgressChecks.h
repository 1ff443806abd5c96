#pragma once
// What every finished run's progress must look like, whatever made it: a fraction that
// only grows, exactly 1 at the end and only there, and the expected steps in order.
#include "shell/ProgressSnapshot.h"

#include <gtest/gtest.h>

#include <vector>

namespace pwtest {

inline void expectProgressOfAWholeRun(const std::vector<pw::ProgressSnapshot>& shown,
                                      const std::vector<pw::RunStep>& steps)
{
    ASSERT_FALSE(shown.empty());
    std::vector<pw::RunStep> seen;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(shown[i].fraction, shown[i - 1].fraction) << "report " << i << " fell back";
            EXPECT_GE(shown[i].elapsed, shown[i - 1].elapsed) << "report " << i;
        }
        if (seen.empty() || seen.back() != shown[i].step)
            seen.push_back(shown[i].step);
        if (i + 1 < shown.size()) {
            EXPECT_LT(shown[i].fraction, 1.0) << "report " << i << " of " << shown.size();
            EXPECT_FALSE(shown[i].finished) << "report " << i;
        }
    }
    EXPECT_EQ(shown.back().fraction, 1.0);
    EXPECT_EQ(shown.back().percent(), 100);
    EXPECT_TRUE(shown.back().finished);
    EXPECT_EQ(seen, steps);
}

// Reports from inside a step: its tool said which file it was working on.
inline std::size_t reportsWithinStep(const std::vector<pw::ProgressSnapshot>& shown, pw::RunStep step)
{
    std::size_t count = 0;
    for (const auto& s : shown)
        if (s.step == step && !s.file.empty() && !s.finished)
            ++count;
    return count;
}

} // namespace pwtest
