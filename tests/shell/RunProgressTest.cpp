// The progress of a run as the windows and the command line show it: the report lines
// the tools send, the run's fraction over its steps, and the times it gives.
#include "shell/ProgressTexts.h"
#include "shell/RunProgress.h"
#include "shell/ToolProgress.h"

#include <gtest/gtest.h>


namespace {

using namespace std::chrono_literals;
using pw::ProgressSnapshot;
using pw::RunStep;
using pw::ToolProgress;

// A user interface that ignores every call except progress and keeps each snapshot, so checks can
// look at the last one or at the whole sequence. askYesNo answers no, and chooseSaveFile gives no
// file.
struct Shown : pw::UserInterface {
    std::vector<ProgressSnapshot> snapshots;
    void message(const std::string&, const std::string&, pw::MessageIcon) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> chooseSaveFile(const std::string&, const std::string&) override { return {}; }
    void logLine(const std::string&) override {}
    void setStatus(const std::string&) override {}
    void showProgress(const ProgressSnapshot& s) override { snapshots.push_back(s); }
};

// The clock handed to RunProgress reads now through a captured this. The FakeClock must therefore
// outlive the RunProgress, and tests move time by changing now.
struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    pw::RunProgress::Clock clock()
    {
        return [this] { return now; };
    }
};

TEST(ToolProgressLines, ReadBackWhatIsWritten)
{
    // The cases cover an empty Bytes report, a name with blanks, counts beyond 32 bits and a
    // non-ASCII name. Each must parse back equal to what was written.
    const ToolProgress reports[] = {
        {ToolProgress::Kind::Begin, "makecab", 0, 0, ""},
        {ToolProgress::Kind::Bytes, "", 0, 0, ""},
        {ToolProgress::Kind::Bytes, "", 12, 4096, "MyApp_bin_x.dll"},
        {ToolProgress::Kind::Bytes, "", 100, 100, "dir/a name with blanks.bin"},
        {ToolProgress::Kind::Bytes, "", 1ull << 40, 1ull << 41, "软件.exe"},
        {ToolProgress::Kind::SourcesOpen, "", 0, 0, ""},
    };
    for (const ToolProgress& report : reports) {
        const auto read = pw::parseProgressLine(pw::progressLine(report));
        ASSERT_TRUE(read) << pw::progressLine(report);
        EXPECT_EQ(*read, report);
    }
    // a line break in a name cannot split the report
    const auto read = pw::parseProgressLine(pw::progressLine({ToolProgress::Kind::Bytes, "", 1, 2, "a\nb"}));
    ASSERT_TRUE(read);
    // The line break is written as a blank, so the report stays on one line and the name reads
    // back changed.
    EXPECT_EQ(read->file, "a b");
}

TEST(ToolProgressLines, RefuseWhatIsNotAReport)
{
    // Refused: missing or extra words, non-numeric or negative counts, a done count above the
    // total, a doubled blank, a keyword in another letter case, and unrelated tool output.
    for (const char* line : {"", "begin ", "bytes", "bytes 1", "bytes 1 2", "bytes x 2 f", "bytes 3 2 more than all",
                             "bytes -1 2 f", "bytes 1  2 f", "Bytes 1 2 f", "7-Zip 26.02", "  42% + a.bin",
                             "sources", "sources open now"})
        EXPECT_FALSE(pw::parseProgressLine(line)) << '"' << line << '"';
}

TEST(RunProgress, FillsEachStepsShareAndEndsAtExactlyOne)
{
    Shown ui;
    FakeClock time;
    pw::RunProgress progress(pw::kInfPackSteps, ui, time.clock());
    // The constructor already shows a snapshot at fraction 0.
    EXPECT_EQ(ui.snapshots.back().fraction, 0);
    time.now += 1s;
    progress.enter(RunStep::Copy, 1000);
    // With kInfPackSteps, entering Copy gives 0.02, and 500 of 1000 bytes then adds 0.05, which is
    // half of a 0.10 share.
    EXPECT_DOUBLE_EQ(ui.snapshots.back().fraction, 0.02);
    time.now += 1s;
    progress.advance(500, "a.bin");
    EXPECT_DOUBLE_EQ(ui.snapshots.back().fraction, 0.02 + 0.05);
    EXPECT_EQ(ui.snapshots.back().file, "a.bin");
    EXPECT_EQ(ui.snapshots.back().stepDone, 500u);
    time.now += 1s;
    progress.enter(RunStep::InnerCabinet);
    // The third argument supplies the step's total when enter was given none; 4 of 4 then fills
    // InnerCabinet.
    progress.advance(1, "b", 4);
    time.now += 1s;
    progress.advance(4, "b", 4);
    // a step is never quite all of the run
    time.now += 1s;
    progress.enter(RunStep::OuterCabinet);
    progress.advance(10, "", 10);
    // Even the last step at 10 of 10 stays below 1.0. Only finish reaches exactly 1.0 and sets
    // finished.
    EXPECT_LT(ui.snapshots.back().fraction, 1.0);
    EXPECT_FALSE(ui.snapshots.back().finished);
    progress.finish();
    EXPECT_EQ(ui.snapshots.back().fraction, 1.0);
    EXPECT_TRUE(ui.snapshots.back().finished);
    EXPECT_EQ(ui.snapshots.back().percent(), 100);
    // Five one-second ticks passed since the start, so elapsed is 5 s, and a finished run shows no
    // remaining time.
    EXPECT_EQ(ui.snapshots.back().elapsed, 5s);
    EXPECT_FALSE(ui.snapshots.back().remaining);
}

TEST(RunProgress, NeverFallsBack)
{
    Shown ui;
    FakeClock time;
    pw::RunProgress progress(pw::kT13Steps, ui, time.clock());
    // Each action follows one more second, so throttling does not swallow any of these snapshots.
    const auto step = [&](auto action) {
        time.now += 1s;
        action();
    };
    step([&] { progress.advanceFraction(0.5); });
    step([&] { progress.advanceFraction(0.25); });        // a second 7-Zip run starting over
    step([&] { progress.advance(10, "", 100); });         // a smaller count in the same step
    step([&] { progress.enter(RunStep::Packing); });      // an earlier step
    step([&] { progress.enter(RunStep::FinalArchive); }); // skipping one
    step([&] { progress.enter(RunStep::Joining); });      // and back
    step([&] { progress.finish(); });
    // Whatever the calls do to the step or count, each shown fraction is at least the one before
    // it.
    for (std::size_t i = 1; i < ui.snapshots.size(); ++i)
        EXPECT_GE(ui.snapshots[i].fraction, ui.snapshots[i - 1].fraction) << i;
    EXPECT_EQ(ui.snapshots.back().fraction, 1.0);
}

TEST(RunProgress, TellsTheUserAFewTimesASecondBesidesEveryStepAndTheEnd)
{
    Shown ui;
    FakeClock time;
    pw::RunProgress progress(pw::kInfPackSteps, ui, time.clock());
    progress.enter(RunStep::Copy, 1'000'000);
    const std::size_t before = ui.snapshots.size();
    // 1000 advances 1 ms apart span one second. The bound of 9 to 11 snapshots shows that updates
    // are throttled to about ten a second.
    for (int i = 1; i <= 1000; ++i) {
        time.now += 1ms;
        progress.advance(static_cast<std::uint64_t>(i) * 1000);
    }
    EXPECT_LE(ui.snapshots.size() - before, 11u);
    EXPECT_GE(ui.snapshots.size() - before, 9u);
    progress.enter(RunStep::InnerCabinet);
    // A step change is shown at once, even within the throttle interval.
    EXPECT_EQ(ui.snapshots.back().step, RunStep::InnerCabinet);
    progress.finish();
    EXPECT_TRUE(ui.snapshots.back().finished);
}

TEST(RunProgress, EstimatesTheTimeLeftOnlyOnceItMeansSomething)
{
    Shown ui;
    FakeClock time;
    pw::RunProgress progress(pw::kInfPackSteps, ui, time.clock());
    time.now += 10s;
    progress.enter(RunStep::Copy, 100);
    progress.advance(1);
    // After 10 s, only 1 byte of 100 in Copy has gone, and no estimate is given yet.
    EXPECT_FALSE(ui.snapshots.back().remaining) << "hardly begun";
    progress.enter(RunStep::InnerCabinet, 100);
    // Entering InnerCabinet moves the fraction far enough that an estimate now appears.
    EXPECT_TRUE(ui.snapshots.back().remaining);

    // quick reports to the same Shown, so its snapshots are appended after those of progress.
    pw::RunProgress quick(pw::kInfPackSteps, ui, time.clock());
    quick.enter(RunStep::InnerCabinet, 100);
    time.now += 500ms;
    quick.advance(50);
    // Half of InnerCabinet after only 0.5 s still gives no estimate.
    EXPECT_FALSE(ui.snapshots.back().remaining) << "too early";
    time.now += 10s;
    quick.advance(50); // the bar stands at 0.52 after 10.5 s
    ASSERT_TRUE(ui.snapshots.back().remaining);
    // The estimate is elapsed times (1 - fraction) / fraction: 10.5 x 0.48 / 0.52 is about 9.69 s.
    EXPECT_NEAR(ui.snapshots.back().remaining->count() / 1000.0, 10.5 * (1 - 0.52) / 0.52, 0.01);
}

TEST(ProgressTexts, ClockTimes)
{
    const struct {
        std::chrono::milliseconds time;
        const char* text;
    } rows[] = {{0ms, "0:00"}, {999ms, "0:00"}, {7s, "0:07"}, {754s, "12:34"}, {3723s, "1:02:03"}, {36000s, "10:00:00"}};
    for (const auto& r : rows)
        EXPECT_EQ(pw::clockText(r.time), r.text);
}

} // namespace
