// Windows' limit on installed paths, reckoned at Generate: refused when no installation
// could hold the path, warned about when a default one could not; folders that Windows
// would merge because their names differ only in case.
#include "infgen/InstalledPathLimits.h"

#include "shell/UserError.h"

#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// One folder of the scan holding one file.
pw::ScannedFolder folderWith(const std::string& code, const std::string& target, const std::string& file)
{
    return {"/src/" + target, "s.copyfile", code, target, {{fs::path("/src") / target / file, "p_" + file}}};
}

TEST(InstalledPathLimits, CodesAreReckonedAsADefaultXpNamesThem)
{
    EXPECT_EQ(pw::typicalFolderOfCode("16422"), "C:\\Program Files");
    EXPECT_EQ(pw::typicalFolderOfCode("11"), "C:\\WINDOWS\\system32");
    EXPECT_EQ(pw::typicalFolderOfCode("16409"), "C:\\Documents and Settings\\All Users\\Desktop");
    for (const char* unforeseen : {"01", "-1", "x", "24"})
        EXPECT_EQ(pw::typicalFolderOfCode(unforeseen), "C:") << unforeseen;
}

TEST(InstalledPathLimits, APathOverTheLimitIsWarnedAboutOrRefused)
{
    // "C:\Program Files" is 16 characters, "\MyApp\" 7: a name of 236 reaches 259 exactly
    const struct {
        std::string code;
        std::string name;
        bool warned;
        bool refused;
    } rows[] = {
        {"16422", std::string(236, 'a'), false, false},
        {"16422", std::string(237, 'a'), true, false},
        {"16422", std::string(232, 'a') + "文件.txt", true, false}, // counted in characters, not bytes
        {"16422", std::string(230, 'a') + "文件.txt", false, false},
        {"24", std::string(250, 'a'), false, false}, // "C:\MyApp\" + 250
        {"x", std::string(251, 'a'), true, true},    // 260 even on a bare drive
    };
    for (const auto& r : rows) {
        pw::GenerationWorkLists lists;
        lists.folders.push_back(folderWith(r.code, "MyApp", r.name));
        const auto warnings = pw::installedPathWarnings(lists);
        bool refused = false;
        try {
            pw::checkInstalledPathLengths(lists);
        } catch (const pw::UserError& e) {
            refused = true;
            EXPECT_NE(std::string(e.what()).find("C:\\MyApp\\" + r.name), std::string::npos) << e.what();
        }
        EXPECT_EQ(refused, r.refused) << r.code << " " << r.name.size();
        EXPECT_EQ(!warnings.empty(), r.warned && !r.refused) << r.code << " " << r.name.size();
        if (!warnings.empty())
            EXPECT_NE(warnings.front().find(std::string(pw::typicalFolderOfCode(r.code))), std::string::npos);
    }
}

TEST(InstalledPathLimits, FoldersDifferingOnlyInCaseAreWarnedAbout)
{
    pw::GenerationWorkLists lists;
    lists.folders.push_back(folderWith("16422", "MyApp\\Data", "a.txt"));
    lists.folders.push_back(folderWith("16422", "MyApp\\data", "b.txt"));
    lists.folders.push_back(folderWith("11", "MyApp\\DATA", "c.txt")); // another destination: apart
    lists.folders.push_back(folderWith("16422", "MyApp\\Data", "d.txt")); // the same spelling: one folder
    const auto warnings = pw::installedPathWarnings(lists);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("/src/MyApp\\Data"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("/src/MyApp\\data"), std::string::npos) << warnings[0];
}

// Through the command line: the warning is said and the pack still made; a path no
// installation can hold stops it.
TEST(InstalledPathLimits, GenerateSaysTheWarningAndRefusesWhatCannotInstall)
{
    pwtest::TempDir dir;
    fs::path deep = dir / "MyApp";
    for (int level = 0; level < 4; ++level)
        deep /= std::string(50, static_cast<char>('a' + level));
    // C:\Program Files\MyApp + 4 * 51 + \ + 44 = 271, on a bare drive 257
    pwtest::writeFile(deep / (std::string(40, 'f') + ".txt"), "x");
    const fs::path out = dir / "out";
    const std::vector<std::string> base{"inf", "--name", "MyApp", "--version", "1", "--source",
                                        (dir / "MyApp").string(), "--text-only", out.string()};
    const auto warned = pwtest::runPackwright(base);
    EXPECT_EQ(warned.exitCode, 0) << warned.err;
    EXPECT_NE(warned.err.find("259"), std::string::npos) << warned.err;
    EXPECT_TRUE(fs::exists(out / "MyApp.inf"));

    fs::remove_all(out);
    pwtest::writeFile(deep / std::string(60, 'g') / "x.txt", "x");
    const auto refused = pwtest::runPackwright(base);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("无法安装"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
