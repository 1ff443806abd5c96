// Source folders that would pack two files under one name are refused before anything
// is scanned for good: at Add, and for the rows of a project file or a command line.
#include "infgen/SourceFolderOverlap.h"
#include "shell/UserText.h"

#include "MyAppFixture.h"

#include <gtest/gtest.h>

namespace {

using pwtest::TempDir;
namespace fs = std::filesystem;

pw::InfPackProject projectWith(std::initializer_list<fs::path> folders)
{
    pw::InfPackProject project;
    for (const auto& folder : folders)
        project.appendSourceFolder(folder, "16422");
    return project;
}

} // namespace

TEST(SourceFolderOverlap, AddRefusesAFolderWhosePackedNamesMeetThoseOfAListedOne)
{
    pw::useBuiltInTexts();
    TempDir dir;
    const fs::path app = pwtest::makeMyApp(dir);
    // MyApp/MyApp/app.exe is packed as MyApp_app.exe on its own, like MyApp/app.exe
    pwtest::writeFile(app / "MyApp" / "app.exe", "another app");
    pwtest::writeFile(dir / "elsewhere" / "MyApp" / "app.exe", "a third app");
    fs::create_directory_symlink(app, dir / "link");

    const struct {
        std::initializer_list<fs::path> listed;
        fs::path added;
        const char* refusal; // nullptr: taken
    } cases[] = {
        {{app}, app, "已在列表中"},
        {{app}, dir / "soft" / "." / "MyApp", "已在列表中"},
        {{app}, dir / "link", "已在列表中"},
        {{app}, app / "MyApp", "会以相同的名称 MyApp_app.exe 打包文件"},
        {{app / "MyApp"}, app, "会以相同的名称 MyApp_app.exe 打包文件"},
        {{app}, app / "bin", nullptr},                // bin_x.dll beside MyApp_bin_x.dll
        {{app}, dir / "elsewhere" / "MyApp", nullptr}, // two different files: the scan says so
        {{}, app, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added.string());
        const auto problem = pw::addedSourceFolderProblem(projectWith(c.listed), c.added, dir / "program");
        if (c.refusal == nullptr) {
            EXPECT_EQ(problem, std::nullopt);
        } else {
            ASSERT_TRUE(problem.has_value());
            EXPECT_NE(problem->find(c.refusal), std::string::npos) << *problem;
            EXPECT_NE(problem->find(c.added.string()), std::string::npos) << *problem;
        }
    }
}

TEST(SourceFolderOverlap, TheRowsOfAProjectAreJudgedAsAddWouldHaveJudgedThem)
{
    pw::useBuiltInTexts();
    TempDir dir;
    const fs::path app = pwtest::makeMyApp(dir);
    pwtest::writeFile(app / "MyApp" / "app.exe", "another app");

    EXPECT_EQ(pw::sourceRowsProblem(projectWith({app, app / "bin", dir / "gone"})), std::nullopt);
    EXPECT_EQ(pw::sourceRowsProblem(projectWith({app, dir / "gone", dir / "gone"})), std::nullopt); // the scan's
    EXPECT_EQ(pw::sourceRowsProblem(projectWith({app, app / "bin", app})),
              "文件夹“" + app.string() + "”已在列表中；它的文件会以相同的名称被打包两次。");
    const auto nested = pw::sourceRowsProblem(projectWith({app / "bin", app / "MyApp", app}));
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(*nested, "文件夹“" + app.string() + "”与列表中的文件夹“" + (app / "MyApp").string() +
                           "”会以相同的名称 MyApp_app.exe 打包文件；请只保留其中一个。");
}
