// A cabinet that does not read back to its sources is never made: the damage is named
// and neither the cabinet nor its work file is left.
#include "CabinetTestSupport.h"
#include "support/RunProgram.h"

#include "cabinet/CabinetChecksum.h"
#include "cabinet/CabinetWriter.h"
#include "cabinet/SourceFile.h"
#include "shell/UserError.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace pw::cab;

namespace {

// Flips one byte of the first data block; with `fixChecksum` its checksum is made to match,
// so only decoding shows the change.
void damageFirstBlock(const fs::path& cabinet, bool fixChecksum)
{
    std::string b = pwtest::readFile(cabinet);
    auto u8 = [&](std::size_t i) { return static_cast<std::uint8_t>(b[i]); };
    const std::size_t block = u8(36) | u8(37) << 8 | u8(38) << 16;
    const std::size_t size = u8(block + 4) | u8(block + 5) << 8;
    b[block + 8 + size - 1] ^= 0x20;
    if (fixChecksum) {
        const std::vector<std::uint8_t> data(b.begin() + static_cast<std::ptrdiff_t>(block + 8),
                                             b.begin() + static_cast<std::ptrdiff_t>(block + 8 + size));
        const std::uint32_t sum = dataBlockChecksum(data, static_cast<std::uint16_t>(u8(block + 6) | u8(block + 7) << 8));
        for (int k = 0; k < 4; ++k)
            b[block + k] = static_cast<char>(sum >> (8 * k));
    }
    std::ofstream(cabinet, std::ios::binary | std::ios::trunc) << b;
}

TEST(CabinetVerify, ACabinetThatDoesNotReadBackIsNotMade)
{
    const struct {
        Compression method;
        bool fixChecksum;
        const char* expected;
    } cases[] = {
        {Compression::None, true, "first.txt (from "},
        {Compression::None, false, "checksum mismatch"},
        {Compression::Mszip, false, "checksum mismatch"},
        {Compression::Lzx, true, "first.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 2 + c.fixChecksum);
        pwtest::TempDir dir;
        pwtest::writeFile(dir / "src" / "first.txt", std::string(1000, 'a') + "end");
        pwtest::writeFile(dir / "old.cab", "old");
        const std::vector<CabinetEntry> entries = {describeSourceFile(dir / "src" / "first.txt", "first.txt")};
        CabinetOptions options;
        options.compression = c.method;
        options.beforeReadBack = [&](const fs::path& work) { damageFirstBlock(work, c.fixChecksum); };
        try {
            writeCabinet(dir / "old.cab", entries, options);
            ADD_FAILURE() << "the damaged cabinet was made";
        } catch (const pw::UserError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("The cabinet " + (dir / "old.cab").string() + " was not made"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            if (c.fixChecksum && c.method == Compression::None) {
                EXPECT_NE(message.find("decodes differently from its source"), std::string::npos) << message;
            }
        }
        EXPECT_EQ(pwtest::readFile(dir / "old.cab"), "old");
        EXPECT_EQ(cabtest::listFiles(dir.path()), (std::vector<std::string>{"old.cab", "src/first.txt"}));
    }
}


// Once the writer says every source is open, their names may go (Generate removes the
// extraction folder then) and the cabinet is still made whole: nothing is opened by name
// afterwards, the read-back included. Trailing empty files are opened before it says so.
TEST(CabinetVerify, SourceNamesMayGoOnceEverySourceIsOpen)
{
    for (const Compression method : {Compression::None, Compression::Mszip, Compression::Lzx}) {
        SCOPED_TRACE(static_cast<int>(method));
        pwtest::TempDir dir;
        const std::vector<std::pair<std::string, std::string>> files = {
            {"a.bin", std::string(300000, 'a')}, {"b.txt", "bee"}, {"c.bin", std::string(70000, 'c')}, {"d.txt", ""}};
        std::vector<CabinetEntry> entries;
        for (const auto& [name, bytes] : files) {
            pwtest::writeFile(dir / "src" / name, bytes);
            entries.push_back(describeSourceFile(dir / "src" / name, name));
        }
        CabinetOptions options;
        options.compression = method;
        int told = 0;
        options.sourcesOpen = [&] {
            ++told;
            fs::remove_all(dir / "src");
        };
        writeCabinet(dir / "made.cab", entries, options);
        EXPECT_EQ(told, 1);
        const fs::path out = dir / "out";
        fs::create_directories(out);
        const auto extracted = pwtest::runProgram("cabextract", {"-q", "-d", out.string(), (dir / "made.cab").string()});
        ASSERT_EQ(extracted.exitCode, 0) << extracted.err;
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(pwtest::readFile(out / name), bytes) << name;
    }
}

} // namespace
