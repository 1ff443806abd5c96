/*
 * Tests the scanner that walks a source folder breadth-first and turns it into work lists. Each
 * directory becomes one ScannedFolder carrying its INF section, destination code, backslashed
 * target folder and packed file names. The scan also writes a run log that is mirrored line for
 * line to the progress sink, and it ends with one summary status. The helpers scan one folder into
 * fresh lists, or flatten the lists into section or packed-name sequences so expectations stay
 * short. The PrintTo overloads in pw make gtest print folders and files readably when a comparison
 * fails.
 */
#include "infgen/SourceScanner.h"

#include "MyAppFixture.h"
#include "RecordingProgress.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using pwtest::RecordingProgress;
using pwtest::TempDir;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// Each call starts from empty lists, so nothing carries over between scans; the braces build the
// source row of folder and code that the scanner takes, and the default code is the one the
// fixture projects use.
pw::GenerationWorkLists scanOne(const fs::path& folder, RecordingProgress& progress, const std::string& code = "16422")
{
    pw::GenerationWorkLists lists;
    pw::scanSourceFolder({folder, code}, lists, progress);
    return lists;
}

using Folders = std::vector<pw::ScannedFolder>;

// Keeps only the section names, in scan order, for tests where the order of folders matters more
// than their contents.
Lines sectionsOf(const pw::GenerationWorkLists& lists)
{
    Lines sections;
    for (const auto& folder : lists.folders)
        sections.push_back(folder.section);
    return sections;
}

// Every packed name in scan order, folder after folder.
Lines packedNamesOf(const pw::GenerationWorkLists& lists)
{
    Lines names;
    for (const auto& folder : lists.folders)
        for (const auto& file : folder.files)
            names.push_back(file.packedName);
    return names;
}

} // namespace

namespace pw {

// Failures show the records, not their bytes.
void PrintTo(const PackedFile& file, std::ostream* out)
{
    *out << file.source << " as " << file.packedName;
}

// The files go through gtest's PrintToString, which picks up the PackedFile overload above, so a
// failing comparison shows each source path with its packed name.
void PrintTo(const ScannedFolder& folder, std::ostream* out)
{
    *out << folder.path << ": [" << folder.section << "] to " << folder.code << " " << folder.targetFolder << " with "
         << ::testing::PrintToString(folder.files);
}

} // namespace pw

namespace {

// The expected lists show the fixture tree: app.exe and readme.txt in the root, x.dll in bin. The
// relative path is dotted into the section, backslashed into the target folder and underscored
// into the packed name, each behind the root name.
TEST(SourceScanner, WorkedExampleGivesEveryListLogAndStatus)
{
    TempDir dir;
    const fs::path root = pwtest::makeMyApp(dir);
    const std::string s = root.string();
    RecordingProgress progress;
    const auto lists = scanOne(root, progress);

    EXPECT_EQ(lists.folders,
              (Folders{{root,
                        "MyApp.copyfile",
                        "16422",
                        "MyApp",
                        {{root / "app.exe", "MyApp_app.exe"}, {root / "readme.txt", "MyApp_readme.txt"}}},
                       {root / "bin",
                        "MyApp.bin.copyfile",
                        "16422",
                        "MyApp\\bin",
                        {{root / "bin" / "x.dll", "MyApp_bin_x.dll"}}}}));

    // The root's subfolder line (■) comes before the root's own file lines, and each file line
    // starts with a space; the log and the progress lines must match exactly.
    const Lines log{"查找 " + s + "/", "■" + s + "/bin/", " " + s + "/app.exe", " " + s + "/readme.txt",
                    " " + s + "/bin/x.dll"};
    EXPECT_EQ(lists.runLog, log);
    EXPECT_EQ(progress.lines, log);
    EXPECT_EQ(lists.fileCount(), 3u);
    // Five entries are root, bin and the three files, so both folders, including the root itself,
    // count as entries while only files count as files.
    EXPECT_EQ(progress.statuses, (Lines{"查找完毕，共找到 5 个条目其中有3个文件"}));
    EXPECT_TRUE(lists.missingSourceFolders.empty());
}

// Even with no files the folder still yields one entry and its own section, and the code "x"
// passes through unchanged.
TEST(SourceScanner, EmptyFolderGivesItsSectionAndNoFiles)
{
    TempDir dir;
    fs::create_directories(dir / "Empty");
    RecordingProgress progress;
    const auto lists = scanOne(dir / "Empty", progress, "x");
    EXPECT_EQ(lists.folders, (Folders{{dir / "Empty", "Empty.copyfile", "x", "Empty", {}}}));
    EXPECT_EQ(progress.statuses, (Lines{"查找完毕，共找到 1 个条目其中有0个文件"}));
}

// A root given with a trailing slash is still logged with a single slash, and its section and
// target folder come from the last real component.
TEST(SourceScanner, TrailingSeparatorIsNotDoubled)
{
    TempDir dir;
    const fs::path root = pwtest::makeMyApp(dir);
    RecordingProgress progress;
    const auto lists = scanOne(root.string() + "/", progress);
    EXPECT_EQ(lists.runLog.front(), "查找 " + root.string() + "/");
    EXPECT_EQ(lists.runLog[1], "■" + root.string() + "/bin/");
    EXPECT_EQ(lists.folders.front().section, "MyApp.copyfile");
    EXPECT_EQ(lists.folders.front().targetFolder, "MyApp");
}

// Folders holding no files still get a ScannedFolder with an empty file list, so MyApp and bin
// each appear before the sub folder that holds y.dll.
TEST(SourceScanner, NestedFoldersAreDottedBackslashedAndUnderscored)
{
    TempDir dir;
    pwtest::writeFile(dir / "MyApp" / "bin" / "sub" / "y.dll", "y");
    RecordingProgress progress;
    const auto lists = scanOne(dir / "MyApp", progress);
    const fs::path root = dir / "MyApp";
    EXPECT_EQ(lists.folders, (Folders{{root, "MyApp.copyfile", "16422", "MyApp", {}},
                                      {root / "bin", "MyApp.bin.copyfile", "16422", "MyApp\\bin", {}},
                                      {root / "bin" / "sub",
                                       "MyApp.bin.sub.copyfile",
                                       "16422",
                                       "MyApp\\bin\\sub",
                                       {{root / "bin" / "sub" / "y.dll", "MyApp_bin_sub_y.dll"}}}}));
}

// The order ignores case (alpha before Beta, A before b), and names starting with a dot sort first
// and are not skipped as hidden. All of the root's files come before any subfolder's files, and
// deep follows b because folders are visited level by level. The .hidden folder gives R..hidden,
// with the dot kept beside the separator dot.
TEST(SourceScanner, BreadthFirstInCaseInsensitiveNameOrderWithHiddenAndReadOnly)
{
    TempDir dir;
    const fs::path root = dir / "R";
    pwtest::writeFile(root / "b" / "deep" / "z.txt", "z");
    pwtest::writeFile(root / "A" / "f.txt", "f");
    pwtest::writeFile(root / ".hidden" / "h.txt", "h");
    pwtest::writeFile(root / "Beta.txt", "1");
    pwtest::writeFile(root / "alpha.txt", "2");
    pwtest::writeFile(root / ".dot", "3");
    // alpha.txt is made owner-read-only to show that permission bits do not keep a file out of the
    // packed list.
    fs::permissions(root / "alpha.txt", fs::perms::owner_read, fs::perm_options::replace);
    RecordingProgress progress;
    const auto lists = scanOne(root, progress);
    EXPECT_EQ(sectionsOf(lists),
              (Lines{"R.copyfile", "R..hidden.copyfile", "R.A.copyfile", "R.b.copyfile", "R.b.deep.copyfile"}));
    EXPECT_EQ(packedNamesOf(lists), (Lines{"R_.dot", "R_alpha.txt", "R_Beta.txt", "R_.hidden_h.txt", "R_A_f.txt",
                                           "R_b_deep_z.txt"}));
}

TEST(SourceScanner, LinksToFoldersAreNotFollowedLinksToFilesArePackedSpecialFilesSkipped)
{
    TempDir dir;
    const fs::path root = dir / "R";
    pwtest::writeFile(root / "real.txt", "data");
    pwtest::writeFile(dir / "outside.txt", "outside");
    fs::create_directory_symlink(root, root / "loop");
    fs::create_symlink(dir / "outside.txt", root / "link.txt");
    fs::create_symlink(dir / "gone", root / "broken");
    // mkfifo makes a named pipe, which is not a regular file; the ASSERT ends the test if the pipe
    // cannot be created.
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    RecordingProgress progress;
    const auto lists = scanOne(root, progress);
    EXPECT_EQ(lists.folders,
              (Folders{{root,
                        "R.copyfile",
                        "16422",
                        "R",
                        {{root / "link.txt", "R_link.txt"}, {root / "real.txt", "R_real.txt"}}}}));
    const std::string r = root.string();
    EXPECT_EQ(lists.runLog, (Lines{"查找 " + r + "/", " " + r + "/link.txt", " " + r + "/real.txt",
                                   "未跟随指向文件夹的符号链接：" + r + "/loop",
                                   "跳过失效的符号链接：" + r + "/broken", "跳过非普通文件：" + r + "/pipe"}));
}

// A missing root is logged with a trailing slash and recorded in missingSourceFolders, and it
// produces no ScannedFolder and no status at all, not even the summary.
TEST(SourceScanner, MissingFolderIsLoggedAndRecordedWithoutEntries)
{
    TempDir dir;
    RecordingProgress progress;
    const fs::path missing = dir / "nowhere" / "MyApp";
    const auto lists = scanOne(missing, progress);
    EXPECT_EQ(lists.runLog, (Lines{"查找 " + missing.string() + "/", "起始目录不存在：" + missing.string() + "/"}));
    EXPECT_EQ(lists.missingSourceFolders, (std::vector<fs::path>{missing}));
    EXPECT_TRUE(lists.folders.empty());
    EXPECT_TRUE(progress.statuses.empty());
}

// Periodic statuses count the entries found under the root, not the root itself. 98 files give
// none, 99 files or 97 files plus 2 folders give one, and 197 still give one while 198 reach the
// second multiple of 99.
TEST(SourceScanner, StatusShowsTheCurrentFolderOnceEvery99Entries)
{
    struct Case {
        int files;
        int subfolders;
        std::size_t foundStatuses;
    };
    for (const Case c : {Case{98, 0, 0}, Case{99, 0, 1}, Case{97, 2, 1}, Case{197, 0, 1}, Case{198, 0, 2}}) {
        TempDir dir;
        const fs::path root = dir / "R";
        fs::create_directories(root);
        for (int i = 0; i < c.files; ++i)
            pwtest::writeFile(root / ("f" + std::to_string(i)), "");
        for (int i = 0; i < c.subfolders; ++i)
            fs::create_directories(root / ("d" + std::to_string(i)));
        RecordingProgress progress;
        scanOne(root, progress);
        // The extra status is the closing summary, which follows any periodic ones.
        ASSERT_EQ(progress.statuses.size(), c.foundStatuses + 1) << c.files << " files";
        // The progress sink is given one event turn for each periodic status and none for the
        // summary.
        EXPECT_EQ(progress.eventTurns, static_cast<int>(c.foundStatuses));
        if (c.foundStatuses > 0) {
            EXPECT_EQ(progress.statuses[0], "已找到 99 个：" + root.string() + "/");
        }
    }
}

// scanAllSourceFolders appends each row's folders to one shared list in project order, and each
// row keeps its own code. One summary totals them: 5 entries from MyApp plus Fonts and a.ttf gives
// 7, and 3 files plus 1 gives 4.
TEST(SourceScanner, SeveralFoldersAccumulateAndCountTogether)
{
    TempDir dir;
    const fs::path myApp = pwtest::makeMyApp(dir);
    pwtest::writeFile(dir / "Fonts" / "a.ttf", "f");
    pw::InfPackProject project;
    project.appendSourceFolder(myApp, "16422");
    project.appendSourceFolder(dir / "Fonts", "20");
    RecordingProgress progress;
    const auto lists = pw::scanAllSourceFolders(project, progress);
    EXPECT_EQ(sectionsOf(lists), (Lines{"MyApp.copyfile", "MyApp.bin.copyfile", "Fonts.copyfile"}));
    EXPECT_EQ(lists.folders.back(),
              (pw::ScannedFolder{
                  dir / "Fonts", "Fonts.copyfile", "20", "Fonts", {{dir / "Fonts" / "a.ttf", "Fonts_a.ttf"}}}));
    EXPECT_EQ(lists.fileCount(), 4u);
    EXPECT_EQ(progress.statuses.back(), "查找完毕，共找到 7 个条目其中有4个文件");
}

// Trailing separators are skipped before the last component is taken, so a root of only slashes
// yields an empty name.
TEST(SourceScanner, RootNameIsTheLastComponent)
{
    EXPECT_EQ(pw::sourceRootName("/home/u/soft/MyApp"), "MyApp");
    EXPECT_EQ(pw::sourceRootName("/home/u/soft/MyApp//"), "MyApp");
    EXPECT_EQ(pw::sourceRootName("/"), "");
    EXPECT_EQ(pw::sourceRootName("//"), "");
}

} // namespace
