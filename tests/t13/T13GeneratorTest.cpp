// Whole T-13 runs through the real command host and 7-Zip: what the archive and its
// installer hold, what the user is told, and what is left behind on every path.
#include "T13Fixture.h"

#include "t13/T13Messages.h"
#include "t13/T13Texts.h"

#include "shell/CodePage.h"
#include "shell/MadeFileText.h"
#include "shell/UserError.h"
#include "support/OtherProcesses.h"
#include "support/ProgressChecks.h"
#include "support/Noise.h"

#include <cstdlib>

namespace {

using namespace pwtest;
using pw::t13::Outcome;
using pw::t13::Package;

// Fixed build date handed to every run through the settings, so that entriesIniText(package,
// kDate) in a test rebuilds the exact Entries.ini the run packed.
const std::string kDate = "2026-12-12";
// Question text the run shows before it replaces an existing output archive; the replacement test
// checks that the user saw exactly this text, once.
const std::string kQuestion = "文件已存在，是否覆盖？";

// Each test gets a fresh temporary folder holding a program folder with the module, a work base,
// an output folder and the program sources. It also gets a scripted user whose answers drive the
// run and whose records are checked afterwards, and a runner that records each command line before
// the real host runs it.
struct T13GeneratorTest : ::testing::Test {
    TempDir dir;
    fs::path programFolder = dir / "Packwright";
    fs::path workBase = dir / "Work"; // where the runs make their work folders
    fs::path outFolder = dir / "Out";
    // Default output path; its file name follows name_version_Addon.7z, the same name the first
    // test expects as the save dialog's suggestion.
    fs::path output = outFolder / "DemoTool_2.1_Addon.7z";
    fs::path app = dir / "Soft/DemoTool";
    fs::path setup = dir / "Soft/setup.exe";
    // Folder with a non-ASCII name, so that paths pass through the batch file and 7-Zip in their
    // encoded form.
    fs::path docs = dir / "Soft/文档";
    ScriptedUser user;
    // The recorder is built on the program folder and exposes the recorded lines, a `before` hook,
    // the current work folder and the real runner.
    RecordingRunner runner{programFolder};
    pw::t13::GenerateSettings settings;

    void SetUp() override
    {
        // The program folder is the first place in sfxModulePlaces (see SetUp below), so by
        // default the run finds the module here.
        writeFile(programFolder / "7zs.sfx", kStandInSfx);
        fs::create_directories(workBase);
        fs::create_directories(outFolder);
        // The explicit length 7 keeps the embedded NUL; built from the bare literal, the string
        // would end at "MZ".
        writeFile(app / "DemoTool.exe", std::string("MZ\0demo", 7));
        writeFile(app / "lang/zh.ini", "[x]\r\n");
        // An empty file must still reach the installer; the Rvmi test leaves it out of its
        // per-item method check.
        writeFile(app / "empty.dat", "");
        writeFile(setup, "MZ setup");
        writeFile(docs / "说明.txt", "docs");
        // The test's own PATH becomes the run's search path, so the run finds 7zz exactly as
        // sevenZip() does; an unset PATH gives an empty search path.
        const char* path = std::getenv("PATH");
        // Positional initialisation: work base, module places, search path, replacement question,
        // build date.
        settings = {workBase, {programFolder / "7zs.sfx"}, path != nullptr ? path : "", kQuestion, kDate};
        // The save dialog answers with the default output path; tests that need a cancelled save
        // reset this.
        user.saveAnswer = output.string();
    }

    // The worked example with a file and a second folder after the first.
    Package demoTool() const
    {
        Package p;
        p.name = "DemoTool";
        p.version = "2.1";
        // Single backslash as typed; configText doubles it (see T13TextsTest).
        p.extractPath = "%TEMP%\\DemoTool";
        // Two folders and a file, in that order, to check that folders are packed by their
        // contents and a file as itself.
        p.programs = {app.string(), setup.string(), docs.string()};
        p.runCommands = {"setup.exe /S"};
        return p;
    }

    std::map<std::string, std::string> demoContents() const
    {
        // Folders contribute their contents at the archive root and the file keeps its own name,
        // so the installer's tree is app's tree plus setup.exe and the docs folder's file.
        auto tree = treeOf(app);
        tree["setup.exe"] = "MZ setup";
        tree["说明.txt"] = "docs";
        return tree;
    }

    // Each call is a full run against the shared user, runner and settings, so records from
    // several runs in one test add up (the missing-module test expects two messages).
    Outcome run(const Package& p) { return pw::t13::generatePackage(p, user, runner, settings); }

    std::map<std::string, std::string> programFolderOnlyHoldsTheModule() const
    {
        // After any run the program folder must hold only the module, unchanged.
        return {{"7zs.sfx", kStandInSfx}};
    }

    // Whatever ended a run, its work folder is gone.
    bool noWorkFolderLeft()
    {
        // Waiting first lets commands the real runner started finish, so a late cleanup cannot
        // change the folder after the check.
        runner.real.waitForStartedCommands();
        return fs::is_empty(workBase);
    }

    // The installer is the module, then config.txt in UTF-8 with its mark, then a 7z
    // archive that 7zz tests clean; returns that archive's contents.
    std::map<std::string, std::string> installerContents(const std::string& exe, const std::string& configText,
                                                         const std::string& sfx = kStandInSfx)
    {
        // The module bytes come first, then config.txt with the UTF-8 byte order mark, then the
        // inner archive.
        const std::string config = "\xEF\xBB\xBF" + configText;
        EXPECT_EQ(exe.substr(0, sfx.size()), sfx);
        EXPECT_EQ(exe.substr(sfx.size(), config.size()), config);
        // std::min keeps substr from throwing when the installer is shorter than module plus
        // config; the inner archive is then empty and the signature check below fails instead.
        const std::string inner = exe.substr(std::min(exe.size(), sfx.size() + config.size()));
        // Six-byte 7z signature at the start of the inner archive.
        EXPECT_EQ(inner.substr(0, 6), std::string("7z\xBC\xAF\x27\x1C", 6));
        const fs::path innerPath = dir / "check/inner.7z";
        // The inner archive is written to disk because 7zz works on files; the Rvmi test reads
        // this same file again to check item methods.
        writeFile(innerPath, inner);
        // "t" asks 7zz to test the archive's integrity.
        const ProgramResult tested = sevenZip({"t", innerPath.string()});
        EXPECT_EQ(tested.exitCode, 0) << tested.out;
        return extractedTree(innerPath, dir / "check/inner");
    }
};

TEST_F(T13GeneratorTest, MakesThePackageFromFoldersAndAFile)
{
    const Package package = demoTool();
    ASSERT_EQ(run(package), Outcome::Made);

    // A made package gives exactly one message, the kMade text joined with the output path by
    // madeFileText.
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, pw::madeFileText(pw::say(pw::t13::text::kMade), output));
    EXPECT_EQ(user.messages[0].title, pw::say(pw::t13::text::kMadeTitle));
    EXPECT_EQ(user.saveDefaults, std::vector<std::string>{"DemoTool_2.1_Addon.7z"});
    EXPECT_TRUE(user.questions.empty());
    // The busy state goes on once and off once.
    EXPECT_EQ(user.busyChanges, (std::vector<bool>{true, false}));

    const auto items = archiveItems(output);
    ASSERT_EQ(items.size(), 2u);
    const auto installer = std::find_if(items.begin(), items.end(),
                                        [](const ArchiveItem& i) { return i.path == "SVCPACK/DemoTool.exe"; });
    ASSERT_NE(installer, items.end());
    // The installer is stored, not compressed, because the batch adds SVCPACK\* at -mx0.
    EXPECT_EQ(installer->method, "Copy");
    EXPECT_EQ(archivePaths(output), (std::vector<std::string>{"Entries.ini", "SVCPACK/DemoTool.exe"}));

    const auto packed = extractedTree(output, dir / "check/out");
    // Entries.ini is packed in the ANSI code page, so the expected bytes are the UTF-8 text run
    // through utf8ToAnsi.
    EXPECT_EQ(packed.at("Entries.ini"), pw::utf8ToAnsi(pw::t13::entriesIniText(package, kDate), "Entries.ini"));
    // Pins the converted bytes of the description line, so a run that skipped the conversion fails
    // here.
    EXPECT_NE(packed.at("Entries.ini").find("description=DemoTool \xD5\xFB\xBA\xCF\xB0\xFC\r\n"), std::string::npos);
    // The file entry is packed as itself, the folders by their contents.
    EXPECT_EQ(installerContents(packed.at("SVCPACK/DemoTool.exe"), pw::t13::configText(package)), demoContents());

    EXPECT_EQ(treeOf(programFolder), programFolderOnlyHoldsTheModule());
    EXPECT_TRUE(noWorkFolderLeft());
    // The output folder holds only the archive, so no temporary archive was made or left beside
    // it.
    EXPECT_EQ(treeOf(outFolder).size(), 1u) << "no temporary archive left";
}

TEST_F(T13GeneratorTest, StoredProgramsNoRunCommandsNoExtractPathForRvmi)
{
    // with nothing to run the installer starts setup.exe from the archive root
    writeFile(app / "Setup.exe", "MZ setup");
    Package package = demoTool();
    package.programs = {app.string()};
    package.runCommands.clear();
    package.extractPath.clear();
    package.compression = pw::t13::Compression::None;
    package.target = pw::t13::Target::Rvmi;
    ASSERT_EQ(run(package), Outcome::Made);

    const auto packed = extractedTree(output, dir / "check/out");
    // The Rvmi target prefixes the SVCPACK.INF entry with I386\.
    EXPECT_NE(packed.at("Entries.ini").find("\r\nI386\\SVCPACK.INF,SetupHotfixesToRun,AddProgram\r\n"),
              std::string::npos);
    const std::string config = pw::t13::configText(package);
    // Without run commands or an extract path, config.txt has no RunProgram or InstallPath line.
    EXPECT_EQ(config.find("RunProgram"), std::string::npos);
    EXPECT_EQ(config.find("InstallPath"), std::string::npos);
    EXPECT_EQ(installerContents(packed.at("SVCPACK/DemoTool.exe"), config), treeOf(app));
    for (const ArchiveItem& item : archiveItems(dir / "check/inner.7z")) {
        // Folders carry no method, and empty.dat is left out of the check.
        if (!item.folder && item.path != "empty.dat") {
            EXPECT_EQ(item.method, "Copy") << item.path;
        }
    }
}

TEST_F(T13GeneratorTest, ChineseNamesAndPathsSurviveTheAnsiBatchFile)
{
    Package package = demoTool();
    package.name = "演示工具";
    package.programs = {docs.string()};
    // The save dialog must answer with the new name, since SetUp preset the Latin one.
    output = outFolder / "演示工具_2.1_Addon.7z";
    user.saveAnswer = output.string();
    // On failure the last message shown to the user explains why.
    ASSERT_EQ(run(package), Outcome::Made) << user.messages.back().text;
    // The installer inside SVCPACK takes the package name, here non-ASCII.
    EXPECT_EQ(archivePaths(output), (std::vector<std::string>{"Entries.ini", "SVCPACK/演示工具.exe"}));
    const auto packed = extractedTree(output, dir / "check/out");
    EXPECT_EQ(installerContents(packed.at("SVCPACK/演示工具.exe"), pw::t13::configText(package)),
              (std::map<std::string, std::string>{{"说明.txt", "docs"}}));
}

TEST_F(T13GeneratorTest, RefusalsComeBeforeTheSaveChoiceAndWriteNothing)
{
    // A refusal case: its label, the change made to the demo package, and a fragment its message
    // must contain.
    struct Case {
        const char* what;
        std::function<void(Package&)> change;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no name", [](Package& p) { p.name.clear(); }, pw::say(pw::t13::text::kNameMissing)},
        {"blank in name", [](Package& p) { p.name = "Demo Tool"; }, "holds \" \""},
        {"ampersand in name", [](Package& p) { p.name = "R&D"; }, "holds \"&\""},
        {"cancelled folder pick", [](Package& p) { p.programs.push_back(""); }, "whole file system"},
    };
    for (const Case& c : cases) {
        ScriptedUser fresh;
        // The user is reset for each case so that message counts are per case; the runner is not,
        // so the check on its lines covers all four cases.
        user = fresh;
        Package p = demoTool();
        c.change(p);
        EXPECT_EQ(run(p), Outcome::Refused) << c.what;
        ASSERT_EQ(user.messages.size(), 1u) << c.what;
        EXPECT_NE(user.messages[0].text.find(c.message), std::string::npos) << user.messages[0].text;
        // No save default was offered, proving the refusal came before the save choice.
        EXPECT_TRUE(user.saveDefaults.empty()) << c.what;
    }
    EXPECT_TRUE(runner.lines.empty());
    EXPECT_EQ(treeOf(programFolder), programFolderOnlyHoldsTheModule());
    EXPECT_TRUE(noWorkFolderLeft());
    EXPECT_TRUE(fs::is_empty(outFolder));
}

TEST_F(T13GeneratorTest, MissingSfxModuleOrSevenZipIsReportedBeforeAnythingIsWritten)
{
    fs::remove(programFolder / "7zs.sfx");
    // A second place to look; the message must name both places in this order.
    settings.sfxModulePlaces.push_back(dir / "data/packwright/7zs.sfx");
    EXPECT_EQ(run(demoTool()), Outcome::Refused);
    ASSERT_EQ(user.messages.size(), 1u);
    // every place looked at is named
    EXPECT_NE(user.messages[0].text.find("The installer SFX module is missing; it was looked for in:\n  " +
                                         (programFolder / "7zs.sfx").string() + "\n  " +
                                         (dir / "data/packwright/7zs.sfx").string() + "\n"),
              std::string::npos)
        << user.messages[0].text;

    writeFile(programFolder / "7zs.sfx", kStandInSfx);
    // With the module back, a search path that holds no 7zz gives the second refusal.
    settings.searchPath = (dir / "no-tools").string();
    EXPECT_EQ(run(demoTool()), Outcome::Refused);
    // Messages accumulate across the two runs, so the 7zz message is the second.
    ASSERT_EQ(user.messages.size(), 2u);
    EXPECT_NE(user.messages[1].text.find("7-Zip (7zz) is not installed"), std::string::npos) << user.messages[1].text;

    EXPECT_TRUE(user.saveDefaults.empty());
    EXPECT_TRUE(runner.lines.empty());
    EXPECT_EQ(treeOf(programFolder), programFolderOnlyHoldsTheModule());
    EXPECT_TRUE(noWorkFolderLeft());
}

TEST_F(T13GeneratorTest, SfxModuleNamedElsewhereHeadsTheInstaller)
{
    fs::remove(programFolder / "7zs.sfx");
    const std::string module = "MZ another stand-in module InstallPath GUIMode";
    // the first place that holds a module
    settings.sfxModulePlaces = {programFolder / "7zs.sfx", dir / "7-Zip extra/7zS.sfx", dir / "other/7zs.sfx"};
    writeFile(dir / "7-Zip extra/7zS.sfx", module);
    writeFile(dir / "other/7zs.sfx", kStandInSfx);
    std::string batch;
    // Called before each command line runs; returning true lets it run. The batch file is read
    // here because the work folder is gone once the run ends.
    runner.before = [&](const std::string& line) {
        if (line == "T13整合包生成.bat")
            batch = readFile(runner.workFolder / line);
        return true;
    };
    ASSERT_EQ(run(demoTool()), Outcome::Made) << user.messages.back().text;
    // the batch file names the module as specified: a copy of it lies beside it
    EXPECT_NE(batch.find("copy /b 7zs.sfx + config.txt + temp.7z SVCPACK\\DemoTool.exe\r\n"), std::string::npos)
        << batch;
    const auto packed = extractedTree(output, dir / "check/out");
    EXPECT_EQ(installerContents(packed.at("SVCPACK/DemoTool.exe"), pw::t13::configText(demoTool()), module),
              demoContents());
    // The program folder held nothing and still holds nothing, so the module was copied elsewhere,
    // not there.
    EXPECT_TRUE(fs::is_empty(programFolder));
    EXPECT_TRUE(noWorkFolderLeft());
}

TEST_F(T13GeneratorTest, LeftoversOfAKilledRunDoNotReachTheNewPackage)
{
    // A work folder named the way runs name theirs, but owned by a process that has ended, as a
    // killed run would leave.
    const fs::path killedRun = workBase / ("packwright.pwtmp-" + endedOwner().text() + "-1");
    writeFile(dir / "stale/stale.txt", "from an earlier run");
    // A temp.7z that already holds a file: a run that added to it would put stale.txt into the
    // installer.
    ASSERT_EQ(sevenZip({"a", "-t7z", (killedRun / "temp.7z").string(), (dir / "stale/stale.txt").string()}).exitCode, 0);
    writeFile(killedRun / "SVCPACK/Old.exe", "old installer");
    writeFile(killedRun / "config.txt", "stale config");

    ASSERT_EQ(run(demoTool()), Outcome::Made);
    EXPECT_EQ(archivePaths(output), (std::vector<std::string>{"Entries.ini", "SVCPACK/DemoTool.exe"}));
    const auto packed = extractedTree(output, dir / "check/out");
    EXPECT_EQ(installerContents(packed.at("SVCPACK/DemoTool.exe"), pw::t13::configText(demoTool())), demoContents());
    // Exactly two commands: the batch file, then the removal of the SVCPACK folder.
    EXPECT_EQ(runner.lines, (std::vector<std::string>{"T13整合包生成.bat", "cmd /c rd /s /q .\\SVCPACK"}));
    EXPECT_EQ(treeOf(programFolder), programFolderOnlyHoldsTheModule());
    // The killed run's folder is removed too, since the whole work base must end empty.
    EXPECT_TRUE(noWorkFolderLeft());
}

TEST_F(T13GeneratorTest, AnAgreedReplacementReplacesTheOldArchive)
{
    writeFile(dir / "old/old.txt", "old");
    // An existing archive at the output path triggers the replacement question.
    ASSERT_EQ(sevenZip({"a", "-t7z", output.string(), (dir / "old/old.txt").string()}).exitCode, 0);

    ASSERT_EQ(run(demoTool()), Outcome::Made);
    EXPECT_EQ(user.questions, std::vector<std::string>{kQuestion});
    // Only the new items remain, so the old archive was replaced; adding to it would have kept
    // old.txt.
    EXPECT_EQ(archivePaths(output), (std::vector<std::string>{"Entries.ini", "SVCPACK/DemoTool.exe"}));
}

TEST_F(T13GeneratorTest, DecliningTheReplacementOrTheSaveChoiceChangesNothing)
{
    writeFile(output, "not touched");
    // First the replacement is declined, then the save dialog is cancelled; both end as Cancelled.
    user.yesAnswer = false;
    EXPECT_EQ(run(demoTool()), Outcome::Cancelled);
    user.saveAnswer.reset();
    EXPECT_EQ(run(demoTool()), Outcome::Cancelled);

    // Cancelling is silent: no message, no busy window and no command.
    EXPECT_TRUE(user.messages.empty());
    EXPECT_TRUE(user.busyChanges.empty());
    EXPECT_TRUE(runner.lines.empty());
    EXPECT_EQ(readFile(output), "not touched");
    EXPECT_EQ(treeOf(programFolder), programFolderOnlyHoldsTheModule());
    EXPECT_TRUE(noWorkFolderLeft());
}

TEST_F(T13GeneratorTest, AnArchiveWithoutTheInstallerIsAFailureAndTheOldFileStays)
{
    writeFile(output, "the earlier pack");
    // The copy line finds no module, so the batch packs Entries.ini alone.
    fs::path work;
    // Just before the batch runs, the module copy is removed from the work folder, so its copy
    // line fails; the folder is kept for the expected message.
    runner.before = [&](const std::string& line) {
        if (line == "T13整合包生成.bat")
            fs::remove((work = runner.workFolder) / "7zs.sfx");
        return true;
    };
    EXPECT_EQ(run(demoTool()), Outcome::NotMade);
    ASSERT_EQ(user.messages.size(), 1u);
    // the specified text, then the cause in the tool's words
    EXPECT_EQ(user.messages[0].text, pw::say(pw::t13::text::kNotMade) + "\ncopy: the file " +
                                         (work / "7zs.sfx").string() + " does not exist.");
    EXPECT_EQ(user.messages[0].title, pw::say(pw::t13::text::kNotMadeTitle));
    EXPECT_EQ(user.messages[0].icon, pw::MessageIcon::Critical);
    // On failure the earlier file at the output path is left as it was, with nothing added beside
    // it.
    EXPECT_EQ(readFile(output), "the earlier pack");
    EXPECT_EQ(treeOf(outFolder).size(), 1u);
    EXPECT_EQ(treeOf(programFolder), programFolderOnlyHoldsTheModule());
    EXPECT_TRUE(noWorkFolderLeft());
}

TEST_F(T13GeneratorTest, AnErrorBehindTheBusyWindowIsReportedAndCleanedUp)
{
    // Throwing when the batch line is about to run makes the run fail after the busy window is
    // shown.
    runner.before = [](const std::string& line) -> bool {
        if (line == "T13整合包生成.bat")
            throw pw::UserError("Cannot start packwright cmd: No such file or directory.");
        return true;
    };
    EXPECT_EQ(run(demoTool()), Outcome::Failed);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_NE(user.messages[0].text.find("Cannot start packwright cmd"), std::string::npos);
    // The busy window is still hidden after the exception.
    EXPECT_EQ(user.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(treeOf(programFolder), programFolderOnlyHoldsTheModule());
    EXPECT_TRUE(noWorkFolderLeft());
    EXPECT_TRUE(fs::is_empty(outFolder));
}

// 7-Zip follows links: one to a file outside the program folders packs that file under
// the link's name, and one to a folder that folder's contents.
TEST_F(T13GeneratorTest, LinksToFilesAndFoldersElsewhereArePackedAsTheirTargets)
{
    auto expected = demoContents();
    expected["linked.dll"] = "the library";
    // treeOf marks a folder with "<dir>".
    expected["res"] = "<dir>";
    expected["res/icon.ico"] = "icon";
    writeFile(dir / "Elsewhere/real.dll", "the library");
    writeFile(dir / "Elsewhere/res/icon.ico", "icon");
    fs::create_symlink(dir / "Elsewhere/real.dll", app / "linked.dll");
    // Relative link, resolved from app's folder: dir/Soft/DemoTool/../../Elsewhere/res is
    // dir/Elsewhere/res.
    fs::create_symlink("../../Elsewhere/res", app / "res");
    ASSERT_EQ(run(demoTool()), Outcome::Made) << (user.messages.empty() ? "" : user.messages[0].text);

    const auto packed = extractedTree(output, dir / "check/out");
    EXPECT_EQ(installerContents(packed.at("SVCPACK/DemoTool.exe"), pw::t13::configText(demoTool())), expected);
}

// Refused before the save choice, so 7-Zip never runs (a link to a large tree would
// otherwise be packed whole first).
TEST_F(T13GeneratorTest, AProgramItem7ZipWouldLeaveOutIsRefusedBeforeItRuns)
{
    writeFile(output, "the earlier pack");
    // A link whose target does not exist.
    fs::create_symlink(dir / "nowhere", app / "broken-link");
    EXPECT_EQ(run(demoTool()), Outcome::Refused);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_NE(user.messages[0].text.find((app / "broken-link").string() + " is a link to nothing"), std::string::npos)
        << user.messages[0].text;
    EXPECT_TRUE(user.saveDefaults.empty());
    EXPECT_TRUE(runner.lines.empty());
    // The earlier file at the output path is untouched by the refusal.
    EXPECT_EQ(readFile(output), "the earlier pack");
    EXPECT_EQ(treeOf(programFolder), programFolderOnlyHoldsTheModule());
    EXPECT_TRUE(noWorkFolderLeft());
}

// 7-Zip's own progress reaches the run's: it only grows, ends at exactly 100 % when the
// package is made, and names packing, joining and the final archive in that order.
TEST_F(T13GeneratorTest, ProgressGrowsStepByStepToExactlyOneHundredPercent)
{
    // 12 << 20 = 12,582,912 bytes of content, so 7-Zip reports progress while it packs.
    const std::string noise = pwtest::noise(12 << 20, 11);
    writeFile(app / "noise.bin", noise);
    ASSERT_EQ(run(demoTool()), Outcome::Made);
    expectProgressOfAWholeRun(user.progress,
                              {pw::RunStep::Packing, pw::RunStep::Joining, pw::RunStep::FinalArchive});
    // At least one report falls inside the packing step itself.
    EXPECT_GE(reportsWithinStep(user.progress, pw::RunStep::Packing), 1u) << "7-Zip said nothing while it packed";
}

} // namespace
