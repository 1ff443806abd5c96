/*
 * Round-trips INF pack projects through the sectioned key = value project file and checks its
 * refusals. saveInfProject writes a project and its output path, and loadInfProject reads them
 * back or throws a UserError that names the file, line and key. expectSameProject compares field
 * by field, so a failure points at the row that differs. The tests cover awkward text, duplicate
 * rows and long lists, relative paths that survive moving the folder, the defaults of a minimal
 * hand-written file, and each kind of refused input.
 */
#include "infpack/InfPackProjectFile.h"
#include "shell/UserError.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Sizes are ASSERTed before each loop so a shorter list is never indexed past its end; the
// streamed index names the row that differs.
void expectSameProject(const pw::InfPackProject& a, const pw::InfPackProject& b)
{
    EXPECT_EQ(a.softwareName, b.softwareName);
    EXPECT_EQ(a.softwareVersion, b.softwareVersion);
    EXPECT_EQ(a.website, b.website);
    EXPECT_EQ(a.registryFile, b.registryFile);
    EXPECT_EQ(a.integrationMethod, b.integrationMethod);
    ASSERT_EQ(a.sourceFolders().size(), b.sourceFolders().size());
    for (std::size_t i = 0; i < a.sourceFolders().size(); ++i) {
        EXPECT_EQ(a.sourceFolders()[i].path, b.sourceFolders()[i].path) << i;
        EXPECT_EQ(a.sourceFolders()[i].code, b.sourceFolders()[i].code) << i;
    }
    ASSERT_EQ(a.advancedFiles().size(), b.advancedFiles().size());
    for (std::size_t i = 0; i < a.advancedFiles().size(); ++i) {
        EXPECT_EQ(a.advancedFiles()[i].path, b.advancedFiles()[i].path) << i;
        EXPECT_EQ(a.advancedFiles()[i].name, b.advancedFiles()[i].name) << i;
        EXPECT_EQ(a.advancedFiles()[i].method, b.advancedFiles()[i].method) << i;
        EXPECT_EQ(a.advancedFiles()[i].code, b.advancedFiles()[i].code) << i;
    }
    // Shortcuts are compared on their fields, place, link group and generated texts, so a round
    // trip must bring all of them back.
    const auto& as = a.shortcuts().shortcuts();
    const auto& bs = b.shortcuts().shortcuts();
    ASSERT_EQ(as.size(), bs.size());
    for (std::size_t i = 0; i < as.size(); ++i) {
        EXPECT_EQ(as[i].fields.name, bs[i].fields.name) << i;
        EXPECT_EQ(as[i].fields.target, bs[i].fields.target) << i;
        EXPECT_EQ(as[i].fields.startIn, bs[i].fields.startIn) << i;
        EXPECT_EQ(as[i].fields.arguments, bs[i].fields.arguments) << i;
        EXPECT_EQ(as[i].fields.description, bs[i].fields.description) << i;
        EXPECT_EQ(as[i].place, bs[i].place) << i;
        EXPECT_EQ(as[i].linkGroup, bs[i].linkGroup) << i;
        EXPECT_EQ(as[i].texts.sectionText, bs[i].texts.sectionText) << i;
        EXPECT_EQ(as[i].texts.removalLine, bs[i].texts.removalLine) << i;
    }
}

// Writing and reading the same file path means each case overwrites the last, so the cases can
// share one file.
pw::InfProjectFile roundTrip(const fs::path& file, const pw::InfPackProject& project, const fs::path& output)
{
    pw::saveInfProject(file, project, output);
    return pw::loadInfProject(file);
}

TEST(InfPackProjectFile, EveryFieldComesBack)
{
    pwtest::TempDir dir;
    const fs::path home = dir / "演示 project";
    fs::create_directories(home);

    pw::InfPackProject empty;
    pw::InfPackProject full;
    // Leading and trailing spaces, quotes and the characters ; # = in values test that the file
    // keeps the text exactly.
    full.softwareName = "  演示工具 \"Pro\" ; # = ";
    full.softwareVersion = "1.2 (build=7)";
    full.website = "https://example.org/?a=1;b=2#top";
    full.registryFile = home / "reg" / "app.reg";
    full.appendSourceFolder(home / "DemoTool", "16422");
    full.appendSourceFolder("/opt/other tool", "01");
    // The same folder given twice with different codes must come back as two rows.
    full.appendSourceFolder(home / "DemoTool", "-1"); // duplicates stay rows
    full.appendSourceFolder(dir / "sibling", "x");
    full.appendAdvancedFile(home / "extras", "x.dll", "2");
    full.integrationMethod = pw::IntegrationMethod::Patch;
    full.appendAdvancedFile("/usr/share/y", "中文.sys", "1981");
    full.shortcuts().add({"%16422%\\Demo\\demo.exe", "%16422%\\Demo", " -x ; # = ", "演示", "Demo"}, "");
    full.shortcuts().choosePlace(pw::LinkPlace::StartMenu);
    full.shortcuts().add({"%16422%\\Demo\\tool.exe", "", "", "", "工具 Tool"}, "演示 Programs");
    full.shortcuts().choosePlace(pw::LinkPlace::QuickLaunch);
    // A Windows absolute path is accepted as a target; the refusal test below shows that a POSIX
    // path is not.
    full.shortcuts().add({"C:\\Tools\\t.exe", "C:\\Tools", "", "", "T"}, "");
    pw::InfPackProject many;
    many.softwareName = "Many";
    many.softwareVersion = "9";
    // 300 rows each of source folders and advanced files, with odd rows using 16422 and even rows
    // 11, check that long lists keep their size and order.
    for (int i = 0; i < 300; ++i) {
        many.appendSourceFolder(home / ("folder" + std::to_string(i)), i % 2 ? "16422" : "11");
        many.appendAdvancedFile(home / "adv", "f" + std::to_string(i) + ".txt", "20");
    }

    // The cases hold references to the projects above, which outlive the loop.
    const struct {
        const char* what;
        const pw::InfPackProject& project;
        fs::path output;
    } cases[] = {
        {"empty", empty, {}},
        {"full", full, home / "out" / "Demo_1.2_Addon.cab"},
        {"outside output", full, "/tmp/elsewhere.cab"},
        {"many", many, home / "many.cab"},
    };
    // The output comes back as given: empty stays empty, and a path outside the project folder
    // stays absolute.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const pw::InfProjectFile read = roundTrip(home / "demo.pwproj", c.project, c.output);
        expectSameProject(read.project, c.project);
        EXPECT_EQ(read.output, c.output);
    }
}

// Paths under the project file's folder are written relative, and the advanced file is written as
// its folder joined with its name (extras/x.dll). A path outside the folder stays absolute. After
// the folder is renamed, loading resolves the relative paths against the new location.
TEST(InfPackProjectFile, PathsUnderTheProjectAreRelativeSoTheFolderCanMove)
{
    pwtest::TempDir dir;
    pw::InfPackProject project;
    project.softwareName = "Demo";
    project.softwareVersion = "1";
    project.registryFile = dir / "a" / "app.reg";
    project.appendSourceFolder(dir / "a" / "DemoTool", "16422");
    project.appendSourceFolder("/opt/shared", "16422");
    project.appendAdvancedFile(dir / "a" / "extras", "x.dll", "2");
    fs::create_directories(dir / "a");
    pw::saveInfProject(dir / "a" / "demo.pwproj", project, dir / "a" / "Demo.cab");

    // The format header and these relative lines must appear verbatim in the saved text; on
    // failure the whole file is printed.
    const std::string text = pwtest::readFile(dir / "a" / "demo.pwproj");
    for (const char* line : {"registry = app.reg\n", "path = DemoTool\n", "path = /opt/shared\n",
                             "path = extras/x.dll\n", "output = Demo.cab\n", "[packwright]\nformat = 1\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    fs::rename(dir / "a", dir / "b");
    const pw::InfProjectFile moved = pw::loadInfProject(dir / "b" / "demo.pwproj");
    EXPECT_EQ(moved.project.registryFile, dir / "b" / "app.reg");
    EXPECT_EQ(moved.project.sourceFolders()[0].path, dir / "b" / "DemoTool");
    EXPECT_EQ(moved.project.sourceFolders()[1].path, fs::path("/opt/shared"));
    EXPECT_EQ(moved.project.advancedFiles()[0].path, dir / "b" / "extras" / "x.dll");
    EXPECT_EQ(moved.output, dir / "b" / "Demo.cab");
}

// Only format, name and version are given. Website and registry file load as empty, the
// integration method as SourceFiles, the advanced file method as "1", and the output as empty,
// while a missing source path is resolved against the project folder and not checked.
TEST(InfPackProjectFile, AHandWrittenFileNeedsOnlyNameAndVersion)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "p.pwproj", "[packwright]\nformat = 1\n\n[inf]\nname = Demo\nversion = 1.0\n\n"
                                        "[inf.source]\npath = gone/folder\ncode = 16422\n\n"
                                        "[inf.advanced]\npath = x.dll\ncode = 2\n");
    const pw::InfProjectFile read = pw::loadInfProject(dir / "p.pwproj");
    EXPECT_EQ(read.project.website, "");
    EXPECT_EQ(read.project.registryFile, fs::path());
    EXPECT_EQ(read.project.integrationMethod, pw::IntegrationMethod::SourceFiles);
    EXPECT_EQ(read.project.sourceFolders()[0].path, dir / "gone" / "folder"); // a missing path loads
    EXPECT_EQ(read.project.advancedFiles()[0].method, "1");
    EXPECT_EQ(read.output, fs::path());
}

TEST(InfPackProjectFile, RefusalsNameFileLineAndKey)
{
    pwtest::TempDir dir;
    const std::string head = "[packwright]\nformat = 1\n[inf]\nname = Demo\nversion = 1\n";
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {head + "colour = red\n", "p.pwproj, line 6, key \"colour\": unknown key in [inf] (it knows: name, version,"},
        {head + "name = Again\n", "p.pwproj, line 6, key \"name\": the key is given twice in [inf]"},
        {head + "method = 2\n", "line 6, key \"method\": the integration method is 1 or 100, not \"2\"."},
        {"[packwright]\nformat = 1\n[inf]\nversion = 1\n", "p.pwproj, line 3, key \"name\": the key is missing from "
                                                          "[inf]."},
        {head + "[inf.source]\npath = a\ncode = 99\n", "line 8, key \"code\": \"99\" is not one of the 32 "
                                                        "destination codes."},
        {head + "[inf.source]\ncode = 01\n", "line 6, key \"path\": the key is missing from [inf.source]."},
        {head + "[inf.source]\npath =\ncode = 01\n", "line 7, key \"path\": the source folder is empty."},
        {head + "[inf.source]\npath = a\ncode = 01\nname = b\n", "line 9, key \"name\": unknown key in [inf.source]"},
        {head + "[inf.advanced]\npath = x.dll\ncode = 16422\n", "line 8, key \"code\": \"16422\" is not one of the "
                                                                 "155 setup directory codes."},
        {head + "[inf.advanced]\npath = x.dll\ncode = 2\nmethod = 10\n", "line 9, key \"method\": the integration "
                                                                          "method is 1 or 100"},
        {head + "[inf.advanced]\npath =\ncode = 2\n", "line 7, key \"path\": an advanced file needs a file path"},
        {head + "[inf.extra]\n", "p.pwproj, line 6: unknown section [inf.extra]"},
        {head + "[inf.shortcut]\nname = A\ntarget = C:\\a.exe\nplace = taskbar\n", "line 9, key \"place\": the place is "
                                                                                   "desktop, start-menu or quick-launch"},
        {head + "[inf.shortcut]\nname = A\ntarget = C:\\a.exe\ngroup = G\n", "line 9, key \"group\": only a start-menu "
                                                                                "shortcut has a group."},
        {head + "[inf.shortcut]\nname = A\n", "line 6, key \"target\": the key is missing from [inf.shortcut]."},
        {head + "[inf.shortcut]\nname = A\ntarget = /home/u/a.exe\n", "p.pwproj, line 6: "},
        {"[packwright]\nformat = 1\n[t13]\nname = x\nversion = 1\n", "p.pwproj is a T-13 project, not an INF pack "
                                                                     "project."},
        {"[packwright]\nformat = 7\n[inf]\n", "line 2, key \"format\": format 7 is newer"},
    };
    // Each text is written over the same file, and the expected message only has to be a substring
    // of what is thrown.
    for (const auto& c : cases) {
        pwtest::writeFile(dir / "p.pwproj", c.text);
        try {
            pw::loadInfProject(dir / "p.pwproj");
            // Reaching this line means the text loaded; only UserError is caught, so any other
            // exception fails the test through gtest.
            ADD_FAILURE() << "accepted:\n" << c.text;
        } catch (const pw::UserError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << "\n-> " << e.what();
        }
    }
}

} // namespace
