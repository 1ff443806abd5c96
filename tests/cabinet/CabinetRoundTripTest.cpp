// Every cabinet is decoded by cabextract and 7-Zip and compared with its sources.
#include "CabinetTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using cabtest::SourceFile;

namespace {

// One compression setting, given as makecab /d variable assignments; name becomes the suffix of
// each instantiated test name.
struct Method {
    const char* name;
    std::vector<std::string> defines;
};

// CompressOff keeps LZX as the type but turns compression off, which MakecabSettings maps to no
// compression. Lzx15 and Lzx21 use the smallest and largest accepted windows.
const Method kMethods[] = {
    {"None", {"CompressionType=NONE"}},
    {"CompressOff", {"CompressionType=LZX", "Compress=off"}},
    {"Mszip", {"CompressionType=MSZIP"}},
    {"Lzx15", {"CompressionType=LZX", "CompressionMemory=15"}},
    {"Lzx21", {"CompressionType=LZX", "CompressionMemory=21"}},
};

// Word salad with occasional noise: matches near and far, literals in between.
std::string textLike(std::size_t n, unsigned seed)
{
    static const char* const words[] = {"cabinet ", "folder ", "frame ", "window ", "offset ", "\r\n", "0x7fff ",
                                        "std::vector<int> ", "return 0; ", "#include ", "\t"};
    std::mt19937 rng(seed);
    std::string s;
    // Whole words are appended, so s can overshoot n, and resize cuts it to exactly n. So n = 1
    // keeps only the first character, and n = 0 never enters the loop.
    while (s.size() < n) {
        if (rng() % 13 == 0)
            s += static_cast<char>(rng() & 0xFF);
        else
            s += words[rng() % (sizeof words / sizeof *words)];
    }
    s.resize(n);
    return s;
}

// x86-like bytes with E8 (CALL) opcodes everywhere, and clustered on both sides of
// every 32 KiB frame boundary, where the translation stops ten bytes short.
std::string callHeavy(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string s = textLike(n, seed);
    // Every 3 to 11 bytes an E8 is followed by a 4-byte little-endian target, and i + 5 < n keeps
    // that target inside s. A later E8 may overwrite an earlier target. Targets lie in
    // -2000..1999, with one in four raised by 11000000.
    for (std::size_t i = 0; i + 5 < n; i += 3 + rng() % 9) {
        s[i] = '\xE8';
        const std::int32_t target = static_cast<std::int32_t>(rng() % 4000) - 2000 + (rng() % 4 == 0 ? 11000000 : 0);
        for (int k = 0; k < 4; ++k)
            s[i + 1 + k] = static_cast<char>(target >> (8 * k));
    }
    // The 16 bytes on either side of each boundary become E8 with even odds.
    for (std::size_t boundary = 32768; boundary < n; boundary += 32768)
        for (std::size_t i = boundary - 16; i < boundary + 16 && i < n; ++i)
            if (rng() % 2)
                s[i] = '\xE8';
    return s;
}

class CabinetRoundTrip : public ::testing::TestWithParam<Method> {
protected:
    // Adds the method's defines plus a fixed cabinet name and an empty disk directory, so makecab
    // writes dir/out.cab for the three decoders to read.
    void roundTrip(const std::vector<SourceFile>& files)
    {
        pwtest::TempDir dir;
        std::vector<std::string> defines = GetParam().defines;
        defines.push_back("CabinetNameTemplate=out.cab");
        defines.push_back("DiskDirectoryTemplate=");
        const auto result = cabtest::makeCabinet(dir.path(), files, defines);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        cabtest::expectDecodesTo(dir / "out.cab", files);
    }
};

TEST_P(CabinetRoundTrip, SizesAroundTheBlockSize)
{
    // one cabinet holding all of them: files start at odd offsets within blocks
    std::vector<SourceFile> files;
    unsigned seed = 1;
    // With a 32768-byte block, these sizes are empty, one byte, just under one block, exactly one
    // block, just over one block, and just over two blocks.
    for (std::size_t size : {0u, 1u, 32767u, 32768u, 32769u, 65537u})
        files.push_back({"size" + std::to_string(size) + ".bin", textLike(size, seed++)});
    roundTrip(files);
}

TEST_P(CabinetRoundTrip, EachSizeAloneInItsFolder)
{
    for (std::size_t size : {0u, 1u, 32767u, 32768u, 32769u, 65537u}) {
        SCOPED_TRACE(size);
        roundTrip({{"only.bin", textLike(size, 7)}});
    }
}

TEST_P(CabinetRoundTrip, ThreeMebibytesOfRandomBytes)
{
    roundTrip({{"random.bin", cabtest::randomBytes(3 << 20, 42)}});
}

TEST_P(CabinetRoundTrip, TwoThousandSmallFiles)
{
    std::vector<SourceFile> files;
    for (int i = 0; i < 2000; ++i)
        files.push_back({"f" + std::to_string(i) + ".txt", textLike(static_cast<std::size_t>(i % 97) * 13, i)});
    roundTrip(files);
}

TEST_P(CabinetRoundTrip, CallOpcodesAroundFrameBoundaries)
{
    roundTrip({{"calls.exe", callHeavy(5 * 32768 + 1234, 3)}, {"calls2.dll", callHeavy(40000, 4)}});
}

TEST_P(CabinetRoundTrip, RepeatsFartherThanTheSmallWindow)
{
    // the same 40 KiB three times: only windows above 2^15 reach back to it
    const std::string chunk = cabtest::randomBytes(40000, 9);
    // Example: the copies start at 0, 140000 and 180000, so the nearest earlier copy is 40000
    // bytes back, beyond a 32768-byte window.
    roundTrip({{"far.bin", chunk + textLike(100000, 5) + chunk + chunk}});
}

TEST_P(CabinetRoundTrip, ChineseNamesAreStoredInTheAnsiCodePage)
{
    // One name holds a space, which the quoting in makeCabinet's list keeps.
    roundTrip({{"提取文件.txt", "abc"}, {"软件 说明.ini", textLike(5000, 2)}, {"plain.txt", ""}});
}

INSTANTIATE_TEST_SUITE_P(Methods, CabinetRoundTrip, ::testing::ValuesIn(kMethods),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
