// Every kind of .reg statement, converted and read back by the independent AddReg
// reader, must give the registry values the export describes.
#include "AddRegReader.h"
#include "Conversion.h"
#include "shell/CodePage.h"

#include <gtest/gtest.h>

namespace regtest {
namespace {

// Renders each byte as two lowercase hex digits joined by commas, with no trailing comma. When
// wrapEvery is non-zero, a continuation (backslash, newline, two spaces) follows the comma before
// each byte whose index is a multiple of wrapEvery. For example, {0x00, 0xff, 0x10} with wrapEvery
// 2 gives "00,ff," then the break, then "10". With wrapEvery 0 there is never a break.
std::string hexList(const std::string& bytes, std::size_t wrapEvery = 0)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            out += ',';
            if (wrapEvery != 0 && i % wrapEvery == 0)
                out += "\\\n  "; // regedit's wrapping of long hex data
        }
        // The cast to unsigned char keeps bytes from 0x80 up from shifting in sign bits. So 0xff
        // indexes digits at 15 and 15 and gives "ff".
        const auto b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Gives the hex form of the bytes utf16z makes from the text, as a hex(1) or hex(2) value in a
// version 5 export carries them.
std::string utf16Hex(const std::string& utf8) { return hexList(utf16z(utf8)); }
// Converts the text to the ANSI code page and appends one NUL byte, the form a REGEDIT4 hex(2)
// value holds.
std::string ansiHex(const std::string& utf8) { return hexList(pw::utf8ToAnsi(utf8, "test") + '\0'); }

// The .reg data and the expected multiSz value are built by the same multiSz call, so they
// describe identical bytes.
std::string multiUtf16Hex(const std::vector<std::string>& strings)
{
    return hexList(multiSz(strings).bytes);
}

std::string sequence(int count)
{
    // Byte i is i*7 with only the low eight bits kept; byte 37, for instance, is 259 mod 256 = 3.
    // Because 7 and 256 share no factor, the first 256 bytes are all different, so a misplaced
    // chunk of wrapped hex cannot go unnoticed.
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>(i * 7);
    return bytes;
}

using Slot = std::pair<std::string, std::string>;

// One export and the registry state the reader must rebuild from its conversion. name becomes the
// test name, and encoding is how the .reg text is written to bytes. createdKeys lists keys that
// must exist even though they get no values.
struct RoundTripCase {
    const char* name;
    Encoding encoding;
    std::string reg;
    // Each slot pairs a key path, written with the short root name, with a value name; an empty
    // name stands for the default value (@). std::nullopt means the export deletes that value.
    std::vector<std::pair<Slot, std::optional<Value>>> values;
    std::set<std::string> createdKeys;
};

// Every case puts one of these headers in front of its body, so each body starts directly with a
// key line.
const std::string kV5 = "Windows Registry Editor Version 5.00\n\n";
const std::string kV4 = "REGEDIT4\n\n";

std::vector<RoundTripCase> cases()
{
    const std::string acme = "HKLM\\SOFTWARE\\Acme";
    std::vector<RoundTripCase> list;
    // Escaped backslashes and quotes must reach the value as single characters. Percent signs,
    // commas and semicolons must survive the INF text unchanged, both in data and in value names.
    // An empty string must stay a present, empty REG_SZ.
    list.push_back({"TextEscapesAndInfSpecials", Encoding::Utf16Bom,
                    kV5 + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme]\n"
                          "@=\"default\"\n"
                          "\"Path\"=\"C:\\\\Program Files\\\\Acme\\\\\"\n"
                          "\"Quote\"=\"say \\\"hi\\\"\"\n"
                          "\"Percent\"=\"100% of %PATH%\"\n"
                          "\"Comma,Semi;\"=\"a,b;c\"\n"
                          "\"Empty\"=\"\"\n",
                    {{{acme, ""}, sz("default")},
                     {{acme, "Path"}, sz("C:\\Program Files\\Acme\\")},
                     {{acme, "Quote"}, sz("say \"hi\"")},
                     {{acme, "Percent"}, sz("100% of %PATH%")},
                     {{acme, "Comma,Semi;"}, sz("a,b;c")},
                     {{acme, "Empty"}, sz("")}},
                    {}});
    // The dword keyword and its hex digits are accepted in any case, and "dword:7" means 7. hex(4)
    // with exactly four bytes reads back as a little-endian DWORD: 78,56,34,12 becomes 0x12345678.
    // With three bytes it stays raw data of type 4. Plain hex is type 3, hex(b) is 11 and
    // hex(ffff) is 0xffff; hex: with no bytes is an empty type-3 value.
    list.push_back({"NumbersAndBinaryTypes", Encoding::Utf16Bom,
                    kV5 + "[HKEY_CURRENT_USER\\Software\\Acme]\n"
                          "\"D\"=dword:0000abcd\n"
                          "\"Max\"=DWORD:FFFFFFFF\n"
                          "\"Short\"=dword:7\n"
                          "\"B\"=hex:00,ff,10\n"
                          "\"NoBytes\"=hex:\n"
                          "\"None\"=hex(0):01,02\n"
                          "\"Bin3\"=hex(3):0a\n"
                          "\"D4\"=hex(4):78,56,34,12\n"
                          "\"Odd4\"=hex(4):01,02,03\n"
                          "\"BigEndian\"=hex(5):00,00,00,01\n"
                          "\"Link\"=hex(6):41,00\n"
                          "\"Q\"=hex(b):01,02,03,04,05,06,07,08\n"
                          "\"Top\"=hex(ffff):aa\n",
                    {{{"HKCU\\Software\\Acme", "D"}, dword(0xabcd)},
                     {{"HKCU\\Software\\Acme", "Max"}, dword(0xffffffff)},
                     {{"HKCU\\Software\\Acme", "Short"}, dword(7)},
                     {{"HKCU\\Software\\Acme", "B"}, binary(3, {0x00, 0xff, 0x10})},
                     {{"HKCU\\Software\\Acme", "NoBytes"}, binary(3, {})},
                     {{"HKCU\\Software\\Acme", "None"}, binary(0, {1, 2})},
                     {{"HKCU\\Software\\Acme", "Bin3"}, binary(3, {0x0a})},
                     {{"HKCU\\Software\\Acme", "D4"}, dword(0x12345678)},
                     {{"HKCU\\Software\\Acme", "Odd4"}, binary(4, {1, 2, 3})},
                     {{"HKCU\\Software\\Acme", "BigEndian"}, binary(5, {0, 0, 0, 1})},
                     {{"HKCU\\Software\\Acme", "Link"}, binary(6, {0x41, 0})},
                     {{"HKCU\\Software\\Acme", "Q"}, binary(11, {1, 2, 3, 4, 5, 6, 7, 8})},
                     {{"HKCU\\Software\\Acme", "Top"}, binary(0xffff, {0xaa})}},
                    {}});
    // The 300-byte blob is cut into 12 lines of 25 bytes. The long list is wrapped the same way,
    // and "After" checks that the statement following the wrapped lines is still parsed on its
    // own.
    list.push_back({"LongDataOverContinuationLines", Encoding::Utf16Bom,
                    kV5 + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme]\n"
                          "\"Blob\"=hex:" + hexList(sequence(300), 25) + "\n"
                          "\"Many\"=hex(7):" + hexList(multiSz(std::vector<std::string>(40, "a fairly long string")).bytes, 25) + "\n"
                          "\"After\"=dword:00000001\n",
                    {{{acme, "Blob"}, Value{3, sequence(300)}},
                     {{acme, "Many"}, multiSz(std::vector<std::string>(40, "a fairly long string"))},
                     {{acme, "After"}, dword(1)}},
                    {}});
    // In a version 5 export, hex(1), hex(2) and hex(7) hold UTF-16LE text and must come back as
    // typed strings. hex(7) data that is not a proper list must come back as raw bytes of type 7.
    // That covers a bare terminator, a list with an empty entry before more data (a, NUL, NUL,
    // then b), and a list missing its final terminator.
    list.push_back({"Version5TextInHex", Encoding::Utf16Bom,
                    kV5 + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme]\n"
                          "\"Expand\"=hex(2):" + utf16Hex("%SystemRoot%\\系统") + "\n"
                          "\"Sz\"=hex(1):" + utf16Hex("plain") + "\n"
                          "\"Multi\"=hex(7):" + multiUtf16Hex({"one", "two words", "\"q\" 50%"}) + "\n"
                          "\"EmptyMulti\"=hex(7):00,00\n"
                          "\"HoleyMulti\"=hex(7):61,00,00,00,00,00,62,00,00,00,00,00\n"
                          "\"UnendedMulti\"=hex(7):61,00,00,00\n",
                    {{{acme, "Expand"}, expandSz("%SystemRoot%\\系统")},
                     {{acme, "Sz"}, sz("plain")},
                     {{acme, "Multi"}, multiSz({"one", "two words", "\"q\" 50%"})},
                     {{acme, "EmptyMulti"}, binary(7, {0, 0})},
                     {{acme, "HoleyMulti"}, binary(7, {0x61, 0, 0, 0, 0, 0, 0x62, 0, 0, 0, 0, 0})},
                     {{acme, "UnendedMulti"}, binary(7, {0x61, 0, 0, 0})}},
                    {}});
    // In REGEDIT4 the text is in the ANSI code page, for names and for hex(2)/hex(7) bytes alike.
    // The multi-string literal needs an explicit length because it holds NULs: 甲 and 乙 are three
    // UTF-8 bytes each, so 3+1+3+1+1 = 9 bytes.
    list.push_back({"Regedit4InCodePage", Encoding::Ansi,
                    kV4 + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\软件]\n"
                          "\"名字\"=\"值 100%\"\n"
                          "\"Expand\"=hex(2):" + ansiHex("%TEMP%\\目录") + "\n"
                          "\"Multi\"=hex(7):" + hexList(pw::utf8ToAnsi(std::string("甲\0乙\0\0", 7 + 2), "t")) + "\n",
                    {{{"HKLM\\SOFTWARE\\软件", "名字"}, sz("值 100%")},
                     {{"HKLM\\SOFTWARE\\软件", "Expand"}, expandSz("%TEMP%\\目录")},
                     {{"HKLM\\SOFTWARE\\软件", "Multi"}, multiSz({"甲", "乙"})}},
                    {}});
    // "=-" and "@=-" must record deletions, not values. A key line with nothing under it must
    // still create the key. The second section for Acme adds to the same key. Leading spaces,
    // spaces around '=' and a trailing comment must be ignored.
    list.push_back({"DeletionsEmptyAndRepeatedKeys", Encoding::Utf16Bom,
                    kV5 + "; a comment\n"
                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme]\n"
                          "\"Old\"=-\n"
                          "@=-\n"
                          "\n"
                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Empty]\n"
                          "\n"
                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme]\n"
                          "  \"New\" = \"x\"  ; trailing comment\n",
                    {{{acme, "Old"}, std::nullopt}, {{acme, ""}, std::nullopt}, {{acme, "New"}, sz("x")}},
                    {"HKLM\\SOFTWARE\\Empty"}});
    // Short root names and lower-case long names are accepted. HKEY_CURRENT_CONFIG is expected
    // under the current hardware profile in HKLM, not as a root of its own.
    list.push_back({"RootsLongShortAndCurrentConfig", Encoding::Utf8,
                    kV5 + "[HKLM\\A]\n\"v\"=dword:1\n"
                          "[hkey_current_user\\B]\n\"v\"=dword:2\n"
                          "[HKCR\\.acme]\n@=\"Acme.File\"\n"
                          "[HKEY_USERS\\.DEFAULT\\C]\n\"v\"=dword:3\n"
                          "[HKEY_CURRENT_CONFIG\\Software\\Fonts]\n\"LogPixels\"=dword:00000060\n",
                    {{{"HKLM\\A", "v"}, dword(1)},
                     {{"HKCU\\B", "v"}, dword(2)},
                     {{"HKCR\\.acme", ""}, sz("Acme.File")},
                     {{"HKU\\.DEFAULT\\C", "v"}, dword(3)},
                     {{"HKLM\\SYSTEM\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts", "LogPixels"},
                      dword(0x60)}},
                    {}});
    // Percent signs and quotes inside a key name and a value name, plus a UNC path. In the file
    // the path reads \\\\server\\share, and it must become \\server\share.
    list.push_back({"Utf8WithMarkAndOddNames", Encoding::Utf8Bom,
                    kV5 + "[HKEY_CURRENT_USER\\Software\\50% \"Quoted\" Key]\n"
                          "\"名前\"=\"中文\"\n"
                          "\"%x%\"=\"\\\\\\\\server\\\\share\"\n",
                    {{{"HKCU\\Software\\50% \"Quoted\" Key", "名前"}, sz("中文")},
                     {{"HKCU\\Software\\50% \"Quoted\" Key", "%x%"}, sz("\\\\server\\share")}},
                    {}});
    return list;
}

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, ReadsBackTheSameRegistryValues)
{
    const RoundTripCase& c = GetParam();
    // regFileBytes encodes the text as the case asks; the conversion then has to succeed with exit
    // code 0.
    const Converted converted = convertInProcess(regFileBytes(c.reg, c.encoding));
    ASSERT_EQ(converted.exitCode, 0);

    Registry actual;
    // The independent reader parses only the AddReg section of the INF and replays it into a
    // Registry model. The INF is printed on failure so the wrong lines can be seen.
    ASSERT_NO_THROW(applyAddReg(actual, addRegSection(converted.infUtf8))) << converted.infUtf8;
    Registry expected;
    // std::nullopt entries are stored as entries, so a deletion must appear in the actual model
    // too, not just an absent value.
    for (const auto& [slot, value] : c.values)
        expected.values[slot] = value;
    expected.createdKeys = c.createdKeys;
    // Both models are compared through describe(), so a mismatch shows as two readable texts
    // instead of container dumps.
    EXPECT_EQ(describe(actual), describe(expected)) << converted.infUtf8;
}

// The case names become gtest test names, so each must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(AllStatementKinds, RoundTrip, testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace regtest
