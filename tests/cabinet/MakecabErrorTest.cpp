// The makecab front end: its forms, its settings, and every failure leaving no cabinet.
#include "support/EnglishTexts.h"
#include "CabinetTestSupport.h"

#include "cabinet/MakecabCommand.h"
#include "shell/CodePage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using cabtest::SourceFile;

namespace {

bool isRoot()
{
    // An effective uid of 0 ignores file permission bits, so the permission cases cannot fail for
    // root.
    return ::geteuid() == 0;
}

// Nothing but `allowed` in `dir`: no cabinet, no work file.
void expectOnly(const fs::path& dir, std::vector<std::string> allowed)
{
    // Both lists are sorted and compared whole. Any extra entry fails the check, such as a cabinet
    // or a leftover work file.
    std::vector<std::string> present;
    for (const auto& e : fs::directory_iterator(dir))
        present.push_back(e.path().filename().string());
    std::sort(present.begin(), present.end());
    std::sort(allowed.begin(), allowed.end());
    EXPECT_EQ(present, allowed);
}

pwtest::ProgramResult makecab(const fs::path& dir, std::vector<std::string> args)
{
    // The subcommand name is prepended, and the program runs with dir as its working directory.
    args.insert(args.begin(), "makecab");
    return pwtest::runPackwright(args, dir, {pwtest::kEnglishRun}); // the tests quote the English texts
}

struct BadList {
    // Used as the instance name's suffix, so it holds only letters.
    const char* label;
    const char* text; // UTF-8, converted to code page 936
    const char* expected;
};

class BadDirectiveFile : public ::testing::TestWithParam<BadList> {};

TEST_P(BadDirectiveFile, IsRefusedNamingTheLineAndLeavesNoCabinet)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "a.txt", "a");
    // The list is written in the converted code page, so MissingSource checks that a Chinese name
    // read from the list is reported back as UTF-8.
    pwtest::writeFile(dir / "list.txt", pw::utf8ToAnsi(GetParam().text, "list"));
    const auto r = makecab(dir.path(), {"/f", "list.txt", "/d", "cabinetnametemplate=out.cab"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find(GetParam().expected), std::string::npos) << r.err;
    expectOnly(dir.path(), {"a.txt", "list.txt"});
}

// Some expectations start with "list.txt line N" and pin down the line. Others check only the
// message. WindowTooLarge puts the bad setting after a file line, so settings are still checked
// there. FolderAsSource checks only the line.
const BadList kBadLists[] = {
    {"UnknownDirective", "a.txt\r\n.Option Explicit\r\n", "list.txt line 2: unsupported directive"},
    {"UnclosedQuote", "; files\r\n\r\n\"a.txt\r\n", "list.txt line 3: the quoted file name has no closing quote"},
    {"TwoNames", "a.txt b.txt\r\n", "list.txt line 1: \"a.txt b.txt\" is not one file name"},
    {"TextAfterQuote", "\"a.txt\" x\r\n", "list.txt line 1: unexpected text after the file name"},
    {"EmptyQuotes", "a.txt\n\"\"\n", "list.txt line 2: the file name is empty"},
    {"SetWithoutValue", ".Set Compress\r\n", "list.txt line 1: expected Variable=Value"},
    {"Quantum", ".set CompressionType=Quantum\r\na.txt\r\n", "list.txt line 1: Quantum compression is not supported"},
    {"UnknownType", ".Set CompressionType=LZMA\r\na.txt\r\n", "CompressionType is LZX, MSZIP or NONE"},
    {"WindowTooLarge", "a.txt\r\n.Set CompressionMemory=22\r\n", "list.txt line 2: CompressionMemory=22 is not valid"},
    {"WindowTooSmall", ".Set CompressionMemory=14\r\n", "CompressionMemory is a number from 15 to 21"},
    {"BadDiskSize", ".Set MaxDiskSize=1GB\r\n", "MaxDiskSize is a number of bytes"},
    {"BadCompress", ".Set Compress=maybe\r\n", "Compress is on or off"},
    {"NoFiles", "; nothing\r\n\r\n", "lists no files"},
    {"MissingSource", "a.txt\r\n\"缺少的文件.txt\"\r\n", "list.txt line 2: The file 缺少的文件.txt does not exist"},
    {"FolderAsSource", "a.txt\r\n.\r\n", "list.txt line 2"},
};

INSTANTIATE_TEST_SUITE_P(Lists, BadDirectiveFile, ::testing::ValuesIn(kBadLists),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(MakecabErrors, TwoFilesWithOneStoredNameAreRefused)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "a.txt", "a");
    // The stored name is the last path part. The refusal shows that "a.txt" and "A.TXT" clash,
    // which means names are compared without regard to case.
    pwtest::writeFile(dir / "sub" / "A.TXT", "b");
    pwtest::writeFile(dir / "list.txt", "a.txt\r\nsub\\A.TXT\r\n");
    const auto r = makecab(dir.path(), {"/f", "list.txt", "/d", "cabinetnametemplate=out.cab"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("Two files would be stored under the same name A.TXT (the second is sub/A.TXT)"), std::string::npos) << r.err;
    expectOnly(dir.path(), {"a.txt", "list.txt", "sub"});
}

TEST(MakecabErrors, BadCommandLinesAreRefused)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "a.txt", "a");
    const struct {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{}, "No source file given"},
        {{"/f"}, "/f needs a directive file name"},
        {{"/f", "missing-list.txt"}, "missing-list.txt"},
        {{"/d", "CompressionType=LZX"}, "No source file given"},
        {{"/d", "=LZX", "a.txt"}, "expected Variable=Value"},
        {{"/d", "compressionmemory=9", "a.txt"}, "CompressionMemory"},
        {{"a.txt", "b.cab", "c"}, "Unexpected argument \"c\""},
    };
    for (const auto& c : cases) {
        const auto r = makecab(dir.path(), c.args);
        EXPECT_NE(r.exitCode, 0) << c.expected;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
    // Checked once after every case, so none of the failed runs leaves any file behind.
    expectOnly(dir.path(), {"a.txt"});
}

TEST(MakecabErrors, UnwritableDestinationIsReportedAndLeavesNothing)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "a.txt", "a");
    pwtest::writeFile(dir / "list.txt", "a.txt\r\n");
    // A directory with the cabinet's name makes writing the cabinet fail. The test later checks
    // that the directory stays empty, so nothing is left inside it either.
    fs::create_directory(dir / "taken.cab");
    const struct {
        std::vector<std::string> defines;
        const char* expected;
    } cases[] = {
        {{"diskdirectorytemplate=no-such-folder", "cabinetnametemplate=out.cab"}, "Cannot create the cabinet no-such-folder/out.cab"},
        {{"cabinetnametemplate=taken.cab"}, "Cannot write the cabinet taken.cab"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"/f", "list.txt"};
        for (const auto& d : c.defines) {
            args.push_back("/d");
            args.push_back(d);
        }
        const auto r = makecab(dir.path(), args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        expectOnly(dir.path(), {"a.txt", "list.txt", "taken.cab"});
        EXPECT_TRUE(fs::is_empty(dir / "taken.cab"));
    }
    if (!isRoot()) {
        fs::create_directory(dir / "locked");
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        const auto r = makecab(dir.path(), {"/f", "list.txt", "/d", "cabinetnametemplate=locked/out.cab"});
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
        fs::permissions(dir / "locked", fs::perms::owner_all);
        EXPECT_TRUE(fs::is_empty(dir / "locked"));
    }
}

TEST(MakecabErrors, UnreadableSourceIsReportedAndLeavesNoCabinet)
{
    if (isRoot())
        GTEST_SKIP() << "root reads any file";
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "a.txt", "a");
    pwtest::writeFile(dir / "secret.txt", "s");
    // With no permission bits the file exists but cannot be opened. The error is tied to the list
    // line that names it.
    fs::permissions(dir / "secret.txt", fs::perms::none);
    pwtest::writeFile(dir / "list.txt", "a.txt\r\nsecret.txt\r\n");
    const auto r = makecab(dir.path(), {"/f", "list.txt", "/d", "cabinetnametemplate=out.cab"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("list.txt line 2: Cannot read secret.txt"), std::string::npos) << r.err;
    expectOnly(dir.path(), {"a.txt", "list.txt", "secret.txt"});
}

TEST(MakecabErrors, ACabinetPathNamingOneOfItsSourcesIsRefused)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "p.txt", "precious");
    pwtest::writeFile(dir / "b.txt", "other");
    pwtest::writeFile(dir / "list.txt", "b.txt\r\n\"" + (dir / "p.txt").string() + "\"\r\n");
    fs::create_hard_link(dir / "p.txt", dir / "hard.txt");
    fs::create_symlink("p.txt", dir / "soft.txt");
    const struct {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{"p.txt", "p.txt"}, "The cabinet p.txt is the source file p.txt"},
        {{"p.txt", "./p.txt"}, "The cabinet ./p.txt is the source file p.txt"},
        {{"p.txt", "hard.txt"}, "The cabinet hard.txt is the source file p.txt"},
        {{"/f", "list.txt", "/d", "cabinetnametemplate=soft.txt"}, "is the source file " },
        {{"/f", "list.txt", "/d", "diskdirectorytemplate=.", "/d", "cabinetnametemplate=p.txt"}, "(list.txt line 2)"},
    };
    for (const auto& c : cases) {
        const auto r = makecab(dir.path(), c.args);
        EXPECT_NE(r.exitCode, 0) << c.expected;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        // After every refusal the source is unchanged and the symlink is still a symlink rather
        // than a written file.
        EXPECT_EQ(pwtest::readFile(dir / "p.txt"), "precious");
        EXPECT_TRUE(fs::is_symlink(dir / "soft.txt"));
        expectOnly(dir.path(), {"b.txt", "hard.txt", "list.txt", "p.txt", "soft.txt"});
    }
}

TEST(MakecabErrors, AFifoOrDeviceAmongTheSourcesIsRefusedWithoutWaiting)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "a.txt", "a");
    // Opening a FIFO for reading blocks until a writer appears, so the test would hang unless the
    // source is refused without opening it.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("a.txt", dir / "link.txt");
    const struct {
        const char* list;
        const char* expected;
    } cases[] = {
        {"a.txt\r\npipe\r\n", "list.txt line 2: pipe is not a regular file"},
        {"/dev/null\r\n", "list.txt line 1: /dev/null is not a regular file"},
    };
    for (const auto& c : cases) {
        pwtest::writeFile(dir / "list.txt", c.list);
        const auto r = makecab(dir.path(), {"/f", "list.txt", "/d", "cabinetnametemplate=out.cab"});
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        expectOnly(dir.path(), {"a.txt", "link.txt", "list.txt", "pipe"});
    }
    // a link to a regular file is a regular source
    pwtest::writeFile(dir / "list.txt", "link.txt\r\n");
    const auto r = makecab(dir.path(), {"/f", "list.txt", "/d", "cabinetnametemplate=out.cab"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    cabtest::expectDecodesTo(dir / "out.cab", {{"link.txt", "a"}});
}

TEST(MakecabErrors, MoreThan65535FilesIsAnError)
{
    pwtest::TempDir dir;
    std::string list;
    // 65536 copies of a name that does not exist. The expected message is the count, so the count
    // is checked before the sources are opened.
    for (int i = 0; i < 65536; ++i)
        list += "f.txt\r\n";
    pwtest::writeFile(dir / "list.txt", list);
    const auto r = makecab(dir.path(), {"/f", "list.txt", "/d", "cabinetnametemplate=out.cab"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("Too many files for one cabinet: 65536 (at most 65535)"), std::string::npos) << r.err;
    expectOnly(dir.path(), {"list.txt"});
}

TEST(MakecabErrors, CabinetLargerThanMaxDiskSizeIsAnErrorAndKeepsTheOldFile)
{
    pwtest::TempDir dir;
    // The test expects the LZX cabinet of these 100000 bytes to exceed 50000 bytes.
    pwtest::writeFile(dir / "noise.bin", cabtest::randomBytes(100000, 1));
    pwtest::writeFile(dir / "list.txt", "noise.bin\r\n");
    pwtest::writeFile(dir / "out.cab", "old");
    const auto r = makecab(dir.path(), {"/f", "list.txt", "/d", "maxdisksize=50000", "/d", "compressiontype=lzx",
                                        "/d", "cabinetnametemplate=out.cab"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("larger than MaxDiskSize (50000 bytes)"), std::string::npos) << r.err;
    // The old cabinet is left as it was, because the oversized one never replaces it.
    EXPECT_EQ(pwtest::readFile(dir / "out.cab"), "old");
    expectOnly(dir.path(), {"list.txt", "noise.bin", "out.cab"});
}

TEST(Makecab, GeneratorCommandLinesWork)
{
    // the two command lines the INF pack generator writes, as the command host passes them
    pwtest::TempDir dir;
    const std::vector<SourceFile> inner = {{"MyApp_app.exe", cabtest::randomBytes(70000, 3)}, {"MyApp_说明.txt", "readme"}};
    std::string list;
    for (const auto& f : inner) {
        // Sources go in a folder with a Chinese name, and the list names them by quoted absolute
        // paths in the converted code page.
        pwtest::writeFile(dir / "提取文件" / f.name, f.bytes);
        list += "\"" + (dir / "提取文件" / f.name).string() + "\"\r\n";
    }
    pwtest::writeFile(dir / "CAB压缩文件列表.txt", pw::utf8ToAnsi(list, "list"));
    // cabinetnametemplate carries its own quotes, and the cabinet still comes out as MyApp.cab.
    auto r = makecab(dir.path(), {"/f", "CAB压缩文件列表.txt", "/v3", "/d", "compressiontype=LZX", "/d",
                                  "compressionmemory=21", "/d", "maxdisksize=1024000000", "/d",
                                  "diskdirectorytemplate=", "/d", "cabinetnametemplate=\"MyApp.cab\""});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Stored names drop the folder.
    cabtest::expectDecodesTo(dir / "MyApp.cab", inner);

    pwtest::writeFile(dir / "MyApp.inf", "[Version]\r\n");
    pwtest::writeFile(dir / "整合包压缩列表.txt", pw::utf8ToAnsi("\"MyApp.inf\"\r\n\"MyApp.cab\"\r\n", "list"));
    const fs::path chosen = dir / "out dir" / "MyApp_1.0_Addon.cab";
    fs::create_directory(dir / "out dir");
    // The second cabinet packs the first one with MSZIP. Its absolute name has a space in it, and
    // the disk directory is empty.
    r = makecab(dir.path(), {"/f", "整合包压缩列表.txt", "/d", "compressiontype=mszip", "/d", "compressionmemory=21",
                             "/d", "maxdisksize=1024000000", "/d", "diskdirectorytemplate=", "/d",
                             "cabinetnametemplate=" + chosen.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    cabtest::expectDecodesTo(chosen, {{"MyApp.inf", "[Version]\r\n"}, {"MyApp.cab", pwtest::readFile(dir / "MyApp.cab")}});
}

TEST(Makecab, DirectiveSettingsAndDiskDirectoryApply)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "data" / "a b.txt", "spaced");
    pwtest::writeFile(dir / "data" / "c.txt", "bare");
    fs::create_directory(dir / "disk1");
    // The list has several features: .Set in two casings, an unknown variable that is accepted, a
    // blank line, leading spaces, a trailing "; comment", a quoted name with a space and a
    // backslash path. Each '*' in the templates becomes the disk number 1, giving disk1/x1.cab.
    pwtest::writeFile(dir / "list.txt",
                      "; settings first\r\n.Set CompressionType=LZX\r\n.set CabinetNameTemplate=\"x*.cab\"\r\n"
                      ".Set DiskDirectoryTemplate=disk*\r\n.Set MyOwnVariable=1\r\n\r\n  \"data\\a b.txt\"  ; comment\r\n"
                      "data\\c.txt\r\n");
    // /F and /D are accepted in capitals.
    const auto r = makecab(dir.path(), {"/F", "list.txt", "/D", "CompressionType=MSZIP"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    cabtest::expectDecodesTo(dir / "disk1" / "x1.cab", {{"a b.txt", "spaced"}, {"c.txt", "bare"}});
    // .Set in the list overrides /d: LZX with a 2^21 window
    const std::string cab = pwtest::readFile(dir / "disk1" / "x1.cab");
    ASSERT_GT(cab.size(), 44u);
    // The header is 36 bytes. The first folder entry has a 4-byte data offset and a 2-byte block
    // count, and then the compression type. Its low byte 3 means LZX, and its high byte is the
    // window bits, 21 here even though CompressionMemory was never set.
    EXPECT_EQ(static_cast<unsigned char>(cab[36 + 6]), 3u);
    EXPECT_EQ(static_cast<unsigned char>(cab[36 + 7]), 21u);
}

TEST(Makecab, OneFileFormUsesMakecabsDefaultName)
{
    pwtest::TempDir dir;
    const std::string text = "one file\r\n";
    for (const auto& [source, made] : std::vector<std::pair<std::string, std::string>>{
             {"setup.exe", "setup.ex_"}, {"a.b", "a.b_"}, {"noext", "noext._"}}) {
        pwtest::writeFile(dir / "in" / source, text);
        const auto r = makecab(dir.path(), {"in/" + source});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        cabtest::expectDecodesTo(dir / made, {{source, text}});
    }
    // /l puts the named cabinet in the "in" directory.
    const auto r = makecab(dir.path(), {"/d", "compressiontype=lzx", "/l", "in", "in/a.b", "explicit.cab"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    cabtest::expectDecodesTo(dir / "in" / "explicit.cab", {{"a.b", text}});
}

TEST(Makecab, ExistingCabinetIsReplacedWhenTheNewOneIsDone)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "a.txt", "new content");
    pwtest::writeFile(dir / "a.cab", "old cabinet");
    const auto r = makecab(dir.path(), {"a.txt", "a.cab"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    cabtest::expectDecodesTo(dir / "a.cab", {{"a.txt", "new content"}});
    // The replaced cabinet leaves no work file beside it.
    expectOnly(dir.path(), {"a.cab", "a.txt"});
}

TEST(Makecab, ACabinetOfARunThatHasEndedIsNotPutIntoPlace)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "a.txt", "new content");
    pwtest::writeFile(dir / "a.cab", "old cabinet");
    // the run named as makecab's starter is not its parent: as if that run had been killed
    const auto r = pwtest::runPackwright({"makecab", "a.txt", "a.cab"}, dir.path(), {"PACKWRIGHT_RUN_OWNER=1-1", pwtest::kEnglishRun});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("has ended"), std::string::npos) << r.err;
    // The cabinet built during that run is not put in place, and the old one stays.
    EXPECT_EQ(pwtest::readFile(dir / "a.cab"), "old cabinet");
    expectOnly(dir.path(), {"a.cab", "a.txt"});
}

TEST(Makecab, InProcessRunsKeepNoStateBetweenCalls)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "a.txt", std::string(50000, 'a'));
    pwtest::writeFile(dir / "list.txt", (dir / "a.txt").string() + "\r\n");
    const std::string list = (dir / "list.txt").string();
    // The in-process runs do not get dir as their working directory, so every path is absolute.
    ASSERT_EQ(pw::runMakecabCommand({"/f", list, "/d", "compressiontype=lzx", "/d", "cabinetnametemplate=" + (dir / "1.cab").string()}), 0);
    ASSERT_EQ(pw::runMakecabCommand({"/f", list, "/d", "cabinetnametemplate=" + (dir / "2.cab").string()}), 0);
    // A failing run is included among the calls too.
    ASSERT_NE(pw::runMakecabCommand({"/f", (dir / "missing.txt").string()}), 0);
    const std::string first = pwtest::readFile(dir / "1.cab");
    const std::string second = pwtest::readFile(dir / "2.cab");
    // the second run is back at makecab's default, MSZIP
    EXPECT_EQ(static_cast<unsigned char>(first[36 + 6]), 3u);
    // A type of 1 means MSZIP, so the LZX setting from the first run did not carry over.
    EXPECT_EQ(static_cast<unsigned char>(second[36 + 6]), 1u);
    cabtest::expectDecodesTo(dir / "2.cab", {{"a.txt", std::string(50000, 'a')}});
}

} // namespace
