// What a killed Generate leaves behind: the next Generate takes away what a dead run
// owned, in the program folder and beside the output, and leaves everything a live
// run or the user owns. And a copy that runs out of space says so.
#include "infgen/InfPackGenerator.h"
#include "infgen/InfGenerateMessages.h"

#include "GenerateRun.h"
#include "infgen/MyAppFixture.h"
#include "support/OtherProcesses.h"
#include "support/ScriptedSession.h"

#include <gtest/gtest.h>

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

fs::path markedFolder(const fs::path& folder, const pw::RunOwner& owner)
{
    writeFile(folder / "MyApp_app.exe", std::string(4096, 'c')); // a copy of a source file
    writeFile(folder / (".pwowner-" + owner.text()), "");
    return folder;
}

TEST(InfPackLeftovers, ADeadRunsCopiesAndTemporariesGoALiveRunsAndTheUsersStay)
{
    LeftoverRun run;
    LiveProcess other;
    const pw::RunOwner dead = endedOwner();

    const std::vector<fs::path> gone = {
        markedFolder(run.program / "提取文件", dead),
        markedFolder(run.program / "提取文件(3)", dead),
        run.program / temporaryOf("MyApp.cab", dead),
        run.program / temporaryOf("提取文件", dead),
        run.output.parent_path() / temporaryOf("MyApp_1.0_Addon.cab", dead),
    };
    writeFile(gone[2], "partial inner cabinet");
    writeFile(gone[3] / "half" / "removed.bin", "x");
    writeFile(gone[4], "MSCF partial pack");

    const std::vector<fs::path> kept = {
        markedFolder(run.program / "提取文件(1)", other.owner()),
        run.program / "提取文件(2)" / "user.txt", // no owner marker: not known to be ours
        run.program / "提取文件(4)" / "MyApp_app.exe",
        run.output.parent_path() / temporaryOf("MyApp_1.0_Addon.cab", other.owner()),
        run.output.parent_path() / "MyApp_1.0_Addon.cab.pwtmp123456789",
        run.output.parent_path() / "notes.txt",
    };
    for (size_t k = 1; k < kept.size(); ++k)
        writeFile(kept[k], "keep");

    ASSERT_EQ(run.generate(), pw::InfOutcome::Made);
    run.runner.settle();
    for (const fs::path& path : gone)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const fs::path& path : kept)
        EXPECT_TRUE(fs::exists(path)) << path;
    // The dead run's name was free again for this run.
    EXPECT_EQ(run.runner.lines.at(1), "cmd /c rd /s /q .\\提取文件");
}

// As root a tiny tmpfs stands for a full disk under the program folder.
TEST(InfPackLeftovers, AFullDiskDuringTheCopyNamesTheFileAndTheCause)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    LeftoverRun run;
    if (::mount("tmpfs", run.program.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{run.program};
    writeFile(run.dir / "soft" / "MyApp" / "大文件.bin", std::string(256 * 1024, 'b'));

    EXPECT_EQ(run.generate(), pw::InfOutcome::Failed);
    const std::string text = run.user.messages.empty() ? std::string() : run.user.messages.back().text;
    EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;
    EXPECT_NE(text.find("大文件.bin"), std::string::npos) << text;
    EXPECT_TRUE(fs::is_empty(run.program)) << "the work files are gone";
}

} // namespace
