// Damaged and hostile archives fail with a message and write nothing outside the folder.
#include "SevenZipFixtures.h"

#include "sfx/core/Crc32.h"
#include "sfx/core/DecodeError.h"
#include "sfx/core/EntryPath.h"
#include "sfx/core/Extractor.h"
#include "sfx/core/MemoryArchiveFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Returns an empty string when testArchive accepts the bytes, and otherwise the DecodeError
// message. Any other exception type escapes and fails the test.
std::string failureOf(std::vector<uint8_t> bytes)
{
    pw::sfx::MemoryArchiveFile file(std::move(bytes));
    try {
        pw::sfx::testArchive(file, 0);
        return {};
    } catch (const pw::sfx::DecodeError& e) {
        return e.what();
    }
}

// Stores v little-endian in b[at] to b[at+3]; the caller must make sure these four bytes lie
// inside b.
void putLe32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

// Header stored plain, so names can be rewritten and the CRCs fixed up.
std::vector<uint8_t> plainHeaderArchive(const pwtest::TempDir& dir, const std::string& name)
{
    // -mhc=off keeps the header uncompressed, so the UTF-16 file name sits in the archive as plain
    // bytes that renamed can find.
    pwtest::writeFile(dir / "src" / name, std::string(3000, 'q'));
    pwtest::run7zz({"a", "-t7z", "-bd", "-mhc=off", (dir / "a.7z").string(), "./*"}, dir / "src");
    return pwtest::readBytes(dir / "a.7z");
}

// Encodes both names as UTF-16LE and writes the new units over the start of the first match. A
// shorter name therefore leaves the old name's tail after it: "..\\evil" over "abcdefgh" reads
// "..\\evilh".
std::vector<uint8_t> renamed(std::vector<uint8_t> b, const std::u16string& from, const std::u16string& to)
{
    std::vector<uint8_t> f, t;
    for (char16_t c : from)
        f.insert(f.end(), {uint8_t(c), uint8_t(c >> 8)});
    for (char16_t c : to)
        t.insert(t.end(), {uint8_t(c), uint8_t(c >> 8)});
    auto at = std::search(b.begin(), b.end(), f.begin(), f.end());
    EXPECT_NE(at, b.end());
    std::copy(t.begin(), t.end(), at);
    // Per the 7z layout, the next-header offset is stored at byte 12 and counts from the end of
    // the 32-byte signature header. Only its low four bytes are read here, and the header is taken
    // to run to the end of the file.
    const uint64_t headerAt = 32 + (uint64_t(b[12]) | uint64_t(b[13]) << 8 | uint64_t(b[14]) << 16 | uint64_t(b[15]) << 24);
    // The header CRC goes to byte 28 first, because bytes 12 to 31 are covered by the start-header
    // CRC at byte 8. Done the other way round, the start-header CRC would be stale.
    putLe32(b, 28, pw::sfx::Crc32::of(b.data() + headerAt, b.size() - headerAt));
    putLe32(b, 8, pw::sfx::Crc32::of(b.data() + 12, 20));
    return b;
}

TEST(BadArchives, TruncatedOrFlippedArchivesFailWithAMessage)
{
    if (!pwtest::have7zz())
        GTEST_SKIP() << "7zz is not installed";
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "src" / "a.txt", std::string(20000, 'a') + "tail");
    pwtest::writeFile(dir / "src" / "b.bin", "0123456789abcdef0123456789abcdef");
    pwtest::run7zz({"a", "-t7z", "-bd", "-mx9", (dir / "a.7z").string(), "./*"}, dir / "src");
    const std::vector<uint8_t> good = pwtest::readBytes(dir / "a.7z");
    ASSERT_EQ(failureOf(good), "");

    // The cut points are: nothing, partway into the signature header, exactly the signature
    // header, a few bytes past it, half the file, and all but the last byte.
    for (size_t keep : {size_t(0), size_t(20), size_t(32), size_t(40), good.size() / 2, good.size() - 1}) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + long(keep));
        EXPECT_NE(failureOf(cut), "") << "truncated to " << keep;
    }
    // Each flip changes one bit. The positions are in the signature, in the start-header CRC, in
    // the next-header size, in the first packed bytes, and near the end of the file.
    for (size_t at : {size_t(0), size_t(9), size_t(20), size_t(38), size_t(40), good.size() - 3}) {
        std::vector<uint8_t> flipped = good;
        flipped[at] ^= 0x10;
        EXPECT_NE(failureOf(flipped), "") << "byte " << at << " flipped";
    }
}

TEST(BadArchives, NamesLeavingTheFolderAreRefusedBeforeAnythingIsWritten)
{
    if (!pwtest::have7zz())
        GTEST_SKIP() << "7zz is not installed";
    const std::vector<std::pair<std::u16string, const char*>> hostile = {
        {u"..\\evil", "climbs out"}, {u"\\abs\\ol", "absolute"}, {u"C:evil.t", "colon"},
        {u"dir/../x", "climbs out"}, {u"NUL.txt1", "device"},   {u"com1.dat", "device"},
    };
    // Each name gets a fresh folder, so nothing left by one attempt can hide or fake a result for
    // the next.
    for (const auto& [name, why] : hostile) {
        pwtest::TempDir dir;
        const std::vector<uint8_t> bytes = renamed(plainHeaderArchive(dir, "abcdefgh"), u"abcdefgh", name);
        pw::sfx::MemoryArchiveFile file(bytes);
        pwtest::FolderSink sink(dir / "out");
        try {
            pw::sfx::extractArchive(file, 0, sink);
            ADD_FAILURE() << "accepted a hostile name";
        } catch (const pw::sfx::DecodeError& e) {
            // The message must contain the reason word, so a name rejected for the wrong reason
            // also fails.
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
        // The output folder must not exist at all, so the name has to be refused before the sink
        // is asked for any folder or file.
        EXPECT_FALSE(fs::exists(dir / "out"));
    }
}

// '/' becomes '\\'. Names that merely start with ".." or contain "con" inside a longer part are
// kept. An empty part ("//") and a trailing dot are refused.
TEST(EntryPath, KeepsOrdinaryNamesWithWindowsSeparators)
{
    EXPECT_EQ(pw::sfx::safeEntryPath(u"程序/子/a.txt"), u"程序\\子\\a.txt");
    EXPECT_EQ(pw::sfx::safeEntryPath(u"a\\b.c"), u"a\\b.c");
    EXPECT_EQ(pw::sfx::safeEntryPath(u"..a/cons.d/consoles"), u"..a\\cons.d\\consoles");
    EXPECT_THROW(pw::sfx::safeEntryPath(u"a//b"), pw::sfx::DecodeError);
    EXPECT_THROW(pw::sfx::safeEntryPath(u"a/b."), pw::sfx::DecodeError);
}

} // namespace
