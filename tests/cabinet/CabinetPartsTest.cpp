// The pieces under the front end: codes, checksums, the call filter, folder planning
// and the DOS time stamps.
#include "CabinetTestSupport.h"

#include "cabinet/CabinetChecksum.h"
#include "cabinet/CabinetWriter.h"
#include "cabinet/HuffmanCode.h"
#include "cabinet/LzxE8Filter.h"
#include "cabinet/SourceFile.h"
#include "shell/UserError.h"
#include "support/EnglishTexts.h"

#include <gtest/gtest.h>

#include <random>

#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace pw::cab;

namespace {

// Sum of 2^-length over coded symbols, scaled by 2^maxLength: complete codes give 2^maxLength.
std::uint64_t kraftSum(const std::vector<std::uint8_t>& lengths, int maxLength)
{
    // e.g. lengths {1, 2, 2} with maxLength 2 give 2 + 1 + 1 = 4 = 2^2, so the code is complete.
    std::uint64_t sum = 0;
    for (auto l : lengths)
        if (l)
            sum += std::uint64_t(1) << (maxLength - l);
    return sum;
}

} // namespace

// the refusals below are quoted in English
const auto* const kEnglish = ::testing::AddGlobalTestEnvironment(new pwtest::EnglishTexts);

TEST(HuffmanCode, CodesAreCompleteAndWithinTheLimit)
{
    // The first table becomes 20 zeros when it is resized below, after the others have been added.
    std::vector<std::vector<std::uint32_t>> tables = {
        {},                       // nothing used: two symbols still get codes
        {0, 0, 5, 0},             // one used symbol
        {1, 1, 1, 1, 1, 1, 1, 1}, // flat
    };
    std::vector<std::uint32_t> fibonacci = {1, 1};
    while (fibonacci.size() < 40)
        fibonacci.push_back(fibonacci[fibonacci.size() - 1] + fibonacci[fibonacci.size() - 2]);
    // Fibonacci frequencies give the most lopsided tree, one level per symbol, so the length limit
    // has to take effect.
    tables.push_back(fibonacci); // would need 39 bits unlimited
    std::mt19937 rng(5);
    std::vector<std::uint32_t> random(656);
    for (auto& f : random)
        f = rng() % 3 == 0 ? 0 : rng() % 100000;
    tables.push_back(random);
    tables[0].resize(20);

    for (int maxLength : {7, 15, 16}) {
        for (const auto& freq : tables) {
            // A code of maxLength bits can tell at most 2^maxLength symbols apart, so larger
            // tables are not tried.
            if (freq.size() > (std::size_t(1) << maxLength))
                continue;
            const auto lengths = huffmanLengths(freq, maxLength);
            ASSERT_EQ(lengths.size(), freq.size());
            EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), maxLength);
            // Equality means every code is used and none is overfull. For the zero table it holds
            // only because two symbols still receive length-1 codes.
            EXPECT_EQ(kraftSum(lengths, maxLength), std::uint64_t(1) << maxLength);
            for (std::size_t s = 0; s < freq.size(); ++s) {
                // Every used symbol must get a code; unused symbols may or may not get one.
                EXPECT_TRUE(freq[s] == 0 || lengths[s] > 0) << s;
            }
        }
    }
}

TEST(HuffmanCode, CanonicalCodesAreOrderedByLengthThenSymbol)
{
    // RFC 1951's example: lengths 3 3 3 3 3 2 4 4
    const std::vector<std::uint8_t> lengths = {3, 3, 3, 3, 3, 2, 4, 4};
    // Canonical codes count upward within each length, shortest lengths first: the one length-2
    // symbol gets 00, the five length-3 symbols get 010 to 110 (2 to 6), and the two length-4
    // symbols get 1110 and 1111 (14 and 15).
    const std::vector<std::uint16_t> expected = {2, 3, 4, 5, 6, 0, 14, 15};
    EXPECT_EQ(canonicalCodes(lengths), expected);
}

TEST(CabinetChecksum, FoldsTailBytesFirstByteHighest)
{
    const std::uint8_t data[] = {0x01, 0x02, 0x03, 0x04, 0xA0, 0xB0, 0xC0};
    // The first four bytes form one little-endian word, and the three bytes left over fold in with
    // the first byte highest, giving 0x00A0B0C0.
    EXPECT_EQ(cabinetChecksum(data, 0), 0x04030201u ^ 0x00A0B0C0u);
    // With five bytes the single tail byte folds in as 0xA0, and the seed 0x10 is XORed in as
    // well.
    EXPECT_EQ(cabinetChecksum(std::span(data, 5), 0x10), 0x10u ^ 0x04030201u ^ 0xA0u);
    // the size fields are summed after the data
    EXPECT_EQ(dataBlockChecksum(std::span(data, 4), 0x1234), 0x04030201u ^ 0x12340004u);
}

TEST(LzxCallFilter, DecoderRuleRestoresTheOriginal)
{
    std::mt19937 rng(11);
    std::string original = cabtest::randomBytes(32768, 12);
    // An E8 byte is planted every one to six bytes, so many fall inside the operand of an earlier
    // call.
    for (std::size_t i = 0; i < original.size(); i += 1 + rng() % 6)
        original[i] = '\xE8';
    const std::uint32_t translationSize = 12000000;
    for (std::uint32_t frameOffset : {0u, 32768u * 300u, 12000000u + 65536u}) {
        std::string data = original;
        auto* p = reinterpret_cast<std::uint8_t*>(data.data());
        lzx::translateCalls(p, static_cast<std::uint32_t>(data.size()), frameOffset, translationSize);
        // With this many E8 bytes, translation must change something; an untouched buffer fails
        // here.
        EXPECT_NE(data, original);
        // the decoder's rule, as the format documents it
        for (std::size_t i = 0; i + 10 < data.size();) {
            if (p[i] != 0xE8) {
                ++i;
                continue;
            }
            // The four bytes after E8 are read as a signed little-endian absolute target.
            const auto abs = static_cast<std::int32_t>(p[i + 1] | p[i + 2] << 8 | p[i + 3] << 16 | std::uint32_t(p[i + 4]) << 24);
            const std::int64_t cur = std::int64_t(frameOffset) + std::int64_t(i);
            // Only targets from -cur up to translationSize are translated back. A negative target
            // is restored by adding translationSize; e.g. abs -5 gives rel 11999995.
            if (abs >= -cur && abs < std::int64_t(translationSize)) {
                const auto rel = static_cast<std::uint32_t>(abs >= 0 ? abs - cur : abs + std::int64_t(translationSize));
                for (int k = 0; k < 4; ++k)
                    p[i + 1 + k] = static_cast<std::uint8_t>(rel >> (8 * k));
            }
            // Every E8 skips all five bytes, whether or not it was translated, so an E8 inside an
            // operand is never taken for a call.
            i += 5;
        }
        EXPECT_TRUE(data == original) << frameOffset;
    }
    std::string tiny = "\xE8\x01\x02\x03\x04\xE8\x01\x02\x03\x04";
    std::string copy = tiny;
    lzx::translateCalls(reinterpret_cast<std::uint8_t*>(copy.data()), 10, 0, translationSize);
    EXPECT_EQ(copy, tiny); // frames of ten bytes or less are left alone
    std::string late = original;
    lzx::translateCalls(reinterpret_cast<std::uint8_t*>(late.data()), static_cast<std::uint32_t>(late.size()), 1u << 30,
                        translationSize);
    EXPECT_TRUE(late == original); // decoders stop translating after the first GiB
}

TEST(CabinetWriter, FoldersSplitBeforeTheirBlockCountOverflows)
{
    pwtest::TempDir dir;
    std::vector<cabtest::SourceFile> files = {{"a", cabtest::randomBytes(40000, 1)}, {"b", cabtest::randomBytes(30000, 2)},
                                              {"c", cabtest::randomBytes(1, 3)}, {"d", std::string(65536, 'd')},
                                              {"e", ""}};
    std::vector<CabinetEntry> entries;
    for (const auto& f : files) {
        pwtest::writeFile(dir / f.name, f.bytes);
        entries.push_back(describeSourceFile(dir / f.name, f.name));
    }
    // two blocks (64 KiB) per folder: a and b do not fit together, nor b+c and d
    EXPECT_EQ(planFolders(entries, 2), (std::vector<std::size_t>{0, 1, 3}));
    // The plan lists each folder's first entry: {0, 1, 3} groups a alone, then b with c, then d
    // with the empty e. With one block per folder, a's 40000 bytes cannot fit, so planning throws.
    EXPECT_THROW(planFolders(entries, 1), pw::UserError); // a alone needs two blocks

    for (Compression type : {Compression::None, Compression::Mszip, Compression::Lzx}) {
        CabinetOptions options;
        options.compression = type;
        options.lzxWindowBits = 16;
        options.maxBlocksPerFolder = 2;
        writeCabinet(dir / "split.cab", entries, options);
        const std::string cab = pwtest::readFile(dir / "split.cab");
        // Byte 26 of the cabinet header is the low byte of the folder count: three folders, one
        // for each planned group.
        EXPECT_EQ(static_cast<unsigned char>(cab[26]), 3u); // folder count
        cabtest::expectDecodesTo(dir / "split.cab", files);
        fs::remove(dir / "split.cab");
    }
}

TEST(CabinetWriter, SourceThatChangesSizeIsAnErrorAndLeavesNoCabinet)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "grows.txt", "short");
    // The entry records the size at the time it is described, five bytes, and the file then grows
    // before the cabinet is written.
    std::vector<CabinetEntry> entries = {describeSourceFile(dir / "grows.txt", "grows.txt")};
    pwtest::writeFile(dir / "grows.txt", "much longer now");
    try {
        writeCabinet(dir / "out.cab", entries, {});
        FAIL();
    } catch (const pw::UserError& e) {
        EXPECT_NE(std::string(e.what()).find("changed size"), std::string::npos);
    }
    // Only the source remains, so the failed write leaves no out.cab behind.
    EXPECT_EQ(cabtest::listFiles(dir.path()), std::vector<std::string>{"grows.txt"});
}

TEST(SourceFile, DateTimeAndAttributesComeFromTheFile)
{
    std::tm local{};
    local.tm_year = 2009 - 1900;
    local.tm_mon = 6; // July
    local.tm_mday = 14;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 31;
    // -1 lets mktime decide whether daylight saving applies, so the time is taken as the local
    // time written above.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const DosDateTime dos = toDosDateTime(when);
    // A DOS date counts years from 1980 in bits 9 and up, the month in bits 5 to 8 and the day
    // below them: 2009 gives 29.
    EXPECT_EQ(dos.date, (29 << 9) | (7 << 5) | 14);
    // A DOS time stores seconds in two-second units, so 31 seconds is stored as 15 and the odd
    // second is lost.
    EXPECT_EQ(dos.time, (13 << 11) | (45 << 5) | 15);
    EXPECT_EQ(toDosDateTime(0).date, (0 << 9) | (1 << 5) | 1) << "before 1980 clamps to 1980-01-01";

    pwtest::TempDir dir;
    pwtest::writeFile(dir / "ro.txt", "x");
    pwtest::writeFile(dir / "rw.txt", "x");
    // Without the owner's write permission the file counts as read-only and gets that attribute
    // beside archive.
    fs::permissions(dir / "ro.txt", fs::perms::owner_read | fs::perms::group_read);
    // Access and modification times are both set to the same moment, so the file's stamp is that
    // of when.
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "ro.txt").c_str(), times, 0), 0);
    const CabinetEntry ro = describeSourceFile(dir / "ro.txt", "ro.txt");
    const CabinetEntry rw = describeSourceFile(dir / "rw.txt", "rw.txt");
    EXPECT_EQ(ro.attributes, kAttributeArchive | kAttributeReadOnly);
    EXPECT_EQ(rw.attributes, kAttributeArchive);
    EXPECT_EQ(ro.dosDate, dos.date);
    EXPECT_EQ(ro.dosTime, dos.time);
    EXPECT_EQ(ro.size, 1u);
}
