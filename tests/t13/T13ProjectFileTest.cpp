/*
 * Round-trips T-13 packages through saveProject and loadProject and checks every field. Program
 * and output paths under the project folder are stored relative, so they follow a moved project,
 * while paths outside it are kept absolute. Malformed project files must be refused with a
 * UserError that names the file, the line and the key.
 */
#include "t13/T13ProjectFile.h"
#include "shell/UserError.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Compares every Package field the project file keeps.
void expectSamePackage(const pw::t13::Package& a, const pw::t13::Package& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.extractPath, b.extractPath);
    EXPECT_EQ(a.programs, b.programs);
    EXPECT_EQ(a.runCommands, b.runCommands);
    EXPECT_EQ(a.target, b.target);
    EXPECT_EQ(a.compression, b.compression);
}

TEST(T13ProjectFile, EveryFieldComesBack)
{
    pwtest::TempDir dir;
    const fs::path home = dir / "项目";
    fs::create_directories(home);

    // A default package with an empty output path must come back as it went in.
    const pw::t13::Package empty;
    pw::t13::Package full;
    // Quotes, blanks and a version padded with spaces must come back unchanged.
    full.name = "演示 \"Tool\"";
    full.version = " 2.0 ";
    full.extractPath = "%TEMP%\\Demo Tool";
    // Empty and duplicate program entries keep their places.
    full.programs = {(home / "DemoTool").string(), "/opt/tools/setup.exe", "", (home / "DemoTool").string()};
    full.runCommands = {"setup.exe /S /D=%ProgramFiles%\\Demo", "", "cmd /c \"a & b\" ; # ok", "  padded  "};
    full.target = pw::t13::Target::Rvmi;
    full.compression = pw::t13::Compression::None;
    // The full package plus 500 more programs and run commands.
    pw::t13::Package many = full;
    for (int i = 0; i < 500; ++i) {
        many.programs.push_back((home / ("p" + std::to_string(i))).string());
        many.runCommands.push_back("run " + std::to_string(i));
    }

    const struct {
        const char* what;
        // A reference, so each case borrows one of the packages above.
        const pw::t13::Package& package;
        fs::path output;
    } cases[] = {
        {"empty", empty, {}},
        {"full", full, home / "Demo_2.0_Addon.7z"},
        {"outside output", full, "/srv/packs/Demo.7z"},
        {"many", many, home / "many.7z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases write the same file in turn.
        pw::t13::saveProject(home / "demo.pwproj", c.package, c.output);
        const pw::t13::ProjectFile read = pw::t13::loadProject(home / "demo.pwproj");
        expectSamePackage(read.package, c.package);
        EXPECT_EQ(read.output, c.output);
    }
    const std::string text = pwtest::readFile(home / "demo.pwproj");
    // After the loop the file holds the "many" case: a program under the project folder is written
    // relative, and one outside it absolute.
    EXPECT_NE(text.find("program = DemoTool\n"), std::string::npos) << text;
    EXPECT_NE(text.find("program = /opt/tools/setup.exe\n"), std::string::npos) << text;
    EXPECT_NE(text.find("extract-path = %TEMP%\\Demo Tool\n"), std::string::npos) << text;
}

TEST(T13ProjectFile, AMovedProjectFindsItsProgramsInItsNewFolder)
{
    pwtest::TempDir dir;
    fs::create_directories(dir / "a");
    pw::t13::Package package;
    package.name = "Demo";
    package.programs = {(dir / "a" / "bin").string(), (dir / "outside").string()};
    pw::t13::saveProject(dir / "a" / "t.pwproj", package, dir / "a" / "out.7z");
    fs::rename(dir / "a", dir / "b");
    // The relative program and output follow the folder to b; the outside path stays as it was.
    const pw::t13::ProjectFile moved = pw::t13::loadProject(dir / "b" / "t.pwproj");
    EXPECT_EQ(moved.package.programs[0], (dir / "b" / "bin").string());
    EXPECT_EQ(moved.package.programs[1], (dir / "outside").string());
    EXPECT_EQ(moved.output, dir / "b" / "out.7z");
}

TEST(T13ProjectFile, RefusalsNameFileLineAndKey)
{
    pwtest::TempDir dir;
    const std::string head = "[packwright]\nformat = 1\n[t13]\nname = Demo\nversion = 1\n";
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {head + "target = winnt\n", "t.pwproj, line 6, key \"target\": the target is nlite or rvmi, not \"winnt\"."},
        {head + "compression = ultra\n", "line 6, key \"compression\": the compression is high or none"},
        {head + "programs = a\n", "line 6, key \"programs\": unknown key in [t13] (it knows: name, version,"},
        {head + "output = a.7z\noutput = b.7z\n", "line 7, key \"output\": the key is given twice in [t13]"},
        {"[packwright]\nformat = 1\n[t13]\nname = Demo\n", "t.pwproj, line 3, key \"version\": the key is missing"},
        {head + "[t13.program]\n", "t.pwproj, line 6: unknown section [t13.program]"},
        {"[packwright]\nformat = 1\n[inf]\nname = x\nversion = 1\n", "t.pwproj is an INF pack project, not a T-13"},
        {"[packwright]\nformat = 3\n[t13]\n", "t.pwproj, line 2, key \"format\": format 3 is newer"},
    };
    for (const auto& c : cases) {
        pwtest::writeFile(dir / "t.pwproj", c.text);
        try {
            pw::t13::loadProject(dir / "t.pwproj");
            // Any case that loads without a UserError fails the test.
            ADD_FAILURE() << "accepted:\n" << c.text;
        } catch (const pw::UserError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << "\n-> " << e.what();
        }
    }
}

} // namespace
