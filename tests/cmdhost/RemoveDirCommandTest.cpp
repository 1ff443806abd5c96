/*
 * Tests rd through the command host in a scene with a work folder, a folder outside it, and two
 * directory links: linkout leading outside and linkin leading back inside work. Each case builds a
 * fresh RemovalScene, runs one line, and checks the status, the message, and that keep.txt outside
 * and f.txt inside both survive. Refusals cover '..', the current folder itself, absolute and
 * drive paths, and any path through a link.
 */
#include "HostFixture.h"

#include "cmdhost/RemoveDirCommand.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using pwtest::writeFile;

namespace {

// <root>/outside/keep.txt must survive everything; the host runs in <root>/work.
struct RemovalScene {
    pwtest::TempDir root;
    std::ostringstream out, err;
    // The host runs in root/work rather than root, so '..' would reach the outside folder.
    pw::cmd::HostContext ctx{root / "work", {}, out, err};

    RemovalScene()
    {
        writeFile(root / "outside" / "keep.txt", "keep");
        writeFile(root / "work" / "inner" / "sub" / "f.txt", "f");
        writeFile(root / "work" / "plain.txt", "p");
        fs::create_directory_symlink(root / "outside", root / "work" / "linkout");
        // linkin stays inside work, so its refusal shows that links are refused as links, not by
        // where they lead.
        fs::create_directory_symlink(root / "work" / "inner", root / "work" / "linkin");
    }
    int run(const std::string& line) { return pw::cmd::runCommandLine(line, ctx); }
};

} // namespace

TEST(RemoveDirCommand, RefusesAnythingNotStrictlyInsideTheCurrentFolder)
{
    const struct {
        const char* target;
        const char* why;
    } cases[] = {
        {"..", "'..'"},
        {"..\\outside", "'..'"},
        {"inner\\..\\..\\outside", "'..'"},
        {"inner\\..", "'..'"},
        {".", "current folder itself"},
        {".\\", "current folder itself"},
        {".\\.\\", "current folder itself"},
        {"/tmp", "absolute"},
        {"C:\\outside", "inside the current folder"},
        {"\\outside", "inside the current folder"},
        {"linkout", "symbolic link"},
        {".\\linkout\\", "symbolic link"},
        {"linkin\\sub", "symbolic link"}, // even a link that stays inside
    };
    for (const auto& c : cases) {
        RemovalScene scene;
        // Each target is tried behind cmd /c, the form the generated lines use.
        const std::string line = std::string("cmd /c rd /s /q ") + c.target;
        EXPECT_EQ(scene.run(line), pw::cmd::kCommandFailed) << line;
        EXPECT_NE(scene.err.str().find(c.why), std::string::npos) << line << " -> " << scene.err.str();
        EXPECT_TRUE(fs::exists(scene.root / "outside" / "keep.txt")) << line;
        EXPECT_TRUE(fs::exists(scene.root / "work" / "inner" / "sub" / "f.txt")) << line;
    }
}

TEST(RemoveDirCommand, RemovesAFolderWithItsContentsButNotWhatLinksPointTo)
{
    RemovalScene scene;
    // deeplink sits inside the folder being removed and leads outside; removing inner must drop
    // the link and leave keep.txt where it is.
    fs::create_directory_symlink(scene.root / "outside", scene.root / "work" / "inner" / "sub" / "deeplink");
    writeFile(scene.root / "work" / "提取文件(1)" / "MyApp_app.exe", "x");

    EXPECT_EQ(scene.run("cmd /c rd /s /q .\\inner"), 0) << scene.err.str();
    EXPECT_EQ(scene.run("cmd /c rd /s /q .\\提取文件(1)"), 0) << scene.err.str();
    EXPECT_FALSE(fs::exists(scene.root / "work" / "inner"));
    EXPECT_FALSE(fs::exists(scene.root / "work" / "提取文件(1)"));
    EXPECT_TRUE(fs::exists(scene.root / "outside" / "keep.txt"));
    EXPECT_TRUE(fs::exists(scene.root / "work" / "plain.txt"));
}

TEST(RemoveDirCommand, ReportsWhatCannotBeRemoved)
{
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"rd /s /q .\\absent", "does not exist"},
        {"rd /s /q plain.txt", "not a folder"},
        {"rd inner", "cannot remove"}, // without /s only an empty folder goes
        {"rd /s /q", "no folder"},
    };
    for (const auto& c : cases) {
        RemovalScene scene;
        EXPECT_EQ(scene.run(c.line), pw::cmd::kCommandFailed) << c.line;
        EXPECT_NE(scene.err.str().find(c.message), std::string::npos) << c.line << " -> " << scene.err.str();
        // After each failure the contents of inner are still all there.
        EXPECT_TRUE(fs::exists(scene.root / "work" / "inner" / "sub" / "f.txt")) << c.line;
    }
}
