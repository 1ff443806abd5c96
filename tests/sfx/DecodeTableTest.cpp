// Archives made by 7zz with each method and filter decode to exactly their sources.
#include "SevenZipFixtures.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <random>

namespace {

namespace fs = std::filesystem;
using pwtest::TempDir;

std::string randomBytes(size_t size, uint32_t seed)
{
    // A fixed seed makes the bytes identical on every run; char(rng()) keeps only the low eight
    // bits of each draw.
    std::mt19937 rng(seed);
    std::string s(size, '\0');
    for (char& c : s)
        c = char(rng());
    return s;
}

std::string proseLike(size_t size, uint32_t seed)
{
    static const char* const words[] = {"setup", "install", "windows", "service pack", "the ", "registry",
                                        "\r\n", "svcpack", "程序", "安装", "0123456789", "\t"};
    std::mt19937 rng(seed);
    std::string s;
    // The array has 12 entries, hence the modulus. The final resize can split a multi-byte word,
    // which does not matter since files are compared as bytes.
    while (s.size() < size)
        s += words[rng() % 12];
    s.resize(size);
    return s;
}

// Machine-code-like streams: opcode bytes or instruction words the branch filters act on.
std::string codeLike(const std::string& kind, size_t size, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::string s;
    // Appends w as four little-endian bytes.
    auto word = [&](uint32_t w) {
        for (int i = 0; i < 4; ++i)
            s += char(w >> (8 * i));
    };
    while (s.size() < size) {
        const uint32_t r = rng();
        if (kind == "x86") {
            // About one draw in five emits E8 or E9 (x86 call or jmp rel32) with a displacement in
            // [-10000, 9999]. One in seven of the rest emits 0F 85 (jnz rel32); the others emit a
            // single filler byte.
            if (r % 5 == 0) {
                s += char(r % 2 ? 0xE8 : 0xE9);
                word(uint32_t(int32_t(rng() % 20000) - 10000));
            } else if (r % 7 == 0) {
                s += "\x0F\x85";
                word(rng() % 4096);
            } else {
                s += char(r >> 8);
            }
        } else if (kind == "arm") {
            // A third of the words are ARM BL instructions with condition always (top byte EB) and
            // small offsets; the rest are random words.
            word(r % 3 == 0 ? 0xEB000000u | (rng() % 0x4000) : r);
        } else if (kind == "armt") {
            // A Thumb BL pair as two little-endian halfwords, 0xF000 | offset bits 11-21 and
            // 0xF800 | bits 0-10. For offset 0x1234 the bytes are 02 F0 34 FA.
            if (r % 3 == 0) {
                const uint32_t off = rng() % 0x3FFFFF;
                s += char(off >> 11);
                s += char(0xF0 | ((off >> 19) & 7));
                s += char(off);
                s += char(0xF8 | ((off >> 8) & 7));
            } else {
                s += char(r);
                s += char(r >> 8);
            }
        } else { // arm64
            // A quarter are BL words and a quarter ADRP words, with random immlo, immhi and a
            // destination register from 0 to 30. Of the rest, two in three are random and one in
            // three is a NOP.
            if (r % 4 == 0)
                word(0x94000000u | (rng() % 0x10000));
            else if (r % 4 == 1)
                word(0x90000000u | ((rng() & 3) << 29) | ((rng() % 0x800) << 5) | (rng() % 31));
            else
                word(rng() % 3 ? r : 0xD503201Fu);
        }
    }
    // The last instruction may overrun the requested size and is cut here.
    s.resize(size);
    return s;
}

// A tree with what installers hold: text, incompressible data, empty files and folders,
// Chinese names, nested folders.
void writeMixedTree(const fs::path& root)
{
    pwtest::writeFile(root / "readme.txt", proseLike(300000, 1));
    pwtest::writeFile(root / "data" / "random.bin", randomBytes(200000, 2));
    pwtest::writeFile(root / "data" / "one.txt", "x");
    pwtest::writeFile(root / "data" / "empty.txt", "");
    pwtest::writeFile(root / "程序" / "安装说明.txt", proseLike(5000, 3));
    pwtest::writeFile(root / "程序" / "深" / "层" / "文件.ini", "[a]\r\nb=c\r\n");
    // Empty folders must be reproduced too; treeOf records them as "<folder>".
    fs::create_directories(root / "empty folder");
    fs::create_directories(root / "程序" / "空");
    pwtest::writeFile(root / "bin" / "code.x86", codeLike("x86", 400000, 4));
}

// switches are appended to the 7zz command line after the file list.
struct Case {
    const char* name;
    const char* tree; // "mixed", or a code kind for one file of it
    std::vector<std::string> switches;
};

class DecodeTable : public ::testing::TestWithParam<Case> {};

TEST_P(DecodeTable, DecodesToExactlyTheSources)
{
    if (!pwtest::have7zz())
        GTEST_SKIP() << "7zz is not installed";
    const Case& c = GetParam();
    TempDir dir;
    const fs::path src = dir / "src";
    if (std::string(c.tree) == "mixed")
        writeMixedTree(src);
    else
        pwtest::writeFile(src / (std::string("code.") + c.tree), codeLike(c.tree, 700001, 9));

    std::vector<std::string> args = {"a", "-t7z", "-bd", (dir / "a.7z").string(), "./*"};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    pwtest::run7zz(args, src);

    const std::string error = pwtest::extractWithOurs(dir / "a.7z", dir / "out");
    ASSERT_EQ(error, "");
    // The comparison covers paths, folder markers and full file contents.
    EXPECT_EQ(pwtest::treeOf(dir / "out"), pwtest::treeOf(src));
}

// Each entry names the method, filter or header option under test; the x86, ARM, Thumb and ARM64
// cases pair a filter with a stream shaped for it.
INSTANTIATE_TEST_SUITE_P(
    Methods, DecodeTable,
    ::testing::Values(Case{"StoredMx0", "mixed", {"-mx0"}},
                      Case{"CopyMethod", "mixed", {"-m0=Copy"}},
                      Case{"Lzma2Mx9Solid", "mixed", {"-mx9", "-ms=on"}},
                      Case{"Lzma2Mx9NotSolid", "mixed", {"-mx9", "-ms=off"}},
                      Case{"Lzma2Fast", "mixed", {"-m0=LZMA2", "-mx1"}},
                      Case{"LzmaMx9", "mixed", {"-m0=LZMA", "-mx9"}},
                      Case{"LzmaLiteralContexts", "mixed", {"-m0=LZMA:lc1:lp2:pb0", "-mx5"}},
                      Case{"UnpackedHeader", "mixed", {"-mx9", "-mhc=off"}},
                      Case{"Lzma2SmallDictionary", "mixed", {"-m0=LZMA2:d=64k", "-ms=on"}},
                      Case{"DeltaLzma2", "mixed", {"-m0=Delta:4", "-m1=LZMA2", "-mx9"}},
                      Case{"BcjX86", "x86", {"-mf=BCJ", "-mx9"}},
                      Case{"BcjX86Stored", "x86", {"-m0=BCJ", "-m1=Copy"}},
                      Case{"Bcj2", "x86", {"-mf=BCJ2", "-mx9"}},
                      Case{"Bcj2Mx5", "x86", {"-mf=BCJ2", "-mx5"}},
                      Case{"Arm", "arm", {"-mf=ARM", "-mx9"}},
                      Case{"ArmThumb", "armt", {"-mf=ARMT", "-mx9"}},
                      Case{"Arm64", "arm64", {"-mf=ARM64", "-mx9"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Real programs: 7-Zip picks its filters from the file type at -mx9 (BCJ2 for x86 code).
TEST(DecodeRealPrograms, SystemProgramsAtLevel9)
{
    if (!pwtest::have7zz())
        GTEST_SKIP() << "7zz is not installed";
    TempDir dir;
    const fs::path src = dir / "src";
    fs::create_directories(src);
    // Only programs that exist are copied. /usr/bin/7zz is present once have7zz passes, so src is
    // never empty.
    for (const char* p : {"/usr/bin/7zz", "/bin/ls", "/bin/sh"})
        if (fs::exists(p))
            fs::copy_file(p, src / fs::path(p).filename());
    pwtest::run7zz({"a", "-t7z", "-bd", (dir / "a.7z").string(), "./*", "-mx9"}, src);
    ASSERT_EQ(pwtest::extractWithOurs(dir / "a.7z", dir / "out"), "");
    EXPECT_EQ(pwtest::treeOf(dir / "out"), pwtest::treeOf(src));
}

// Over 100 MB in one solid block: the window wraps many times, LZMA2 resets between blocks.
TEST(DecodeLargeFile, OverHundredMegabytes)
{
    if (!pwtest::have7zz())
        GTEST_SKIP() << "7zz is not installed";
    TempDir dir;
    const fs::path src = dir / "src";
    {
        fs::create_directories(src);
        std::ofstream out(src / "big.bin", std::ios::binary);
        const std::string a = proseLike(1 << 20, 5), b = randomBytes(1 << 18, 6);
        // 84 rounds of 1 MiB plus 256 KiB give 105 MiB, far beyond the 1 MiB dictionary chosen
        // below.
        for (int i = 0; i < 84; ++i)
            out << a << b;
    }
    ASSERT_GT(fs::file_size(src / "big.bin"), 100u << 20);
    pwtest::run7zz({"a", "-t7z", "-bd", (dir / "a.7z").string(), "./*", "-mx1", "-m0=LZMA2:d=1m"}, src);
    ASSERT_EQ(pwtest::extractWithOurs(dir / "a.7z", dir / "out"), "");
    // EXPECT_TRUE is used instead of EXPECT_EQ so that a mismatch does not print over 100 MB of
    // bytes.
    EXPECT_TRUE(pwtest::readBytes(dir / "out" / "big.bin") == pwtest::readBytes(src / "big.bin"));
}

} // namespace
