// The command line's progress (--progress off a terminal) and Ctrl-C / SIGTERM at each
// step it names: the run stops with 128 + the signal, no process of it stays, its work
// folder is gone, the program folder is as before, and an existing output keeps its bytes.
#include "shell/ProcessSpawn.h"
#include "shell/ProgressTexts.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Noise.h"
#include "support/OtherProcesses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace pwtest;

// A packwright run whose error output (the progress lines among it) is read as it comes.
class WatchedRun {
public:
    // The pipe's write end becomes the child's error output. The parent keeps only the read end,
    // and O_CLOEXEC stops other spawned children from inheriting either end.
    WatchedRun(std::vector<std::string> args, std::vector<std::string> env)
    {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pw::SpawnRequest request;
        request.program = PACKWRIGHT_EXE;
        request.arguments = std::move(args);
        request.extraEnvironment = std::move(env);
        request.extraEnvironment.push_back("PACKWRIGHT_LANGUAGE="); // the built-in texts
        request.discardOutput = true;
        request.errorOutput = fds[1];
        pid_ = pw::spawnProcess(request);
        ::close(fds[1]);
        fd_ = fds[0];
    }
    ~WatchedRun()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // True once a line holding `text` has come, false when the run ended first.
    bool waitForLineWith(std::string_view text)
    {
        // Gives up after 120 seconds of wall time even if the run is still talking.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < deadline) {
            if (said_.find(text) != std::string::npos)
                return true;
            // At end of output the run has said all it will, so the answer is whether the text
            // came.
            if (!readSome(100))
                return said_.find(text) != std::string::npos;
        }
        return false;
    }

    // Exit status; everything said is in said().
    int finish()
    {
        // Drains the pipe to end of file before reaping. This way said() holds everything and the
        // child never blocks on a full pipe.
        while (readSome(100)) {
        }
        return pw::waitForExit(pid_);
    }

    pid_t pid() const { return pid_; }
    const std::string& said() const { return said_; }

private:
    // Waits up to waitMs for data. A timeout or poll failure returns true (keep going), as does a
    // chunk appended to said_. Only end of file or a read error returns false.
    bool readSome(int waitMs)
    {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0)
            return true;
        char chunk[4096];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got <= 0)
            return false;
        said_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string said_;
};

bool anyNameHolds(const fs::path& folder, const std::string& part)
{
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().find(part) != std::string::npos)
            return true;
    return false;
}

// A progress line is any line holding a percent sign followed by two spaces, such as one starting
// "100%  ". A last line without a newline still counts.
std::vector<std::string> progressLinesOf(const std::string& said)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < said.size()) {
        std::size_t end = said.find('\n', at);
        if (end == std::string::npos)
            end = said.size();
        const std::string line = said.substr(at, end - at);
        if (line.find("%  ") != std::string::npos)
            lines.push_back(line);
        // Skips past the newline. When none was found, end + 1 passes said.size() and ends the
        // loop.
        at = end + 1;
    }
    return lines;
}

// Many small files make the scan and the copy take a moment; big ones the cabinets.
struct InfSources {
    TempDir dir;
    InfSources()
    {
        // Two 12 MiB zero files plus one byte each, 16 MiB of noise, and 100 × 120 = 12000 small
        // files below.
        for (int k = 0; k < 2; ++k)
            writeFile(dir / "src" / ("part" + std::to_string(k) + ".bin"), std::string(12 << 20, '\0') + "x");
        writeFile(dir / "src" / "noise.bin", pwtest::noise(16 << 20, 1));
        // enough small files that linking them into the work folder takes a moment to cancel in
        for (int d = 0; d < 100; ++d)
            for (int f = 0; f < 120; ++f)
                writeFile(dir / "src" / ("d" + std::to_string(d)) / ("f" + std::to_string(f) + ".txt"),
                          "small file " + std::to_string(f));
    }
};

TEST(CommandLineProgress, LinesOffATerminalOnlyWhenAskedAndEndingAtOneHundred)
{
    TempDir dir;
    writeFile(dir / "src" / "a.bin", pwtest::noise(6 << 20, 3));
    const std::vector<std::string> env = {"PACKWRIGHT_PROGRAM_FOLDER=" + (dir / "program").string()};
    fs::create_directories(dir / "program");
    const std::vector<std::string> args = {"inf", "--name", "A", "--version", "1", "--source", (dir / "src").string(),
                                           "-o", (dir / "A.cab").string(), "--overwrite"};

    const ProgramResult quiet = runPackwright(args, {}, env);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    // The same run without --progress, its error output not a terminal, must print no progress
    // line.
    EXPECT_TRUE(progressLinesOf(quiet.err).empty()) << quiet.err;

    auto withProgress = args;
    withProgress.push_back("--progress");
    const ProgramResult shown = runPackwright(withProgress, {}, env);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const auto lines = progressLinesOf(shown.err);
    // At least four progress lines are needed before the order checks below mean anything.
    ASSERT_GE(lines.size(), 4u) << shown.err;
    int last = -1;
    for (const std::string& line : lines) {
        // std::stoi reads the leading digits and stops at "%", so "42%  ..." gives 42. Percentages
        // must never go down.
        const int percent = std::stoi(line);
        EXPECT_GE(percent, last) << line;
        last = percent;
    }
    EXPECT_TRUE(lines.back().starts_with("100%  ")) << lines.back();
    std::size_t at = 0;
    // Each step's built-in text is searched for from where the previous one was found, so scan,
    // copy, inner cabinet and outer cabinet must appear in that order.
    for (const pw::TextKey* step : {&pw::kScanStepText, &pw::kCopyStepText, &pw::kInnerCabinetStepText,
                                    &pw::kOuterCabinetStepText}) {
        at = shown.err.find(step->builtIn, at);
        EXPECT_NE(at, std::string::npos) << step->key << " missing or out of order";
    }
}

struct Moment {
    const char* what;
    int signal;
    // A reference to one of the TextKeys. Its builtIn text is what the run prints, since
    // WatchedRun empties PACKWRIGHT_LANGUAGE.
    const pw::TextKey& step;
};

TEST(CommandLineProgress, InfPackCancelledAtEachStepLeavesNothing)
{
    const Moment moments[] = {
        {"scan, SIGTERM", SIGTERM, pw::kScanStepText},
        {"copy, SIGINT", SIGINT, pw::kCopyStepText},
        {"inner cabinet, SIGTERM", SIGTERM, pw::kInnerCabinetStepText},
        {"outer cabinet, SIGINT", SIGINT, pw::kOuterCabinetStepText},
    };
    // One set of sources serves all four moments. The program, run and out paths are reused, and
    // each case demands them empty or unchanged again.
    InfSources sources;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        const fs::path program = sources.dir / "program";
        const fs::path runtime = sources.dir / "run";
        const fs::path out = sources.dir / "out";
        fs::create_directories(program);
        fs::create_directories(runtime);
        writeFile(out / "Big_1.0_Addon.cab", "the pack made last week");

        WatchedRun run({"inf", "--name", "Big", "--version", "1.0", "--source", (sources.dir / "src").string(), "-o",
                        (out / "Big_1.0_Addon.cab").string(), "--overwrite", "--progress"},
                       {"PACKWRIGHT_PROGRAM_FOLDER=" + program.string(), "TMPDIR=" + runtime.string()});
        // The signal goes out once the step's text shows up, or after the deadline or end of
        // output. So the run always ends, and reached is asserted only after finish().
        const bool reached = run.waitForLineWith(m.step.builtIn);
        ::kill(run.pid(), m.signal);
        const int status = run.finish();
        ASSERT_TRUE(reached) << "the run never got there: " << run.said();
        EXPECT_EQ(status, 128 + m.signal) << run.said();
        EXPECT_TRUE(pwtest::processesWorkingUnder(runtime).empty());
        EXPECT_TRUE(fs::is_empty(runtime)) << "work files left in " << runtime;
        EXPECT_TRUE(fs::is_empty(program));
        EXPECT_EQ(readFile(out / "Big_1.0_Addon.cab"), "the pack made last week");
        EXPECT_FALSE(anyNameHolds(out, ".pwtmp")) << "a temporary is left beside the output";
        // stopped in the step it was cancelled in, not later
        const auto lines = progressLinesOf(run.said());
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(m.step.builtIn), std::string::npos) << lines.back();
        // The last progress line names the cancelled step and is short of 100%, so the run did not
        // move on to a later step before stopping.
        EXPECT_EQ(lines.back().find("100%"), std::string::npos);
    }
}

TEST(CommandLineProgress, T13PackageCancelledWhile7ZipPacksLeavesNothing)
{
    TempDir dir;
    writeFile(dir / "src" / "noise.bin", pwtest::noise(24 << 20, 7));
    const fs::path program = dir / "program";
    const fs::path runtime = dir / "run";
    fs::create_directories(runtime);
    // These bytes are the only thing the program folder holds before the run.
    writeFile(program / "7zs.sfx", std::string("MZ stand-in ") + "InstallPath GUIMode");
    const fs::path output = dir / "out" / "App_1.0_Addon.7z";
    writeFile(output, "the package made last week");

    WatchedRun run({"t13", "--name", "App", "--version", "1.0", "--program", (dir / "src").string(), "--run",
                    "noise.bin", "-o", output.string(), "--overwrite", "--progress"},
                   {"PACKWRIGHT_PROGRAM_FOLDER=" + program.string(), "TMPDIR=" + runtime.string()});
    // 7-Zip has said how far it got: its progress reaches the command line
    const bool reached = run.waitForLineWith("noise.bin");
    ::kill(run.pid(), SIGTERM);
    const int status = run.finish();
    ASSERT_TRUE(reached) << run.said();
    // The packing step's own text must also have been printed.
    EXPECT_NE(run.said().find(pw::kPackingStepText.builtIn), std::string::npos);
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_TRUE(pwtest::processesWorkingUnder(runtime).empty());
    EXPECT_TRUE(fs::is_empty(runtime)) << "work files left in " << runtime;
    EXPECT_EQ(readFile(output), "the package made last week");
    EXPECT_FALSE(anyNameHolds(output.parent_path(), ".pwtmp")) << "a temporary is left beside the output";
}

} // namespace
