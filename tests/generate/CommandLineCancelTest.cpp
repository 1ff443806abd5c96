// Ctrl-C or SIGTERM during `packwright inf -o` / `packwright t13`: the run stops, no
// process of it stays, its work folder is gone, and an existing output keeps its
// bytes. The sources are large enough that each tool runs for a while.
#include "shell/ProcessSpawn.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Noise.h"
#include "support/OtherProcesses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace pwtest;

// A missing or unreadable folder counts as holding nothing: the error_code form of
// directory_iterator gives an empty range instead of throwing.
bool anyNameHolds(const fs::path& folder, const std::string& part)
{
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().find(part) != std::string::npos)
            return true;
    return false;
}

// The run's work folder, once it has made one under `base`; empty until then.
fs::path workFolderUnder(const fs::path& base)
{
    // Returns the first entry of any kind, relying on the run being the only thing writing under
    // base. A missing or empty base gives an empty path, for which anyNameHolds is false.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(base, ec))
        return e.path();
    return {};
}

struct CancelCase {
    const char* what;
    int signal;
    // Polled until it returns true. It receives the TMPDIR folder and the folder of the output.
    std::function<bool(const fs::path& runtime, const fs::path& outFolder)> moment;
};

TEST(CommandLineCancel, InfPackStopsCleanlyAtEachStep)
{
    const CancelCase cases[] = {
        {"inner cabinet, SIGINT", SIGINT,
         [](const fs::path& runtime, const fs::path&) {
             // An inner cabinet temporary inside the work folder shows the inner cabinet is being
             // written.
             return anyNameHolds(workFolderUnder(runtime), "Big.cab.pwtmp-");
         }},
        {"outer cabinet, SIGTERM", SIGTERM,
         [](const fs::path&, const fs::path& out) { return anyNameHolds(out, "Big_1.0_Addon.cab.pwtmp-"); }},
    };
    TempDir dir;
    // Three files of 12 MiB (12 << 20) of zero bytes plus one "x", so the cabinet tools have work
    // for a while.
    for (int k = 0; k < 3; ++k)
        writeFile(dir / "src" / ("part" + std::to_string(k) + ".bin"), std::string(12 << 20, '\0') + "x");
    // random bytes keep the outer cabinet busy as well
    const std::string noise = pwtest::noise(24 << 20, 1);
    writeFile(dir / "src" / "noise.bin", noise);

    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Program and run folders are named by signal number, so each case starts with its own
        // empty folders. out is shared, and its cabinet is rewritten each time.
        const fs::path program = dir / (std::string("program-") + std::to_string(c.signal));
        const fs::path runtime = dir / (std::string("run-") + std::to_string(c.signal));
        const fs::path out = dir / "out";
        fs::create_directories(program);
        fs::create_directories(runtime);
        // Known bytes in an existing output: with --overwrite given, a cancelled run must still
        // leave them as they were.
        writeFile(out / "Big_1.0_Addon.cab", "the pack made last week");

        pw::SpawnRequest request;
        request.program = PACKWRIGHT_EXE;
        request.arguments = {"inf", "--name", "Big", "--version", "1.0", "--source", (dir / "src").string(),
                             "-o", (out / "Big_1.0_Addon.cab").string(), "--overwrite"};
        // TMPDIR puts the run's work folder under runtime, where the test can watch it and later
        // demand it empty.
        request.extraEnvironment = {"PACKWRIGHT_PROGRAM_FOLDER=" + program.string(),
                                    "TMPDIR=" + runtime.string()};
        request.discardOutput = true;
        const pid_t pid = pw::spawnProcess(request);
        bool reached = false;
        // Polls every 10 ms for up to 6000 tries, about a minute. The signal is sent even if the
        // moment never came, so the child always ends. reached is asserted only after waitForExit
        // has reaped it.
        for (int i = 0; i < 6000 && !reached; ++i) {
            reached = c.moment(runtime, out);
            if (!reached)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid, c.signal);
        const int status = pw::waitForExit(pid);
        ASSERT_TRUE(reached) << "the run never got there";
        // Exit status for a stop by signal is 128 plus the signal number: 130 for SIGINT (2), 143
        // for SIGTERM (15).
        EXPECT_EQ(status, 128 + c.signal);
        // No process of the run may still be working under runtime after it exits.
        EXPECT_TRUE(pwtest::processesWorkingUnder(runtime).empty());
        EXPECT_TRUE(fs::is_empty(runtime)) << "work files left in " << runtime;
        // The folder given as PACKWRIGHT_PROGRAM_FOLDER must hold nothing the run wrote.
        EXPECT_TRUE(fs::is_empty(program));
        EXPECT_EQ(readFile(out / "Big_1.0_Addon.cab"), "the pack made last week");
        EXPECT_FALSE(anyNameHolds(out, ".pwtmp")) << "a temporary is left beside the output";
    }
}

TEST(CommandLineCancel, T13PackageStopsCleanlyWhile7ZipPacks)
{
    TempDir dir;
    const std::string noise = pwtest::noise(24 << 20, 7);
    writeFile(dir / "src" / "noise.bin", noise);
    const fs::path program = dir / "program";
    const fs::path runtime = dir / "run";
    fs::create_directories(runtime);
    // The 7zs.sfx put into the program folder holds just these bytes. It must be the only entry
    // there after the cancel.
    const std::string module = std::string("MZ stand-in ") + "InstallPath GUIMode";
    writeFile(program / "7zs.sfx", module);
    const fs::path output = dir / "out" / "App_1.0_Addon.7z";
    writeFile(output, "the package made last week");

    pw::SpawnRequest request;
    request.program = PACKWRIGHT_EXE;
    request.arguments = {"t13", "--name", "App", "--version", "1.0", "--program", (dir / "src").string(),
                         "--run", "noise.bin", "-o", output.string(), "--overwrite"};
    request.extraEnvironment = {"PACKWRIGHT_PROGRAM_FOLDER=" + program.string(), "TMPDIR=" + runtime.string()};
    request.discardOutput = true;
    const pid_t pid = pw::spawnProcess(request);
    bool reached = false;
    for (int i = 0; i < 6000 && !reached; ++i) {
        // temp.7z appearing in the work folder marks that 7-Zip has begun writing.
        reached = anyNameHolds(workFolderUnder(runtime), "temp.7z");
        if (!reached)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGINT);
    const int status = pw::waitForExit(pid);
    ASSERT_TRUE(reached) << "7-Zip never started packing";
    EXPECT_EQ(status, 128 + SIGINT);
    EXPECT_TRUE(pwtest::processesWorkingUnder(runtime).empty());
    EXPECT_TRUE(fs::is_empty(runtime)) << "work files left in " << runtime;
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(program))
        left.push_back(e.path().filename().string());
    // The run must not have added or removed anything in the program folder.
    EXPECT_EQ(left, std::vector<std::string>{"7zs.sfx"});
    EXPECT_EQ(readFile(output), "the package made last week");
    EXPECT_FALSE(anyNameHolds(output.parent_path(), ".pwtmp")) << "a temporary is left beside the output";
}

} // namespace
