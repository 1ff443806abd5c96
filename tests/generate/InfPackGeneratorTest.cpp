// The INF pack's Generate end to end: the real command host runs the generated batch
// files with the built-in makecab, and every cabinet is opened again by cabextract and
// 7zz and compared with its sources.
#include "shell/MadeFileText.h"
#include "shell/SystemErrorText.h"
#include "infgen/InfPackGenerator.h"
#include "infgen/ExtractFolder.h"
#include "infgen/InfGenerateMessages.h"

#include "GenerateRun.h"
#include "infgen/MyAppFixture.h"
#include "support/OtherFileSystem.h"
#include "support/OtherProcesses.h"
#include "support/RunProgram.h"
#include "support/ScopedVariable.h"
#include "support/ScriptedSession.h"

#include "shell/CodePage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace pwtest;

// Both decoders must give back exactly these files.
void expectCabinetHolds(const fs::path& cabinet, const std::map<std::string, std::string>& files, const fs::path& scratch)
{
    // Each decoder gets its own folder, so one decoder's output cannot satisfy the other's check.
    const fs::path byCabextract = scratch / "cabextract";
    const fs::path by7zz = scratch / "7zz";
    fs::create_directories(byCabextract);
    fs::create_directories(by7zz);
    const auto c = runProgram("cabextract", {"-q", "-d", byCabextract.string(), cabinet.string()});
    ASSERT_EQ(c.exitCode, 0) << c.err;
    // -y answers 7zz's prompts, and the locale is fixed for the 7zz process only.
    const auto s = runProgram("7zz", {"x", "-y", "-o" + by7zz.string(), cabinet.string()}, {}, {"LC_ALL=C.UTF-8"});
    ASSERT_EQ(s.exitCode, 0) << s.out << s.err;
    // The trees must equal the map exactly, so an extra or a missing file fails as surely as wrong
    // bytes.
    EXPECT_EQ(treeOf(byCabextract), files);
    EXPECT_EQ(treeOf(by7zz), files);
}

// Converts UTF-8 test text with pw::utf8ToAnsi, so expected INF lines and inner names can be
// compared in the code page the generator writes.
std::string gbk(const std::string& utf8)
{
    return pw::utf8ToAnsi(utf8, "test text");
}

TEST(InfPackGenerate, MakesBothCabinetsFromSubfoldersChineseNamesAdvancedFileAndRegistry)
{
    GenerateRun run;
    const fs::path myApp = makeMyApp(run.dir);
    // A folder with a non-ASCII name and a subfolder, to check both how names are flattened and
    // how they are encoded.
    const fs::path tools = run.dir / "soft" / "工具";
    writeFile(tools / "说明.txt", "中文说明");
    // The explicit length 4 keeps the NUL byte, which constructing from the literal alone would
    // stop at.
    writeFile(tools / "子目录" / "数据.bin", std::string("\0\x01\x02\xff", 4));
    writeFile(run.dir / "drivers" / "mydrv.sys", "driver bytes");
    // The registry file's name holds a space.
    writeFile(run.dir / "my app.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MyApp]\r\n\"Path\"=\"C:\\\\MyApp\"\r\n");

    // Two sources with different codes, an advanced file given "2", and a registry file.
    run.project.appendSourceFolder(myApp, "16422");
    run.project.appendSourceFolder(tools, "11");
    run.project.appendAdvancedFile(run.dir / "drivers", "mydrv.sys", "2");
    run.project.setRegistryFile(run.dir / "my app.reg");

    ASSERT_EQ(run.generate(), pw::InfOutcome::Made) << ::testing::PrintToString(run.messageTexts());
    // Exactly one message: the pack-made text joined with the output path by madeFileText.
    EXPECT_EQ(run.messageTexts(), std::vector<std::string>{pw::madeFileText(pw::say(pw::inftext::kPackMade), run.output)});
    // The save dialog's default name is built from the name and version.
    EXPECT_EQ(run.user.saveDefaults, std::vector<std::string>{"MyApp_1.0_Addon.cab"});
    // The busy window is shown once and hidden once.
    EXPECT_EQ(run.user.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(run.user.registryConversions, 1);

    const fs::path outer = run.dir / "outer";
    const fs::path inner = run.dir / "inner";
    // An immediately invoked lambda extracts the outer pack once and keeps its tree.
    const auto outerFiles = [&] {
        fs::create_directories(outer / "x");
        runProgram("cabextract", {"-q", "-d", (outer / "x").string(), run.output.string()});
        return treeOf(outer / "x");
    }();
    // Four files: the Entries file, the INF, the inner cabinet, and the advanced file, which
    // travels in the outer cabinet rather than the inner one.
    ASSERT_EQ(outerFiles.size(), 4u);
    ASSERT_TRUE(outerFiles.count("MyApp.cab"));
    EXPECT_EQ(outerFiles.at("mydrv.sys"), "driver bytes");
    const std::string inf = outerFiles.at("MyApp.inf");
    EXPECT_NE(inf.find("HKLM,\"SOFTWARE\\MyApp\""), std::string::npos) << inf;
    // Section names join the folder path with dots, and file lines map each file to its
    // underscore-joined packed name, both in the code page.
    EXPECT_NE(inf.find(gbk("[工具.子目录.copyfile]")), std::string::npos);
    EXPECT_NE(inf.find(gbk("数据.bin,工具_子目录_数据.bin")), std::string::npos);
    // The Entries line for the advanced file carries the "2" given to appendAdvancedFile.
    EXPECT_NE(outerFiles.at("Entries_MyApp.ini").find("mydrv.sys = 1,,,,,,,2,0,0\r\n"), std::string::npos);
    expectCabinetHolds(run.output,
                       {{"Entries_MyApp.ini", outerFiles.at("Entries_MyApp.ini")},
                        {"MyApp.inf", inf},
                        {"MyApp.cab", outerFiles.at("MyApp.cab")},
                        {"mydrv.sys", "driver bytes"}},
                       outer / "check");

    // The inner cabinet is written out so both decoders can open it too.
    writeFile(inner / "MyApp.cab", outerFiles.at("MyApp.cab"));
    // Inner names are the source folder's last part joined with the subpath by underscores:
    // soft/MyApp/bin/x.dll becomes MyApp_bin_x.dll.
    expectCabinetHolds(inner / "MyApp.cab",
                       {{"MyApp_app.exe", "MZ app"},
                        {"MyApp_readme.txt", "read me\r\n"},
                        {"MyApp_bin_x.dll", "MZ dll"},
                        // names are stored in the code page, as the INF names them
                        {gbk("工具_说明.txt"), "中文说明"},
                        {gbk("工具_子目录_数据.bin"), std::string("\0\x01\x02\xff", 4)}},
                       inner / "check");

    // After settle() the work base holds nothing the run made.
    EXPECT_TRUE(run.workBaseWhenSettled().empty()) << ::testing::PrintToString(run.workBaseWhenSettled());
    // After a run that made the pack, the source and advanced rows are cleared, while the name and
    // registry file stay.
    EXPECT_TRUE(run.project.sourceFolders().empty());
    EXPECT_TRUE(run.project.advancedFiles().empty());
    EXPECT_EQ(run.project.softwareName, "MyApp");
    EXPECT_EQ(run.project.registryFile, run.dir / "my app.reg");
}

// The extraction folder lends the sources to the cabinet writer: the pack carries each
// file's own bytes and date, and the sources keep their bytes, modes, dates and link
// counts. Linked where the work folder shares the sources' file system, copied where it
// does not (/dev/shm, where that is another one).
TEST(InfPackGenerate, PackedFilesKeepTheirDatesAndTheSourcesAreOnlyRead)
{
    // The copied case runs only when otherFileSystemBase finds a second file system.
    const auto otherBase = otherFileSystemBase();
    std::vector<bool> elsewhere{false};
    if (otherBase)
        elsewhere.push_back(true);
    else
        std::cout << "no second file system at /dev/shm: only the linked files were tried\n";
    for (const bool copied : elsewhere) {
        SCOPED_TRACE(copied ? "work folder on another file system" : "work folder beside the sources");
        GenerateRun run;
        std::optional<TempDir> otherWork;
        if (copied) {
            // TMPDIR is scoped to this block, so only otherWork's creation sees it, which places
            // that TempDir on the other file system.
            const ScopedVariable tmpdir("TMPDIR", otherBase->string());
            otherWork.emplace();
            // workBase is repointed after GenerateRun's constructor made the first one, so the new
            // folder is created here.
            run.workBase = otherWork->path() / "work";
            fs::create_directories(run.workBase);
        }
        const fs::path myApp = makeMyApp(run.dir);
        const std::time_t when = 1118131750; // 2005-06-07
        // Sets both the access and the modification time to the same moment.
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        for (const char* name : {"app.exe", "readme.txt", "bin/x.dll"})
            ASSERT_EQ(::utimensat(AT_FDCWD, (myApp / name).c_str(), times, 0), 0);
        // A read-only source file must still be packed and keep its mode.
        fs::permissions(myApp / "app.exe", fs::perms::owner_read);
        const auto before = treeOf(myApp);

        run.project.appendSourceFolder(myApp, "16422");
        ASSERT_EQ(run.generate(), pw::InfOutcome::Made) << ::testing::PrintToString(run.messageTexts());

        const fs::path outer = run.dir / "outer";
        const fs::path inner = run.dir / "inner";
        fs::create_directories(outer);
        ASSERT_EQ(runProgram("cabextract", {"-q", "-d", outer.string(), run.output.string()}).exitCode, 0);
        ASSERT_EQ(runProgram("cabextract", {"-q", "-d", inner.string(), (outer / "MyApp.cab").string()}).exitCode, 0);
        EXPECT_EQ(treeOf(inner), (std::map<std::string, std::string>{{"MyApp_app.exe", "MZ app"},
                                                                     {"MyApp_readme.txt", "read me\r\n"},
                                                                     {"MyApp_bin_x.dll", "MZ dll"}}));
        // cabextract -l prints each file's date in local time, so the expected text is built with
        // localtime_r in the same day.month.year format.
        const auto listing = runProgram("cabextract", {"-l", (outer / "MyApp.cab").string()});
        std::tm local{};
        ::localtime_r(&when, &local);
        char date[32];
        std::strftime(date, sizeof date, "%d.%m.%Y %H:%M:%S", &local);
        for (const char* packed : {"MyApp_app.exe", "MyApp_readme.txt", "MyApp_bin_x.dll"})
            EXPECT_NE(listing.out.find(std::string(date) + " | " + packed), std::string::npos) << listing.out;

        // The source bytes are unchanged.
        EXPECT_EQ(treeOf(myApp), before);
        for (const char* name : {"app.exe", "readme.txt", "bin/x.dll"}) {
            struct stat st {};
            ASSERT_EQ(::stat((myApp / name).c_str(), &st), 0);
            EXPECT_EQ(st.st_mtim.tv_sec, when) << name;
            // A link count of 1 shows that no extra hard link to a source is left once the run is
            // over.
            EXPECT_EQ(st.st_nlink, 1u) << name;
        }
        // The read-only mode set above survives the run.
        EXPECT_EQ(fs::status(myApp / "app.exe").permissions(), fs::perms::owner_read);
        EXPECT_TRUE(run.workBaseWhenSettled().empty()) << ::testing::PrintToString(run.workBaseWhenSettled());
    }
}

TEST(InfPackGenerate, WorkedExampleTextsAndScriptsReachTheCabinetsAsWritten)
{
    GenerateRun run;
    run.project.appendSourceFolder(makeMyApp(run.dir), "16422");
    std::map<std::string, std::string> scripts;
    fs::path work;
    // Runs before each command line. It records the work folder and reads each list and batch file
    // present at that moment, then returns true so the line still runs. Each call overwrites the
    // map, so it keeps each file as it stood before the last line that found it.
    run.runner.before = [&](const std::string& line) {
        work = run.runner.workFolder;
        for (const char* name : {"CAB压缩文件列表.txt", "生成cab文件.bat", "整合包压缩列表.txt", "生成整合包.bat"})
            if (fs::exists(work / name))
                scripts[name] = readFile(work / name);
        return true;
        (void)line;
    };
    ASSERT_EQ(run.generate(), pw::InfOutcome::Made) << ::testing::PrintToString(run.messageTexts());

    // the run's own folder, mode 0700, in the folder it was told to use
    EXPECT_EQ(work.parent_path(), run.workBase);
    // The inner list gives quoted absolute paths into the extraction folder, one per CRLF line.
    const std::string extract = (work / "提取文件").string();
    EXPECT_EQ(scripts["CAB压缩文件列表.txt"],
              gbk("\"" + extract + "/MyApp_app.exe\"\r\n\"" + extract + "/MyApp_readme.txt\"\r\n\"" + extract +
                  "/MyApp_bin_x.dll\"\r\n"));
    // The inner batch file runs makecab with LZX and /v3 on the list; it is compared in the code
    // page because it names the non-ASCII list file.
    EXPECT_EQ(scripts["生成cab文件.bat"],
              gbk("@echo off\r\nmakecab.exe /f CAB压缩文件列表.txt /v3 /d compressiontype=LZX /d compressionmemory=21 "
                  "/d maxdisksize=1024000000 /d diskdirectorytemplate= /d cabinetnametemplate=\"MyApp.cab\"\r\nexit\r\n"));
    // The outer list holds bare names relative to the work folder and is plain ASCII, so it is
    // compared without conversion.
    EXPECT_EQ(scripts["整合包压缩列表.txt"], "\"Entries_MyApp.ini\"\r\n\"MyApp.inf\"\r\n\"MyApp.cab\"\r\n");
    EXPECT_EQ(scripts["生成整合包.bat"],
              gbk("makecab.exe /f 整合包压缩列表.txt /d compressiontype=mszip /d compressionmemory=21 "
                  "/d maxdisksize=1024000000 /d diskdirectorytemplate= /d cabinetnametemplate=\"" +
                  run.output.string() + "\"\r\n"));
    // The extraction folder is removed between the inner batch and the outer batch, so it is gone
    // before the outer cabinet is made.
    EXPECT_EQ(run.runner.lines,
              (std::vector<std::string>{"生成cab文件.bat", "cmd /c rd /s /q .\\提取文件", "生成整合包.bat"}));

    fs::create_directories(run.dir / "x");
    runProgram("cabextract", {"-q", "-d", (run.dir / "x").string(), run.output.string()});
    EXPECT_EQ(readFile(run.dir / "x" / "MyApp.inf"), gbk(expectedMyAppInf()));
    const std::string entries = readFile(run.dir / "x" / "Entries_MyApp.ini");
    // The Entries file opens with [general] and the build date passed in GenerateRun's options,
    // followed by the expected rest.
    EXPECT_EQ(entries, "[general]\r\nbuilddate=" + kBuildDate + "\r\n" + gbk(expectedMyAppEntriesAfterDate()));
}

TEST(InfPackGenerate, TakesTheFirstFreeExtractionFolderName)
{
    // With the base name and (1) taken, (2) is chosen. After the base name is freed it is chosen
    // again, so the lowest free name wins, not the one after the highest.
    TempDir work;
    fs::create_directories(work / "提取文件");
    fs::create_directories(work / "提取文件(1)");
    EXPECT_EQ(pw::freeExtractFolder(work.path()), work / "提取文件(2)");
    fs::remove(work / "提取文件");
    EXPECT_EQ(pw::freeExtractFolder(work.path()), work / "提取文件");
}

TEST(InfPackGenerate, MissingMakecabEndsWithTheInnerCabinetMessageAndACleanFolder)
{
    GenerateRun run;
    run.project.appendSourceFolder(makeMyApp(run.dir), "16422");
    run.project.appendAdvancedFile(run.dir / "soft" / "MyApp", "app.exe", "2");
    ::setenv("PACKWRIGHT_DISABLE_TOOLS", "makecab", 1);
    const auto outcome = run.generate();
    ::unsetenv("PACKWRIGHT_DISABLE_TOOLS");

    // Without makecab no pack is made.
    EXPECT_EQ(outcome, pw::InfOutcome::NotMade);
    // the specified text, then the cause in the tool's words
    EXPECT_EQ(run.messageTexts(), std::vector<std::string>{pw::say(pw::inftext::kInnerCabinetFailed) +
                                                           "\n“makecab.exe”不可用（已被 PACKWRIGHT_DISABLE_TOOLS 关闭）。"});
    // The failure is shown with the critical icon.
    EXPECT_EQ(run.user.messages.at(0).icon, pw::MessageIcon::Critical);
    EXPECT_FALSE(fs::exists(run.output));
    // The work folder is removed even though makecab never ran.
    EXPECT_TRUE(run.workBaseWhenSettled().empty()) << ::testing::PrintToString(run.workBaseWhenSettled());
    // nothing was made, so the user's rows stay for another try
    EXPECT_EQ(run.project.sourceFolders().size(), 1u);
    // The advanced row stays as well.
    EXPECT_EQ(run.project.advancedFiles().size(), 1u);
    // The busy window is still shown and then hidden.
    EXPECT_EQ(run.user.busyChanges, (std::vector<bool>{true, false}));
}

TEST(InfPackGenerate, AnInnerCabinetLeftByAKilledRunDoesNotPassForThisOne)
{
    GenerateRun run;
    run.project.appendSourceFolder(makeMyApp(run.dir), "16422");
    // A leftover folder holds a stale inner cabinet. With makecab disabled, the only way to reach
    // Made would be to take that stale file, so NotMade shows it was ignored.
    const fs::path killedRun = run.workBase / ("packwright.pwtmp-" + endedOwner().text() + "-1");
    writeFile(killedRun / "MyApp.cab", "MSCF left by an interrupted run");
    writeFile(killedRun / "提取文件" / "MyApp_app.exe", "MZ app");
    ::setenv("PACKWRIGHT_DISABLE_TOOLS", "makecab", 1);
    const auto outcome = run.generate();
    ::unsetenv("PACKWRIGHT_DISABLE_TOOLS");

    EXPECT_EQ(outcome, pw::InfOutcome::NotMade);
    // the specified text, then the cause in the tool's words
    EXPECT_EQ(run.messageTexts(), std::vector<std::string>{pw::say(pw::inftext::kInnerCabinetFailed) +
                                                           "\n“makecab.exe”不可用（已被 PACKWRIGHT_DISABLE_TOOLS 关闭）。"});
    EXPECT_EQ(run.user.messages.at(0).icon, pw::MessageIcon::Critical);
    // The stale folder is removed along with the run's own.
    EXPECT_TRUE(run.workBaseWhenSettled().empty());
}

TEST(InfPackGenerate, FailedOuterCabinetLeavesTheExistingFileAndSaysSo)
{
    GenerateRun run;
    run.project.appendSourceFolder(makeMyApp(run.dir), "16422");
    // An existing pack, so the overwrite question is asked and accepted.
    writeFile(run.output, "the pack of last week");
    // The hook refuses only the outer batch line, so the inner cabinet is made but the outer one
    // is not.
    run.runner.before = [](const std::string& line) { return line != "生成整合包.bat"; };

    EXPECT_EQ(run.generate(), pw::InfOutcome::NotMade);
    // The overwrite question is asked once, in the words passed through GenerateRun's options.
    EXPECT_EQ(run.user.questions, std::vector<std::string>{"覆盖吗？"});
    EXPECT_EQ(run.messageTexts(), std::vector<std::string>{pw::say(pw::inftext::kPackNotMade)});
    // The earlier pack stays, since the outer cabinet was never written.
    EXPECT_EQ(readFile(run.output), "the pack of last week");
    EXPECT_TRUE(run.workBaseWhenSettled().empty());
}

TEST(InfPackGenerate, StopsBeforeAnythingIsWritten)
{
    // Each case changes a fresh run in one way and states the outcome and the message words
    // expected.
    struct Case {
        const char* what;
        std::function<void(GenerateRun&)> arrange;
        pw::InfOutcome outcome;
        const char* messagePart; // "" : no message
    };
    const std::vector<Case> cases = {
        {"no source folder", [](GenerateRun&) {}, pw::InfOutcome::Refused, "软件路径"},
        {"save dialog cancelled", [](GenerateRun& r) { r.user.saveAnswer.reset(); }, pw::InfOutcome::Cancelled, ""},
        {"overwrite declined",
         [](GenerateRun& r) {
             writeFile(r.output, "old");
             r.user.yesAnswer = false;
         },
         pw::InfOutcome::Cancelled, ""},
        {"advanced file named like a work file",
         [](GenerateRun& r) {
             writeFile(r.dir / "extra" / "setup.inf", "[Version]\r\n");
             r.project.appendAdvancedFile(r.dir / "extra", "setup.inf", "2");
         },
         pw::InfOutcome::Refused, "setup.inf"},
        {"source folder holding the work folders",
         [](GenerateRun& r) { r.project.appendSourceFolder(r.dir.path(), "16422"); }, pw::InfOutcome::Refused,
         "Packwright 在那里建立工作文件夹"},
        {"output folder missing",
         [](GenerateRun& r) { r.user.saveAnswer = (r.dir / "nowhere" / "p.cab").string(); },
         pw::InfOutcome::Refused, "nowhere 不存在"},
        {"folder for work folders missing",
         [](GenerateRun& r) { fs::remove_all(r.workBase); }, pw::InfOutcome::Refused, "work"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GenerateRun run;
        // Every case except the first gets the MyApp source, so it fails for its own reason only.
        if (std::string(c.what) != "no source folder")
            run.project.appendSourceFolder(makeMyApp(run.dir), "16422");
        c.arrange(run);
        // One case removes workBase, so the snapshot is taken only when it exists.
        const auto before = fs::exists(run.workBase) ? treeOf(run.workBase) : std::map<std::string, std::string>{};
        const auto rows = run.project.sourceFolders().size();

        EXPECT_EQ(run.generate(), c.outcome);
        // An empty messagePart means no message may be shown at all.
        if (*c.messagePart == '\0') {
            EXPECT_TRUE(run.user.messages.empty());
        } else {
            ASSERT_EQ(run.user.messages.size(), 1u);
            EXPECT_NE(run.user.messages[0].text.find(c.messagePart), std::string::npos) << run.user.messages[0].text;
        }
        // No busy window and no command line: every case stops before any work starts.
        EXPECT_TRUE(run.user.busyChanges.empty());
        EXPECT_TRUE(run.runner.lines.empty());
        if (fs::exists(run.workBase)) {
            EXPECT_EQ(treeOf(run.workBase), before);
        }
        EXPECT_EQ(run.project.sourceFolders().size(), rows);
        // Only the declined-overwrite case has an earlier output, and its content must stay.
        if (fs::exists(run.output) && std::string(c.what) == "overwrite declined") {
            EXPECT_EQ(readFile(run.output), "old");
        }
    }
}

TEST(InfPackGenerate, AnErrorBehindTheBusyWindowIsReportedCleanedUpAndKeepsTheProject)
{
    GenerateRun run;
    const fs::path myApp = makeMyApp(run.dir);
    run.project.appendSourceFolder(myApp, "16422");
    // The file goes away between the scan and the copy.
    run.user.onStatus = [&](const std::string& status) {
        // rfind with position 0 tests for a prefix: the scan's closing status.
        if (status.rfind("查找完毕", 0) == 0)
            fs::remove(myApp / "readme.txt");
    };

    // Failed, unlike Refused, marks an error met after the busy window was shown.
    EXPECT_EQ(run.generate(), pw::InfOutcome::Failed);
    ASSERT_EQ(run.user.messages.size(), 1u);
    EXPECT_NE(run.user.messages[0].text.find("readme.txt"), std::string::npos) << run.user.messages[0].text;
    EXPECT_EQ(run.user.busyChanges, (std::vector<bool>{true, false}));
    // Checked directly, without settle, right after the run returns.
    EXPECT_TRUE(treeOf(run.workBase).empty()) << ::testing::PrintToString(treeOf(run.workBase));
    EXPECT_EQ(run.project.sourceFolders().size(), 1u);
    EXPECT_FALSE(fs::exists(run.output));
}

// Removes `file` once the scan has listed it (its closing status), before anything is placed.
bool removeWhenScanned(GenerateRun& run, fs::path file)
{
    // The path is moved into the lambda. fs::remove returns false for a missing file instead of
    // throwing, so a second matching status does no harm.
    run.user.onStatus = [file = std::move(file)](const std::string& status) {
        if (status.starts_with("查找完毕"))
            fs::remove(file);
    };
    // Always true, matching Case::arrange, where false means the case cannot be arranged.
    return true;
}

// A failure behind the busy window shows its specified text and then the cause in the
// tools' own words, with the critical icon, and the user's rows stay.
TEST(InfPackGenerate, FailuresBehindTheBusyWindowSayWhyAndKeepTheProject)
{
    struct Case {
        const char* what;
        std::function<bool(GenerateRun&)> arrange; // false: cannot be arranged here
        std::vector<std::string> cause;             // words the message holds
    };
    const std::vector<Case> cases = {
        {"a registry file that is no export",
         [](GenerateRun& r) {
             writeFile(r.dir / "notes.reg", "just some notes\r\n");
             r.project.registryFile = r.dir / "notes.reg";
             return true;
         },
         {"不是注册表导出文件"}},
        {"an output folder that cannot be written",
         [](GenerateRun& r) {
             // Possible only as root and only when a read-only tmpfs mounts over the output
             // folder; otherwise the case is skipped.
             return ::geteuid() == 0 && ::mount("tmpfs", r.output.parent_path().c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
         },
         {pw::systemErrorText(EROFS)}},
        // gone once the scan has listed it: the helper thread that places the files
        // while the texts are made meets it first (app.exe) or among the linked ones
        {"the first program file gone before it reaches the extraction folder",
         [](GenerateRun& r) { return removeWhenScanned(r, r.dir / "soft" / "MyApp" / "app.exe"); },
         {"app.exe", "复制到", pw::systemErrorText(ENOENT)}},
        {"a later program file gone before it reaches the extraction folder",
         [](GenerateRun& r) { return removeWhenScanned(r, r.dir / "soft" / "MyApp" / "bin" / "x.dll"); },
         {"x.dll", "复制到", pw::systemErrorText(ENOENT)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GenerateRun run;
        run.project.appendSourceFolder(makeMyApp(run.dir), "16422");
        // A case that cannot be arranged is reported and skipped rather than failed.
        if (!c.arrange(run)) {
            std::cout << "skipped (needs root): " << c.what << "\n";
            continue;
        }
        // Detaches both mount points at the end of each iteration, even when an ASSERT leaves it
        // early. Results are ignored where nothing is mounted.
        struct Unmount {
            const GenerateRun& run;
            ~Unmount()
            {
                ::umount2(run.output.parent_path().c_str(), MNT_DETACH);
                ::umount2(run.workBase.c_str(), MNT_DETACH);
            }
        } unmount{run};
        const std::size_t rows = run.project.sourceFolders().size();
        const pw::InfOutcome outcome = run.generate();
        // A case may end Failed or NotMade; only Made is excluded.
        EXPECT_NE(outcome, pw::InfOutcome::Made);
        ASSERT_FALSE(run.user.messages.empty());
        // The cause is sought in the last message shown.
        const auto& shown = run.user.messages.back();
        for (const std::string& words : c.cause)
            EXPECT_NE(shown.text.find(words), std::string::npos) << shown.text;
        EXPECT_EQ(shown.icon, pw::MessageIcon::Critical);
        EXPECT_EQ(run.project.sourceFolders().size(), rows);
        EXPECT_TRUE(run.workBaseWhenSettled().empty()) << ::testing::PrintToString(treeOf(run.workBase));
    }
}

// Rows the editor's Add would refuse (from a project file or a command line) are refused
// with Add's words before anything is chosen or run, not by makecab later on.
TEST(InfPackGenerate, SourceFoldersThatWouldPackOneNameTwiceAreRefusedUpFront)
{
    // The built-in texts supply the words the check below looks for.
    pw::useBuiltInTexts();
    // One case names the same folder again; the other names a folder inside the first.
    for (const char* again : {"MyApp", "MyApp/MyApp"}) {
        SCOPED_TRACE(again);
        GenerateRun run;
        const fs::path app = makeMyApp(run.dir);
        // For "MyApp/MyApp" this app.exe flattens to MyApp_app.exe, the same packed name as the
        // first folder's app.exe.
        writeFile(app / "MyApp" / "app.exe", "another app");
        run.project.appendSourceFolder(app, "16422");
        run.project.appendSourceFolder(run.dir / "soft" / again, "16422");

        EXPECT_EQ(run.generate(), pw::InfOutcome::Refused);
        ASSERT_EQ(run.user.messages.size(), 1u);
        EXPECT_NE(run.user.messages[0].text.find("文件夹“" + (run.dir / "soft" / again).string() + "”"),
                  std::string::npos)
            << run.user.messages[0].text;
        // The refusal comes before the save dialog is offered.
        EXPECT_TRUE(run.user.saveDefaults.empty());
        EXPECT_TRUE(run.runner.lines.empty());
        // Both rows stay, so the user can remove one.
        EXPECT_EQ(run.project.sourceFolders().size(), 2u);
    }
}

// Refused after the scan, before any copy or makecab run (which would have failed on an
// empty directive list).
TEST(InfPackGenerate, SourceFoldersWithoutFilesAreRefusedSayingSo)
{
    GenerateRun run;
    // The folder holds only an empty subfolder.
    fs::create_directories(run.dir / "Empty" / "sub");
    run.project.appendSourceFolder(run.dir / "Empty", "16422");

    // Failed, not Refused: files are counted only by the scan.
    EXPECT_EQ(run.generate(), pw::InfOutcome::Failed);
    ASSERT_EQ(run.user.messages.size(), 1u);
    EXPECT_NE(run.user.messages[0].text.find("源文件夹中没有文件"), std::string::npos)
        << run.user.messages[0].text;
    // The message names the empty folder.
    EXPECT_NE(run.user.messages[0].text.find((run.dir / "Empty").string()), std::string::npos);
    EXPECT_TRUE(run.runner.lines.empty());
    EXPECT_TRUE(treeOf(run.workBase).empty());
    EXPECT_FALSE(fs::exists(run.output));
}

TEST(InfPackGenerate, MissingSourceFolderIsRefusedAfterTheScanWithNothingWritten)
{
    GenerateRun run;
    run.project.appendSourceFolder(makeMyApp(run.dir), "16422");
    // The second folder does not exist.
    run.project.appendSourceFolder(run.dir / "gone", "16422");

    // Reported as Failed after the scan, not as a refusal before it.
    EXPECT_EQ(run.generate(), pw::InfOutcome::Failed);
    ASSERT_EQ(run.user.messages.size(), 1u);
    EXPECT_NE(run.user.messages[0].text.find((run.dir / "gone").string()), std::string::npos);
    EXPECT_TRUE(treeOf(run.workBase).empty());
    // Both rows stay for another try.
    EXPECT_EQ(run.project.sourceFolders().size(), 2u);
}

} // namespace
