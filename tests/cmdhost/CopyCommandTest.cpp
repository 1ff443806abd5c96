/*
 * Tests copy /b: joining several sources into one destination byte for byte, copying one file into
 * a folder, and refusing malformed lines. onlyFiles checks that the folder holds exactly the
 * expected regular files, so a work file left behind by the copy fails the test.
 */
#include "HostFixture.h"

#include <gtest/gtest.h>

using pwtest::readFile;
using pwtest::writeFile;

namespace {

// Compares the relative paths of all regular files at any depth with names; folders are not
// counted, so an empty folder would not show.
bool onlyFiles(const std::filesystem::path& dir, std::set<std::string> names)
{
    std::set<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            found.insert(std::filesystem::relative(e.path(), dir).string());
    return found == names;
}

} // namespace

TEST(CopyCommand, JoinsSourcesByteForByte)
{
    pwtest::HostFixture host;
    // NUL and Ctrl-Z would be lost or added by a text-mode join
    const std::string sfx("MZ\x00\x1A\r\n", 6), config("\xEF\xBB\xBF;!@Install@!UTF-8!\r\n"), archive("7z\xBC\xAF\x27\x1C\x00", 7);
    writeFile(host.dir / "7zs.sfx", sfx);
    writeFile(host.dir / "config.txt", config);
    writeFile(host.dir / "temp.7z", archive);
    std::filesystem::create_directory(host.dir / "SVCPACK");
    // The old destination is longer than the joined result, so any leftover tail would show if it
    // were not replaced.
    writeFile(host.dir / "SVCPACK" / "Demo.exe", "an older installer, longer than the new one ....................");

    EXPECT_EQ(host.run("copy /b 7zs.sfx + config.txt + temp.7z SVCPACK\\Demo.exe"), 0) << host.err.str();
    EXPECT_EQ(readFile(host.dir / "SVCPACK" / "Demo.exe"), sfx + config + archive);
    EXPECT_EQ(readFile(host.dir / "config.txt"), config); // sources only read
    EXPECT_TRUE(onlyFiles(host.dir.path(), {"7zs.sfx", "config.txt", "temp.7z", "SVCPACK/Demo.exe"}));
}

TEST(CopyCommand, SingleSourceAndFolderDestination)
{
    pwtest::HostFixture host;
    writeFile(host.dir / "a b.bin", std::string("\x00\x01", 2));
    std::filesystem::create_directory(host.dir / "out");
    // The name with a blank is quoted, and a folder destination gets the source's file name.
    EXPECT_EQ(host.run("copy \"a b.bin\" out"), 0) << host.err.str();
    EXPECT_EQ(readFile(host.dir / "out" / "a b.bin"), std::string("\x00\x01", 2));
}

TEST(CopyCommand, FailureLeavesTheDestinationAsItWas)
{
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"copy /b a.bin + missing.bin dest.bin", "missing.bin"},
        {"copy /b a.bin + a.bin", "no destination"},
        {"copy /b a.bin + a.bin dest.bin extra.bin", "more than one destination"},
        {"copy /b a.bin + dest.bin", "no destination"},
        {"copy /b a.bin + + a.bin dest.bin", "'+'"},
        {"copy a.bin + a.bin dest.bin", "copy /b"},
        {"copy /a a.bin dest.bin", "/a"},
        {"copy /b a.bin nofolder\\dest.bin", "cannot create"},
        {"copy /b", "no source"},
    };
    // A word after '+' is always another source, so "a.bin + dest.bin" has no destination; joining
    // without /b and the /a switch are both refused.
    for (const auto& c : cases) {
        pwtest::HostFixture host;
        writeFile(host.dir / "a.bin", "new");
        writeFile(host.dir / "dest.bin", "old");
        EXPECT_EQ(host.run(c.line), pw::cmd::kCommandFailed) << c.line;
        EXPECT_NE(host.err.str().find(c.message), std::string::npos) << c.line << " -> " << host.err.str();
        // On every failure dest.bin still holds "old".
        EXPECT_EQ(readFile(host.dir / "dest.bin"), "old") << c.line;
        EXPECT_TRUE(onlyFiles(host.dir.path(), {"a.bin", "dest.bin"})) << c.line << ": a work file was left";
    }
}
