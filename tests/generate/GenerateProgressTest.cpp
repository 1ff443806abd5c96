// A Generate large enough for every tool to report along the way: the run's progress
// only grows, ends at exactly 100 % and names its steps in order; a run that makes no
// pack never claims 100 %.
#include "GenerateRun.h"
#include "support/ProgressChecks.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace pwtest;
using pw::RunStep;

// Text-like bytes: LZX works on them for a while, unlike on zeros.
std::string wordsOf(std::size_t size, unsigned seed)
{
    static const char* const words[] = {"setup ", "copy ", "file ", "windows ", "inf ", "cab ", "\r\n", "data "};
    std::string text;
    text.reserve(size + 16);
    while (text.size() < size)
        text += words[(seed = seed * 1103515245u + 12345u) >> 29];
    text.resize(size);
    return text;
}

TEST(GenerateProgress, AWholeRunGrowsToExactlyOneHundredPercentStepByStep)
{
    GenerateRun run;
    const fs::path source = run.dir / "Big";
    for (unsigned k = 0; k < 24; ++k)
        writeFile(source / ("sub" + std::to_string(k % 4)) / ("part" + std::to_string(k) + ".txt"),
                  wordsOf(1 << 20, k + 1));
    run.project.appendSourceFolder(source, "16422");

    ASSERT_EQ(run.generate(), pw::InfOutcome::Made) << (run.user.messages.empty() ? "" : run.user.messages.back().text);
    expectProgressOfAWholeRun(run.user.progress,
                              {RunStep::Scan, RunStep::Copy, RunStep::InnerCabinet, RunStep::OuterCabinet});
    EXPECT_GE(reportsWithinStep(run.user.progress, RunStep::InnerCabinet), 1u)
        << "makecab said nothing while it worked";
    // the bar is shown before the success message, never after
    EXPECT_EQ(run.user.messages.size(), 1u);
}

TEST(GenerateProgress, ARunThatMakesNoPackNeverClaimsToBeDone)
{
    GenerateRun run;
    writeFile(run.dir / "src" / "a.txt", "a");
    run.project.appendSourceFolder(run.dir / "src", "16422");
    run.runner.before = [](const std::string& line) { return line.find("cab") == std::string::npos; };

    EXPECT_EQ(run.generate(), pw::InfOutcome::NotMade);
    ASSERT_FALSE(run.user.progress.empty());
    for (const auto& shown : run.user.progress) {
        EXPECT_LT(shown.fraction, 1.0);
        EXPECT_FALSE(shown.finished);
    }
}

} // namespace
