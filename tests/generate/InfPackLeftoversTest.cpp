// What a killed Generate leaves behind: the next Generate takes away what a dead run
// owned, its work folder and its temporaries beside the output, and leaves everything a
// live run or the user owns. And a copy that runs out of space says so.
#include "shell/SystemErrorText.h"
#include "infgen/InfPackGenerator.h"
#include "infgen/InfGenerateMessages.h"

#include "GenerateRun.h"
#include "infgen/MyAppFixture.h"
#include "support/OtherProcesses.h"
#include "support/ScriptedSession.h"
#include "support/Noise.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <sys/mount.h>

namespace {

namespace fs = std::filesystem;
using namespace pwtest;

// the run that finds the leftovers
struct LeftoverRun : GenerateRun {
    LeftoverRun() { project.appendSourceFolder(makeMyApp(dir), "16422"); }
};

std::string temporaryOf(const std::string& name, const pw::RunOwner& owner)
{
    return name + ".pwtmp-" + owner.text() + "-7";
}

fs::path workFolderOf(const GenerateRun& run, const pw::RunOwner& owner)
{
    const fs::path folder = run.workBase / ("packwright.pwtmp-" + owner.text() + "-3");
    writeFile(folder / "提取文件" / "MyApp_app.exe", std::string(4096, 'c')); // a copy of a source file
    writeFile(folder / "MyApp.inf", "[Version]\r\n");
    return folder;
}

TEST(InfPackLeftovers, ADeadRunsWorkFolderAndTemporariesGoALiveRunsAndTheUsersStay)
{
    LeftoverRun run;
    LiveProcess other;
    const pw::RunOwner dead = endedOwner();

    const std::vector<fs::path> gone = {
        workFolderOf(run, dead),
        run.workBase / temporaryOf("packwright.pwtmp-" + dead.text() + "-4", dead), // half removed
        run.output.parent_path() / temporaryOf("MyApp_1.0_Addon.cab", dead),
    };
    writeFile(gone[1] / "half" / "removed.bin", "x");
    writeFile(gone[2], "MSCF partial pack");

    const std::vector<fs::path> kept = {
        workFolderOf(run, other.owner()),
        run.workBase / "packwright-notes" / "user.txt", // not named as a run's
        run.workBase / ("packwright.pwtmp-" + dead.text() + "-5"), // a file, not a folder
        run.output.parent_path() / temporaryOf("MyApp_1.0_Addon.cab", other.owner()),
        run.output.parent_path() / "MyApp_1.0_Addon.cab.pwtmp123456789",
        run.output.parent_path() / "notes.txt",
    };
    for (size_t k = 1; k < kept.size(); ++k)
        writeFile(kept[k], "keep");
    // a link named like a dead run's folder is not followed into what it names
    const fs::path linked = run.dir / "linked";
    writeFile(linked / "precious.txt", "keep");
    fs::create_directory_symlink(linked, run.workBase / ("packwright.pwtmp-" + dead.text() + "-6"));

    ASSERT_EQ(run.generate(), pw::InfOutcome::Made);
    run.runner.settle();
    for (const fs::path& path : gone)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const fs::path& path : kept)
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(readFile(linked / "precious.txt"), "keep");
    // the live run's folder is as it was
    EXPECT_EQ(treeOf(kept[0]).size(), 3u);
}

// The command host dies (as if it crashed) while makecab works: the run says the pack
// was not made and its work folder goes all the same.
TEST(InfPackLeftovers, ACommandHostThatDiesLeavesNoWorkFolder)
{
    LeftoverRun run;
    const std::string noise = pwtest::noise(16 << 20, 3);
    writeFile(run.dir / "soft" / "MyApp" / "noise.bin", noise);

    std::atomic<bool> killed{false};
    std::thread killer([&] {
        for (int i = 0; i < 3000 && !killed; ++i) {
            for (const pid_t pid : pwtest::processesWorkingUnder(run.workBase))
                killed = ::kill(pid, SIGKILL) == 0 || killed;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const pw::InfOutcome outcome = run.generate();
    killed = true;
    killer.join();

    EXPECT_EQ(outcome, pw::InfOutcome::NotMade);
    ASSERT_FALSE(run.user.messages.empty());
    EXPECT_EQ(run.user.messages.back().icon, pw::MessageIcon::Critical);
    EXPECT_FALSE(fs::exists(run.output));
    EXPECT_TRUE(run.workBaseWhenSettled().empty()) << ::testing::PrintToString(treeOf(run.workBase));
}

// As root a tiny tmpfs stands for a full disk under the work folder.
TEST(InfPackLeftovers, AFullDiskDuringTheCopyNamesTheFileAndTheCause)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    LeftoverRun run;
    if (::mount("tmpfs", run.workBase.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{run.workBase};
    writeFile(run.dir / "soft" / "MyApp" / "大文件.bin", std::string(256 * 1024, 'b'));

    EXPECT_EQ(run.generate(), pw::InfOutcome::Failed);
    const std::string text = run.user.messages.empty() ? std::string() : run.user.messages.back().text;
    EXPECT_NE(text.find(pw::systemErrorText(ENOSPC)), std::string::npos) << text;
    EXPECT_NE(text.find("大文件.bin"), std::string::npos) << text;
    EXPECT_TRUE(fs::is_empty(run.workBase)) << "the work files are gone";
}

} // namespace
