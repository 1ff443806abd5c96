// The cross-built module loads on Windows XP SP2: a 32-bit GUI program for 5.01 that
// imports nothing XP's system DLLs lack.
#include "SevenZipFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace {

#ifdef PW_SFX_MODULE

// Little-endian reads that return 0 when the value would run past the end, so a truncated or odd
// file yields zeros instead of out-of-range reads.
uint32_t u16(const std::vector<uint8_t>& b, size_t at) { return at + 2 <= b.size() ? b[at] | b[at + 1] << 8 : 0; }
uint32_t u32(const std::vector<uint8_t>& b, size_t at) { return at + 4 <= b.size() ? u16(b, at) | u16(b, at + 2) << 16 : 0; }

std::string lower(std::string s)
{
    // The cast to unsigned char keeps std::tolower away from negative values; DLL names are
    // compared in lower case.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Holds a PE image and reads just enough of it to check its header and list its imports.
struct Pe {
    std::vector<uint8_t> bytes;
    size_t header = 0;
    size_t optional = 0;

    explicit Pe(std::vector<uint8_t> b) : bytes(std::move(b))
    {
        // The value at offset 60 is the position of the "PE\0\0" signature. The optional header
        // follows its four bytes and the 20-byte file header.
        header = u32(bytes, 60);
        optional = header + 24;
    }

    // Maps an RVA to a file offset by scanning the section table. The section count is at
    // header+6, and the table begins after the optional header, whose size is at header+20. Each
    // 40-byte entry gives its virtual address at 12, raw size at 16 and raw offset at 20. An RVA
    // in no section returns bytes.size(), so the callers' bounds checks end their loops at once.
    size_t fileOffset(uint32_t rva) const
    {
        const size_t sections = u16(bytes, header + 6);
        const size_t table = optional + u16(bytes, header + 20);
        for (size_t i = 0; i < sections; ++i) {
            const size_t s = table + 40 * i;
            const uint32_t va = u32(bytes, s + 12), rawSize = u32(bytes, s + 16), raw = u32(bytes, s + 20);
            if (rva >= va && rva < va + rawSize)
                return raw + (rva - va);
        }
        return bytes.size();
    }
    std::string cString(uint32_t rva) const
    {
        std::string s;
        for (size_t at = fileOffset(rva); at < bytes.size() && bytes[at]; ++at)
            s += char(bytes[at]);
        return s;
    }
    // DLL (lower case) -> imported names; "#n" for imports by ordinal.
    std::map<std::string, std::set<std::string>> imports() const
    {
        std::map<std::string, std::set<std::string>> out;
        // This is data directory entry 1, the import table, whose RVA in a PE32 optional header is
        // at byte 104.
        const uint32_t dir = u32(bytes, optional + 96 + 8);
        // Import descriptors are 20 bytes each; the list ends at the first one whose name RVA is
        // 0.
        for (size_t d = fileOffset(dir); d + 20 <= bytes.size() && u32(bytes, d + 12) != 0; d += 20) {
            const std::string dll = lower(cString(u32(bytes, d + 12)));
            // The import lookup table is used when present; otherwise the loop falls back to the
            // address table at offset 16.
            uint32_t thunks = u32(bytes, d) ? u32(bytes, d) : u32(bytes, d + 16);
            for (size_t t = fileOffset(thunks); t + 4 <= bytes.size() && u32(bytes, t) != 0; t += 4) {
                const uint32_t entry = u32(bytes, t);
                // A set high bit marks an import by ordinal, held in the low 16 bits. Otherwise
                // the entry is the RVA of a hint/name record whose two-byte hint is skipped.
                out[dll].insert(entry & 0x80000000u ? "#" + std::to_string(entry & 0xFFFF) : cString(entry + 2));
            }
        }
        return out;
    }
};

std::map<std::string, std::set<std::string>> xpExports()
{
    std::map<std::string, std::set<std::string>> out;
    // Blank lines and lines starting with '#' are skipped. The first two whitespace-separated
    // fields are the DLL and the function; only the DLL is lower-cased. A missing file gives an
    // empty map, so the import test then fails on the first DLL.
    std::ifstream in(std::string(PW_SFX_TEST_DIR) + "/xp-sp2-exports.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string dll, function;
        fields >> dll >> function;
        out[lower(dll)].insert(function);
    }
    return out;
}

TEST(InstallerModule, PeHeaderNamesWindowsXpGuiOn386)
{
    const Pe pe(pwtest::readBytes(PW_SFX_MODULE));
    // The checks are: the MZ and PE signatures, i386 machine, PE32 magic, OS and subsystem version
    // 5.1 at optional-header offsets 40 to 50, and subsystem 2 (Windows GUI).
    ASSERT_EQ(u16(pe.bytes, 0), 0x5A4Du);
    ASSERT_EQ(u32(pe.bytes, pe.header), 0x4550u);
    EXPECT_EQ(u16(pe.bytes, pe.header + 4), 0x14Cu) << "machine";
    EXPECT_EQ(u16(pe.bytes, pe.optional), 0x10Bu) << "PE32";
    EXPECT_EQ(u16(pe.bytes, pe.optional + 40), 5u) << "major OS version";
    EXPECT_EQ(u16(pe.bytes, pe.optional + 42), 1u) << "minor OS version";
    EXPECT_EQ(u16(pe.bytes, pe.optional + 48), 5u) << "major subsystem version";
    EXPECT_EQ(u16(pe.bytes, pe.optional + 50), 1u) << "minor subsystem version";
    EXPECT_EQ(u16(pe.bytes, pe.optional + 68), 2u) << "subsystem: Windows GUI";
    EXPECT_LT(pe.bytes.size(), 512u * 1024) << "the module should stay small";
}

TEST(InstallerModule, ImportsOnlyWhatWindowsXpSp2Exports)
{
    const Pe pe(pwtest::readBytes(PW_SFX_MODULE));
    const auto allowed = xpExports();
    const auto imports = pe.imports();
    ASSERT_FALSE(imports.empty());
    for (const auto& [dll, functions] : imports) {
        const auto known = allowed.find(dll);
        // A DLL absent from the list fails outright. Each named function must then appear exactly
        // as listed; an ordinal import passes only if "#n" is listed.
        ASSERT_NE(known, allowed.end()) << "imports from " << dll << ", which is not on the list";
        for (const std::string& f : functions)
            EXPECT_TRUE(known->second.count(f)) << dll << " " << f << " is not known to exist on Windows XP SP2";
    }
}

TEST(InstallerModule, CarriesTheKeysTheGeneratorLooksFor)
{
    const std::vector<uint8_t> bytes = pwtest::readBytes(PW_SFX_MODULE);
    // The whole file is searched as raw bytes, so the keys must be present as plain single-byte
    // strings somewhere in it.
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("InstallPath"), std::string::npos);
    EXPECT_NE(text.find("GUIMode"), std::string::npos);
}

#else

TEST(InstallerModule, NotBuilt)
{
    // Stands in for the module tests when PW_SFX_MODULE is not defined, so the skip shows up in
    // the results.
    GTEST_SKIP() << "i686-w64-mingw32-g++ is not installed, so build/7zs.sfx was not made";
}

#endif

} // namespace
