// The command line answers in the user's language: for a typical failure of each area
// the English program shows no Chinese (file names aside) and the Chinese one its
// Chinese text.
#include "support/Cjk.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using pwtest::TempDir;

// Makes parent folders first so arrangers can write nested paths like MyApp/a.txt. Binary mode
// keeps CR LF bytes as given.
void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// arrange prepares the fresh run folder before args run in it.
struct Failure {
    const char* what;
    std::function<void(const fs::path&)> arrange;
    std::vector<std::string> args;
    const char* chinese; // a part of the Chinese answer
};

const std::vector<Failure>& failures()
{
    // Built once on first call and shared by all three tests; front() is the empty-source case the
    // locale test relies on.
    static const std::vector<Failure> cases = {
        {"inf: a source folder without files",
         [](const fs::path& dir) { fs::create_directories(dir / "Empty" / "sub"); },
         {"inf", "--name", "MyApp", "--version", "1.0", "--source", "Empty", "-o", "out.cab"},
         "源文件夹中没有文件"},
        {"inf: a name Windows cannot carry",
         [](const fs::path& dir) { writeFile(dir / "MyApp" / "a.txt", "a"); },
         {"inf", "--name", "My/App", "--version", "1.0", "--source", "MyApp", "-o", "out.cab"},
         "含有不允许的字符"},
        {"inf: an output folder that does not exist",
         [](const fs::path& dir) { writeFile(dir / "MyApp" / "a.txt", "a"); },
         {"inf", "--name", "MyApp", "--version", "1.0", "--source", "MyApp", "-o", "nowhere/out.cab"},
         "整合包不能保存为"},
        {"inf: a usage error, with the usage",
         [](const fs::path&) {},
         {"inf", "--name", "MyApp", "--shortcut-args", "/min"},
         "属于在它之前给出的 --shortcut"},
        {"t13: a usage error, with the usage",
         [](const fs::path&) {},
         {"t13", "--name", "App", "--target", "xp", "-o", "out.7z"},
         "--target 只能是 nlite 或 rvmi"},
        {"t13: a program entry that does not exist",
         [](const fs::path&) {},
         {"t13", "--name", "App", "--version", "1", "--program", "gone", "--run", "x", "-o", "out.7z"},
         "既不是文件夹也不是文件"},
        {"reg2inf: a file that is no registry export",
         [](const fs::path& dir) { writeFile(dir / "notes.reg", "just some notes\r\n"); },
         {"reg2inf", "-w", "notes.reg", "out.inf"},
         "不是注册表导出文件"},
        {"reg2inf: a usage error, with the usage",
         [](const fs::path&) {},
         {"reg2inf", "notes.reg", "out.inf"},
         "必须给出开关 -w"},
        {"inf: a registry file that is no export, through reg2inf",
         [](const fs::path& dir) {
             // The --reg file is handed to reg2inf inside the inf run, so its refusal must reach
             // inf's answer in the user's language.
             writeFile(dir / "MyApp" / "a.txt", "a");
             writeFile(dir / "notes.reg", "just some notes\r\n");
         },
         {"inf", "--name", "MyApp", "--version", "1.0", "--source", "MyApp", "--reg", "notes.reg", "-o", "out.cab"},
         "不是注册表导出文件"},
        {"cmd: a file copy/b cannot find",
         [](const fs::path&) {},
         {"cmd", "copy /b gone.txt + other.txt joined.txt"},
         "copy：文件"},
        {"cmd: a folder rd may not remove",
         [](const fs::path&) {},
         {"cmd", "cmd /c rd /s /q .\\..\\x"},
         "rd：拒绝删除"},
        {"makecab: two files under one name",
         [](const fs::path& dir) {
             writeFile(dir / "a" / "x.txt", "a");
             writeFile(dir / "b" / "X.TXT", "b");
             // x.txt and X.TXT differ only in letter case. The answer must say they would go into
             // the cabinet under one name.
             writeFile(dir / "list.txt", "a/x.txt\r\nb/X.TXT\r\n");
         },
         {"makecab", "/f", "list.txt"},
         "两个文件会以同一个名称"},
        {"makecab: a usage error, with the usage",
         [](const fs::path&) {},
         {"makecab", "/f"},
         "后面需要一个指令文件名"},
        {"a project file with a line of no form",
         [](const fs::path& dir) { writeFile(dir / "bad.pwproj", "[packwright]\nformat = 1\njust words\n"); },
         {"t13", "--project", "bad.pwproj", "-o", "out.7z"},
         "第 3 行：这里应是“key = value”"},
        {"cmd: no command line, with the usage",
         [](const fs::path&) {},
         {"cmd"},
         "没有给出命令行"},
        {"an unknown command, with the usage",
         [](const fs::path&) {},
         {"bogus"},
         "未知的命令"},
    };
    return cases;
}

// Each call gets its own TempDir, so cases never see each other's files. The answer joins standard
// output and error, so text on either stream counts.
std::string answerOf(const Failure& failure, const std::vector<std::string>& env)
{
    TempDir dir;
    failure.arrange(dir.path());
    const auto result = pwtest::runPackwright(failure.args, dir.path(), env);
    // Every case must fail. A zero exit is reported together with everything the run said.
    EXPECT_NE(result.exitCode, 0) << result.out << result.err;
    return result.out + result.err;
}

TEST(CommandLineLanguage, EnglishFailuresHoldNoChinese)
{
    for (const Failure& failure : failures()) {
        SCOPED_TRACE(failure.what);
        const std::string answer = answerOf(failure, {"PACKWRIGHT_LANGUAGE=English"});
        // An empty answer would pass the CJK check with nothing said, so it is ruled out first.
        EXPECT_FALSE(answer.empty());
        EXPECT_FALSE(pw::test::hasCjk(answer)) << answer;
    }
}

TEST(CommandLineLanguage, ChineseFailuresSayTheChineseText)
{
    for (const Failure& failure : failures()) {
        SCOPED_TRACE(failure.what);
        // An empty PACKWRIGHT_LANGUAGE must give the Chinese text just as "Chinese" does.
        for (const char* language : {"PACKWRIGHT_LANGUAGE=Chinese", "PACKWRIGHT_LANGUAGE="}) {
            const std::string answer = answerOf(failure, {language});
            EXPECT_NE(answer.find(failure.chinese), std::string::npos) << language << "\n" << answer;
        }
    }
}

// Without a language passed down the locale chooses.
TEST(CommandLineLanguage, TheLocaleChoosesWhenNoLanguageIsPassedDown)
{
    // Skipped when the whole test run sets a language, because this test needs the variable absent
    // so that only the locale decides.
    if (std::getenv("PACKWRIGHT_LANGUAGE") != nullptr)
        GTEST_SKIP() << "PACKWRIGHT_LANGUAGE is set for the whole test run";
    const Failure& failure = failures().front();
    TempDir dir;
    failure.arrange(dir.path());
    // runProgram is called with exactly this environment. LC_ALL and LC_MESSAGES are emptied
    // because under POSIX locale rules either one, when set, overrides LANG.
    const auto english = pwtest::runProgram(PACKWRIGHT_EXE, failure.args, dir.path(),
                                            {"LANG=en_US.UTF-8", "LC_ALL=", "LC_MESSAGES="});
    EXPECT_FALSE(pw::test::hasCjk(english.err)) << english.err;
    // "no files" is part of the English answer to the first case, the source folder without files.
    EXPECT_NE(english.err.find("no files"), std::string::npos) << english.err;
    const auto chinese = pwtest::runProgram(PACKWRIGHT_EXE, failure.args, dir.path(),
                                            {"LANG=zh_CN.UTF-8", "LC_ALL=", "LC_MESSAGES="});
    EXPECT_NE(chinese.err.find(failure.chinese), std::string::npos) << chinese.err;
}

} // namespace
