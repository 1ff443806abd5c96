/*
 * Checks the rules of InfPackProject. It covers which source folders sourceFolderProblem refuses
 * and the order in which generationCheckFailure reports a missing folder, name or version. It also
 * covers how folder and advanced-file rows are appended and removed, and what resetAfterGeneration
 * keeps. The tests set up state through the public fields and the append and remove methods, so
 * each check sees exactly the project the test built. The English texts environment is registered
 * for the whole suite so that refusals can be matched by English substrings; the one test that
 * switches texts puts English back at its end.
 */
#include "support/EnglishTexts.h"
#include "infpack/InfPackProject.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// the refusals below are quoted in English
const auto* const kEnglish = ::testing::AddGlobalTestEnvironment(new pwtest::EnglishTexts);


// Builds a project that passes every generation check, so that a test can break one condition at a
// time and see only that failure.
pw::InfPackProject completeProject()
{
    pw::InfPackProject p;
    p.softwareName = "MyApp";
    p.softwareVersion = "1.0";
    p.appendSourceFolder("/home/u/soft/MyApp", "16422");
    return p;
}

// What Add refuses before the folder reaches the list (nothing is refused that a pack
// could use).
TEST(InfPackProject, AddRefusesWhatCouldNeverBePacked)
{
    // Lays out a temporary tree with Packwright's own folder beside soft/MyApp, so the temp root
    // contains the program folder and soft contains the listed folder.
    pwtest::TempDir dir;
    const auto app = dir / "soft" / "MyApp";
    const auto program = dir / "Packwright";
    std::filesystem::create_directories(app / "bin");
    std::filesystem::create_directories(program);
    pw::InfPackProject p;
    // One folder is listed before the cases run, so the two duplicate cases have a row to collide
    // with, including one spelled with "..".
    p.appendSourceFolder(app, "16422");
    const struct {
        std::filesystem::path folder;
        const char* refusal; // null: accepted
    } cases[] = {
        {{}, "Choose a folder"},
        {dir / "gone", "is not a folder"},
        {app, "in the list already"},
        {dir / "soft" / "MyApp" / ".." / "MyApp", "in the list already"}, // another spelling
        {program, "Packwright's own folder"},
        {dir.path(), "Packwright's own folder"}, // holds it
        {app / "bin", nullptr},
        {dir / "soft", nullptr},
    };
    for (const auto& c : cases) {
        // Refusals are matched by substring, so the wording around them may change; a folder
        // inside or above a listed one is still accepted, as the bin and soft cases show.
        const auto problem = pw::sourceFolderProblem(p, c.folder, program);
        if (c.refusal == nullptr) {
            EXPECT_EQ(problem, std::nullopt) << c.folder;
        } else {
            ASSERT_TRUE(problem.has_value()) << c.folder;
            EXPECT_NE(problem->find(c.refusal), std::string::npos) << *problem;
        }
    }
}

TEST(InfPackProject, GenerationChecksRunInOrderWithTheirMessages)
{
    // The messages below are compared whole in the built-in texts, so this test leaves the English
    // environment, and the last line sets English up again for the tests that follow.
    pw::useBuiltInTexts(); // the specified Chinese texts
    pw::InfPackProject p;
    p.appendAdvancedFile("/x", "mydrv.sys", "2"); // advanced files do not stand in for a folder
    // Each later assignment clears exactly one failing check, so the next call shows the next
    // check in order: folder, then name, then version.
    EXPECT_EQ(pw::generationCheckFailure(p),
              "请在\"软件路径\"选项选择好您要整合的软件路径,再点击添加之后再点击整合包生成.");
    p.appendSourceFolder("/home/u/soft/MyApp", "16422");
    EXPECT_EQ(pw::generationCheckFailure(p), "请输入软件名称信息。");
    p.softwareName = "MyApp";
    EXPECT_EQ(pw::generationCheckFailure(p), "请输入软件名称及版本信息。");
    p.softwareVersion = "1.0";
    EXPECT_EQ(pw::generationCheckFailure(p), std::nullopt);
    pwtest::EnglishTexts().SetUp();
}

TEST(InfPackProject, EmptyFirstFolderFailsTheFirstCheck)
{
    pw::InfPackProject p = completeProject();
    // The project now holds an empty path followed by a real one, and the first check still fails,
    // so a valid second row does not make up for an empty first one.
    p.removeSourceFolder(0);
    p.appendSourceFolder("", "16422");
    p.appendSourceFolder("/a", "16422");
    EXPECT_EQ(pw::generationCheckFailure(p), pw::say(pw::kNoSourceFolderMessage));
}

TEST(InfPackProject, RowsKeepOrderDuplicatesAndRemoveTogether)
{
    pw::InfPackProject p;
    p.appendSourceFolder("/a", "16422");
    p.appendSourceFolder("/b", "10");
    // The same path and code twice: rows are kept as given and not deduplicated here, unlike the
    // refusal in sourceFolderProblem.
    p.appendSourceFolder("/a", "16422");
    ASSERT_EQ(p.sourceFolders().size(), 3u);
    p.removeSourceFolder(1);
    ASSERT_EQ(p.sourceFolders().size(), 2u);
    EXPECT_EQ(p.sourceFolders()[1].path, "/a");
    EXPECT_EQ(p.sourceFolders()[1].code, "16422");
    // After removing index 1, only indices 0 and 1 remain, so index 2 must throw rather than be
    // ignored.
    EXPECT_THROW(p.removeSourceFolder(2), std::out_of_range);
}

TEST(InfPackProject, AdvancedRowsTakeTheMethodOfTheirMoment)
{
    pw::InfPackProject p;
    p.appendAdvancedFile("/drv", "a.sys", "2");
    // The method is recorded on each row when it is appended, so switching to Patch afterwards
    // leaves the first row's method unchanged.
    p.integrationMethod = pw::IntegrationMethod::Patch;
    p.appendAdvancedFile("/drv", "b.sys", "1981");
    ASSERT_EQ(p.advancedFiles().size(), 2u);
    // The default method is stored as "1" and Patch as "100"; the row's path is the folder joined
    // with the file name.
    EXPECT_EQ(p.advancedFiles()[0].method, "1");
    EXPECT_EQ(p.advancedFiles()[1].method, "100");
    EXPECT_EQ(p.advancedFiles()[1].path, "/drv/b.sys");
    EXPECT_EQ(p.advancedFiles()[1].name, "b.sys");
    EXPECT_EQ(p.advancedFiles()[1].code, "1981");
    p.removeAdvancedFile(0);
    ASSERT_EQ(p.advancedFiles().size(), 1u);
    EXPECT_EQ(p.advancedFiles()[0].name, "b.sys");
}

TEST(InfPackProject, ResetAfterGenerationKeepsTextsRegistryFileAndShortcuts)
{
    pw::InfPackProject p = completeProject();
    p.website = "example.org";
    p.setRegistryFile("/home/u/app.reg");
    p.integrationMethod = pw::IntegrationMethod::Patch;
    p.appendAdvancedFile("/drv", "a.sys", "2");
    p.shortcuts().add({"a.exe", "", "", "", "A"}, "");
    // Only the per-generation lists are cleared; the project texts, the registry file and the
    // method carry over to the next pack.
    p.resetAfterGeneration();
    EXPECT_TRUE(p.sourceFolders().empty());
    EXPECT_TRUE(p.advancedFiles().empty());
    EXPECT_EQ(p.softwareName, "MyApp");
    EXPECT_EQ(p.softwareVersion, "1.0");
    EXPECT_EQ(p.website, "example.org");
    EXPECT_EQ(p.registryFile, "/home/u/app.reg");
    EXPECT_EQ(p.integrationMethod, pw::IntegrationMethod::Patch);
    // the shortcuts and their numbering live for the whole run
    ASSERT_EQ(p.shortcuts().size(), 1u);
    // Numbering continues from the existing shortcut, so the second one gets addlink2 rather than
    // starting again.
    EXPECT_EQ(p.shortcuts().add({"b.exe", "", "", "", "B"}, "").texts.sectionName, "addlink2");
}

} // namespace
