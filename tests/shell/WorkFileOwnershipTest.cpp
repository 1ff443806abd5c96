// Work files of killed runs: only our own marks are recognised, and only dead owners'
// files go.
#include "shell/RunWorkFolder.h"
#include "shell/SystemErrorText.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/WorkFileOwnership.h"

#include "support/OtherFileSystem.h"
#include "support/OtherProcesses.h"
#include "support/ScopedVariable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <iostream>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace pwtest;

// Builds a name in the form name.pwtmp-<owner text>-<tag>, the form that temporaryNameOwner and
// removeDeadRunTemporaries recognise.
std::string temporaryOf(const std::string& name, const pw::RunOwner& owner, int tag = 1)
{
    return name + ".pwtmp-" + owner.text() + "-" + std::to_string(tag);
}

TEST(WorkFileOwnership, TemporaryNamesNameThisProcessAndNothingElseReadsAsOne)
{
    // temporarySibling keeps the folder and marks the name with this process as its owner. Two
    // calls with the same path give different names.
    const fs::path temp = pw::temporarySibling("/some/where/out.cab");
    EXPECT_EQ(temp.parent_path(), fs::path("/some/where"));
    EXPECT_EQ(pw::temporaryNameOwner(temp.filename().string()), pw::thisProcessOwner());
    EXPECT_NE(pw::temporarySibling("/x/a"), pw::temporarySibling("/x/a"));

    // Refused: no mark, no dash after the mark, a non-numeric start time, a missing or empty tag,
    // an empty pid, an empty base name, and pid 0.
    for (const char* other : {"out.cab", "out.cab.pwtmp123456", "out.pwtmp-12-x-1", "out.pwtmp-12-34",
                              "out.pwtmp--34-1", ".pwtmp-12-34-1", "out.pwtmp-12-34-", "out.pwtmp-0-34-1"})
        EXPECT_EQ(pw::temporaryNameOwner(other), std::nullopt) << other;
}

TEST(WorkFileOwnership, OnlyDeadOwnersTemporariesAreRemoved)
{
    TempDir dir;
    LiveProcess other;
    const pw::RunOwner dead = endedOwner();
    // An owner is a pid together with a start time, so a live pid with a different start time
    // counts as a dead owner.
    const pw::RunOwner recycled{other.owner().pid, other.owner().startTime + 1}; // same pid, later process

    struct Case {
        std::string name;
        bool removed;
    };
    const std::vector<Case> cases = {
        {temporaryOf("out.7z", dead), true},
        {temporaryOf("out.7z", recycled), true},
        {temporaryOf("MyApp.cab", dead) + ".pwtmp-" + other.owner().text() + "-2", false}, // last mark counts
        {temporaryOf("out.7z", other.owner()), false},
        {temporaryOf("out.7z", pw::thisProcessOwner()), false},
        {"out.7z.pwtmp123456", false}, // no owner named: never ours to judge
        {"out.7z", false},
        {"notes.pwtmp-abc", false},
    };
    for (const Case& c : cases)
        writeFile(dir / c.name, "x");
    // A dead owner's temporary can be a whole folder tree, and it must go with everything inside
    // it.
    writeFile(dir / temporaryOf("提取文件", dead) / "a" / "b.bin", "copy");

    pw::removeDeadRunTemporaries(dir.path());

    for (const Case& c : cases)
        EXPECT_EQ(!fs::exists(dir / c.name), c.removed) << c.name;
    EXPECT_FALSE(fs::exists(dir / temporaryOf("提取文件", dead)));
}

TEST(WorkFileOwnership, OwnedFoldersCarryTheirOwnerAndOnlyMarkedDeadOnesCount)
{
    TempDir dir;
    // The fresh folder carries this process as its owner, which is alive, so the folder is not
    // dead.
    ASSERT_TRUE(pw::createOwnedFolder(dir / "提取文件"));
    EXPECT_FALSE(pw::isDeadRunFolder(dir / "提取文件"));
    EXPECT_FALSE(pw::createOwnedFolder(dir / "提取文件")) << "the name is taken";
    fs::create_directory(dir / "empty");
    // An existing name is refused even when it is an empty folder, with false returned instead of
    // an exception.
    EXPECT_FALSE(pw::createOwnedFolder(dir / "empty")) << "an empty folder is not replaced";
    // No temporary name is left in the folder after these calls.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".pwtmp-"), std::string::npos) << entry.path();

    LiveProcess other;
    const pw::RunOwner dead = endedOwner();
    // An owner mark is a file named .pwowner-<owner text>. A folder counts as dead only when it
    // has at least one mark and every mark names a dead owner.
    writeFile(dir / "dead" / (".pwowner-" + dead.text()), "");
    writeFile(dir / "live" / (".pwowner-" + other.owner().text()), "");
    writeFile(dir / "both" / (".pwowner-" + dead.text()), "");
    writeFile(dir / "both" / (".pwowner-" + other.owner().text()), "");
    writeFile(dir / "unmarked" / "file", "");
    EXPECT_TRUE(pw::isDeadRunFolder(dir / "dead"));
    EXPECT_FALSE(pw::isDeadRunFolder(dir / "live"));
    EXPECT_FALSE(pw::isDeadRunFolder(dir / "both"));
    EXPECT_FALSE(pw::isDeadRunFolder(dir / "unmarked"));
    EXPECT_FALSE(pw::isDeadRunFolder(dir / "missing"));
}

TEST(WorkFileOwnership, FolderRemovalLeavesNoNameBehind)
{
    TempDir dir;
    writeFile(dir / "SVCPACK" / "a" / "b.exe", "x");
    std::error_code ec;
    pw::removeFolderTree(dir / "SVCPACK", ec);
    EXPECT_FALSE(ec) << ec.message();
    EXPECT_TRUE(fs::is_empty(dir.path()));
    // Removing the tree again leaves nothing behind and does not throw.
    pw::removeFolderTree(dir / "SVCPACK", ec); // gone already
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A run holds a copy of the whole program in its work folder, so the folder goes where
// large files may go: $TMPDIR or /tmp, never the small runtime tmpfs.
TEST(WorkFolderBase, IsTmpdirWhenItIsAFolderElseTmpAndNeverTheRuntimeFolder)
{
    // TMPDIR is used only when it names an existing folder; an empty value, a plain file or a
    // missing path all give /tmp. XDG_RUNTIME_DIR is set to a real folder to show it is not chosen
    // even then.
    TempDir dir;
    fs::create_directories(dir / "tmp");
    fs::create_directories(dir / "runtime");
    writeFile(dir / "file", "x");
    const ScopedVariable runtime("XDG_RUNTIME_DIR", (dir / "runtime").string());
    struct Case {
        std::string tmpdir;
        fs::path expected;
    } cases[] = {
        {(dir / "tmp").string(), dir / "tmp"},
        {"", "/tmp"},
        {(dir / "file").string(), "/tmp"},
        {(dir / "missing").string(), "/tmp"},
    };
    for (const Case& c : cases) {
        const ScopedVariable tmpdir("TMPDIR", c.tmpdir);
        EXPECT_EQ(pw::defaultWorkFolderBase(), c.expected) << "TMPDIR=" << c.tmpdir;
    }
}

TEST(FileCopy, AFullDiskIsNamedWithTheFile)
{
    TempDir dir;
    writeFile(dir / "程序.exe", std::string(1 << 16, 'p'));
    try {
        // /dev/full accepts the open but fails writes with ENOSPC. The error must carry the system
        // text for that code and the source file's name.
        pw::copyFileContents(dir / "程序.exe", "/dev/full");
        FAIL() << "no error";
    } catch (const pw::UserError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find(pw::systemErrorText(ENOSPC)), std::string::npos) << text;
        EXPECT_NE(text.find("程序.exe"), std::string::npos) << text;
    }
}

TEST(FileCopy, BytesAndModeArriveAndAMissingSourceIsNamed)
{
    TempDir dir;
    writeFile(dir / "a.bin", std::string("\0\xff", 2) + std::string(3 << 20, 'z'));
    // The source is read-only for owner and group, and the target must end up with the same mode.
    // The longer old target must be cut to the new length, not keep its tail.
    fs::permissions(dir / "a.bin", fs::perms::owner_read | fs::perms::group_read);
    writeFile(dir / "b.bin", "longer old contents that must go entirely");
    pw::copyFileContents(dir / "a.bin", dir / "b.bin");
    EXPECT_EQ(readFile(dir / "b.bin"), readFile(dir / "a.bin"));
    EXPECT_EQ(fs::status(dir / "b.bin").permissions(), fs::perms::owner_read | fs::perms::group_read);
    // A missing source is a UserError.
    EXPECT_THROW(pw::copyFileContents(dir / "none.bin", dir / "c.bin"), pw::UserError);
}

// The kernel's copy and the plain one must both give every byte, from none to many.
TEST(FileCopy, EveryLengthArrivesWhole)
{
    TempDir dir;
    // The sizes are empty, one byte, just over 64 KiB, and over 5 MiB with an odd tail, so chunk
    // boundaries inside the copy are crossed.
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(65537), (std::size_t(5) << 20) + 3}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 131 + i / 977);
        writeFile(dir / "from.bin", bytes);
        // The target starts with 100 bytes, so the empty and one-byte copies must also truncate
        // it.
        writeFile(dir / "to.bin", std::string(100, 'x'));
        pw::copyFileContents(dir / "from.bin", dir / "to.bin");
        EXPECT_EQ(readFile(dir / "to.bin"), bytes);
        EXPECT_EQ(readFile(dir / "from.bin"), bytes);
    }
}

// What of a file the copy step must carry over and must leave alone.
struct FileState {
    // The modification second, the permission bits and the hard-link count of a file.
    std::time_t modified;
    fs::perms mode;
    nlink_t links;
};

FileState stateOf(const fs::path& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // stat supplies the link count and modification time; the permission bits come from
    // std::filesystem so they compare as fs::perms.
    return {st.st_mtim.tv_sec, fs::status(path).permissions(), st.st_nlink};
}

// The extraction folder's files: the source's bytes, mode and date whether linked or
// copied, the source itself never written.
TEST(FileLinkOrCopy, TheTargetMatchesTheSourceAndTheSourceIsOnlyRead)
{
    TempDir dir;
    // another file system forces the copy; without one only the link is tried
    const auto otherBase = otherFileSystemBase();
    std::optional<TempDir> elsewhere;
    std::vector<fs::path> sources{dir / "a.dll"};
    if (otherBase) {
        // TMPDIR points at the other file system only while that TempDir is created, and is
        // restored when the block ends.
        const ScopedVariable tmpdir("TMPDIR", otherBase->string());
        elsewhere.emplace();
        sources.push_back(elsewhere->path() / "b.dll");
    }
    for (const fs::path& source : sources) {
        SCOPED_TRACE(source.string());
        const std::string bytes = std::string("MZ\0\x90", 4) + std::string(70000, 'q');
        writeFile(source, bytes);
        fs::permissions(source, fs::perms::owner_read | fs::perms::group_read);
        // Access and modification times are set to a fixed past second, so a date taken from the
        // moment of copying would not match.
        const struct timespec old[2] = {{1118131750, 0}, {1118131750, 0}}; // 2005-06-07
        ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), old, 0), 0);

        const fs::path target = dir / "extract" / source.filename();
        fs::create_directories(target.parent_path());
        pw::linkOrCopyFile(source, target);
        EXPECT_EQ(readFile(target), bytes);
        EXPECT_EQ(stateOf(target).modified, 1118131750);
        EXPECT_EQ(stateOf(target).mode, fs::perms::owner_read | fs::perms::group_read);
        // With the target removed, the source's link count must be back to 1 whether a hard link
        // or a copy was made.
        fs::remove(target);
        EXPECT_EQ(readFile(source), bytes);
        EXPECT_EQ(stateOf(source).modified, 1118131750);
        EXPECT_EQ(stateOf(source).links, 1u);
    }
    if (!otherBase)
        std::cout << "no second file system at /dev/shm: only the link was tried\n";
}

// A name already taken by a link to some other file is replaced, never written through.
TEST(FileLinkOrCopy, ALinkLeftAtTheTargetKeepsItsSource)
{
    TempDir dir;
    writeFile(dir / "kept.txt", "the user's file");
    writeFile(dir / "new.txt", "packed bytes");
    fs::create_hard_link(dir / "kept.txt", dir / "taken.txt");
    // taken.txt is a hard link to kept.txt. The call must put a new file at that name, so kept.txt
    // keeps its own text.
    pw::linkOrCopyFile(dir / "new.txt", dir / "taken.txt");
    EXPECT_EQ(readFile(dir / "taken.txt"), "packed bytes");
    EXPECT_EQ(readFile(dir / "kept.txt"), "the user's file");
}

TEST(FileLinkOrCopy, SourceFactsTellSizeAndWhetherItCanBeRead)
{
    TempDir dir;
    writeFile(dir / "five.bin", "12345");
    writeFile(dir / "locked.bin", "secret");
    fs::permissions(dir / "locked.bin", fs::perms::none);
    fs::create_directories(dir / "folder");
    struct Case {
        const char* name;
        std::uint64_t size;
        bool readable;
    };
    // Permission bits do not stop root, so whether locked.bin reads as readable depends on the
    // effective user.
    const bool root = ::geteuid() == 0;
    const Case cases[] = {
        {"five.bin", 5, true},
        {"locked.bin", 6, root}, // root reads it all the same
        {"missing.bin", 0, false},
        {"folder", 0, false},
    };
    for (const Case& c : cases) {
        const pw::SourceFileFacts facts = pw::sourceFileFacts(dir / c.name);
        EXPECT_EQ(facts.size, c.size) << c.name;
        EXPECT_EQ(facts.readable, c.readable) << c.name;
    }
}

} // namespace
