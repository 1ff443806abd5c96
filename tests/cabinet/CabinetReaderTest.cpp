// The cabinet reader on cabinets from gcab and from our writer, whole and damaged: damage
// ends in a CabinetFormatError naming what is wrong, never in a crash.
#include "CabinetTestSupport.h"

#include "cabinet/CabinetChecksum.h"
#include "cabinet/CabinetFormatError.h"
#include "cabinet/CabinetReader.h"
#include "cabinet/CabinetWriter.h"
#include "cabinet/SourceFile.h"

#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;
using namespace pw::cab;

namespace {

// Gathers extraction output by file index: data pieces are appended in the order they arrive, and
// each fileEnd call is recorded, so callers can tell which files finished and how often.
class Collect final : public CabinetSink {
public:
    void fileData(std::size_t index, std::span<const std::uint8_t> bytes) override
    {
        files[index].append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    void fileEnd(std::size_t index) override { ended.push_back(index); }
    std::map<std::size_t, std::string> files;
    std::vector<std::size_t> ended;
};

// Extracts a cabinet and returns name to contents for every file that reached fileEnd. A file that
// ended without any fileData call, such as empty.txt, still gets an empty string because map
// operator[] inserts one. The final check catches a reader that ends fewer or more files than its
// table lists. A CabinetFormatError from extract propagates to the caller.
std::map<std::string, std::string> readAll(const fs::path& cabinet)
{
    CabinetReader reader(cabinet);
    Collect sink;
    reader.extract(sink);
    std::map<std::string, std::string> out;
    for (std::size_t i : sink.ended)
        out[reader.files()[i].name] = sink.files[i];
    EXPECT_EQ(sink.ended.size(), reader.files().size());
    return out;
}

std::vector<std::uint8_t> bytesOf(const fs::path& p)
{
    const std::string s = pwtest::readFile(p);
    return {s.begin(), s.end()};
}

void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& b)
{
    pwtest::writeFile(p, std::string(b.begin(), b.end()));
}

// Shared sources: 70004 bytes of one letter span more than two 32768-byte blocks, an empty file
// has no data at all, and 40000 seeded random bytes barely compress.
const std::map<std::string, std::string> kSources = {
    {"text.txt", std::string(70000, 'x') + "tail"},
    {"empty.txt", ""},
    {"noise.bin", cabtest::randomBytes(40000, 5)},
};

// Writes each source into dir and appends its entry, named without a directory, in kSources order,
// which is sorted by name as std::map iterates.
fs::path writeSources(const pwtest::TempDir& dir, std::vector<CabinetEntry>& entries)
{
    for (const auto& [name, bytes] : kSources) {
        pwtest::writeFile(dir / name, bytes);
        entries.push_back(describeSourceFile(dir / name, name));
    }
    return dir.path();
}

TEST(CabinetReader, ReadsGcabsMszipCabinet)
{
    if (!fs::exists("/usr/bin/gcab"))
        GTEST_SKIP() << "gcab is not installed";
    pwtest::TempDir dir;
    // gcab's -c creates the cabinet and -z compresses it. The sources follow as names relative to
    // dir, the working directory of the run, so they are stored without a path.
    std::vector<std::string> args = {"-c", "-z", (dir / "g.cab").string()};
    for (const auto& [name, bytes] : kSources) {
        pwtest::writeFile(dir / name, bytes);
        args.push_back(name);
    }
    const auto r = pwtest::runProgram("/usr/bin/gcab", args, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readAll(dir / "g.cab"), kSources);
}

// A file table of several hundred kilobytes, read in pieces: every name and file comes
// back, across the pieces' edges too.
TEST(CabinetReader, ReadsALongFileTable)
{
    pwtest::TempDir dir;
    std::vector<CabinetEntry> entries;
    std::map<std::string, std::string> expected;
    for (int i = 0; i < 3000; ++i) {
        // names of varying length, so that entries straddle every piece boundary
        const std::string name = "file" + std::to_string(i) + std::string(40 + i % 97, 'n') + ".txt";
        const std::string bytes = "content of " + std::to_string(i);
        pwtest::writeFile(dir / name, bytes);
        entries.push_back(describeSourceFile(dir / name, name));
        expected[name] = bytes;
    }
    writeCabinet(dir / "long.cab", entries, {});
    EXPECT_EQ(readAll(dir / "long.cab"), expected);
}

TEST(CabinetReader, DamagedCabinetsAreRefused)
{
    pwtest::TempDir dir;
    std::vector<CabinetEntry> entries;
    writeSources(dir, entries);
    for (Compression method : {Compression::None, Compression::Mszip, Compression::Lzx}) {
        SCOPED_TRACE(static_cast<int>(method));
        CabinetOptions options;
        options.compression = method;
        writeCabinet(dir / "good.cab", entries, options);
        const std::vector<std::uint8_t> good = bytesOf(dir / "good.cab");
        EXPECT_EQ(readAll(dir / "good.cab"), kSources);

        // Little-endian header fields: bytes 16..18 hold the file table offset, and bytes 36..38
        // hold the first data block offset, taken from the folder entry that follows the 36-byte
        // header. The fourth byte is not read, which suffices for cabinets this small.
        const std::size_t dataStart = good[36] | good[37] << 8 | good[38] << 16;
        const std::size_t fileTable = good[16] | good[17] << 8 | good[18] << 16;
        // put32At writes v little-endian into four bytes at `at`. edit copies the good cabinet and
        // applies one change, so each case damages exactly one thing.
        const auto put32At = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
            for (int k = 0; k < 4; ++k)
                b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
        };
        auto edit = [&](auto change) {
            std::vector<std::uint8_t> b = good;
            change(b);
            return b;
        };
        // Offsets from 36 + 8 assume a single 8-byte folder entry, so the first file entry starts
        // there. In that entry, byte 8 is the folder index and byte 2 lies within the file size.
        // Byte 6 of the folder entry is its compression type. In a data block, bytes 0..3 are the
        // checksum, 4..5 the stored size and 6..7 the decoded size. So dataStart + 13 is a payload
        // byte, and 0x90 as the high byte pushes the decoded size past 32768.
        const struct {
            const char* label;
            std::vector<std::uint8_t> bytes;
            const char* expected;
        } cases[] = {
            {"signature", edit([](auto& b) { b[0] = 'X'; }), "does not start with \"MSCF\""},
            {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), "ends inside the header"},
            {"cut in the data", std::vector<std::uint8_t>(good.begin(), good.end() - 100), "is damaged"},
            {"cut in a name", edit([&](auto& b) {
                 // Keeps the first file entry's 16 fixed bytes and two name bytes with no
                 // terminator. It also stores the shortened length as the cabinet size at offset
                 // 8, so the size field agrees with the cut file.
                 b.resize(fileTable + 16 + 2);
                 put32At(b, 8, static_cast<std::uint32_t>(b.size()));
             }),
             "ends inside the file table"},
            {"file table past the end", edit([&](auto& b) { put32At(b, 16, static_cast<std::uint32_t>(good.size() - 3)); }),
             "ends inside the file table"},
            {"endless name", edit([&](auto& b) { std::fill_n(&b[fileTable + 16], 300, 'a'); }),
             "longer than 255 bytes"},
            {"file in a missing folder", edit([](auto& b) { b[36 + 8 + 8] = 7; }), "is in folder 7 of 1"},
            {"file past its folder", edit([](auto& b) { b[36 + 8 + 2] = 0x7F; }), "reaches past the end of its folder"},
            {"quantum", edit([](auto& b) { b[36 + 6] = 2; }), "Quantum compression is not supported"},
            {"checksum", edit([&](auto& b) { b[dataStart + 8 + 5] ^= 1; }), "data block 1: checksum mismatch"},
            {"block size", edit([&](auto& b) { b[dataStart + 7] = 0x90; }), "bytes (1..32768)"},
        };
        // Each damaged cabinet must throw a CabinetFormatError whose message holds both the
        // expected phrase and the cabinet's file name. A successful read fails the case, and any
        // other exception escapes and fails the test.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.label);
            writeBytes(dir / "bad.cab", c.bytes);
            try {
                readAll(dir / "bad.cab");
                ADD_FAILURE() << "read";
            } catch (const CabinetFormatError& e) {
                EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("bad.cab"), std::string::npos) << e.what();
            }
        }

        // with checksums cleared the decoders themselves meet every damaged byte
        for (std::size_t at = dataStart + 8; at < good.size(); at += 331) {
            std::vector<std::uint8_t> b = good;
            b[at] ^= 0x5A;
            // Walks the data blocks by their headers, each 8 bytes plus the stored size from bytes
            // 4..5, and zeroes every 4-byte checksum. A flip that lands in a size field misleads
            // this walk, and the loop stops once a header would pass the end.
            for (std::size_t block = dataStart; block + 8 <= b.size();) {
                const std::size_t size = b[block + 4] | b[block + 5] << 8;
                std::fill(b.begin() + static_cast<std::ptrdiff_t>(block), b.begin() + static_cast<std::ptrdiff_t>(block) + 4, 0);
                block += 8 + size;
            }
            writeBytes(dir / "bad.cab", b);
            try {
                // The read may succeed or throw CabinetFormatError; any other exception, or a
                // crash, fails the test.
                readAll(dir / "bad.cab");
            } catch (const CabinetFormatError&) {
            }
        }
    }
}

} // namespace
