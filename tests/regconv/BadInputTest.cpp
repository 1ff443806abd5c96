// Malformed exports stop the conversion with a message naming the line, and leave
// no output behind.
#include "Conversion.h"
#include "regconv/RegToInf.h"
#include "shell/UserError.h"
#include "support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace regtest {
namespace {

// Registered for the whole suite because every expected message below is an English substring.
const auto* const kEnglish = ::testing::AddGlobalTestEnvironment(new pwtest::EnglishTexts);

struct BadCase {
    const char* name;
    std::string bytes;
    const char* message; // expected part of the error
};

const std::string kHead = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\r\n";

// Spreads each ASCII character over two bytes with a zero high byte, giving UTF-16LE text with no
// byte-order mark.
std::string asciiUtf16(std::string_view ascii)
{
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// Each case pairs raw input bytes with the part of the message that must name the failing line.
// The cases cover the header, key lines, value syntax, dword and hex data, continuations and each
// input encoding. Strings holding a zero byte are built with an explicit length, because a plain
// literal would stop at the NUL.
std::vector<BadCase> badCases()
{
    return {
        {"NoHeader", "[HKEY_LOCAL_MACHINE\\A]\r\n", "line 1: not a registry export"},
        {"EmptyFile", "", "line 1: not a registry export"},
        {"WrongVersion", "Windows Registry Editor Version 4.00\r\n", "line 1: not a registry export"},
        {"UnknownRoot", kHead + "[HKEY_NOWHERE\\X]\r\n", "line 4: unknown root key 'HKEY_NOWHERE'"},
        {"DynData", kHead + "[HKEY_DYN_DATA\\X]\r\n", "line 4: unknown root key 'HKEY_DYN_DATA'"},
        {"NoRoot", kHead + "[\\X]\r\n", "line 4: the key line names no root key"},
        {"UnclosedKey", kHead + "[HKEY_LOCAL_MACHINE\\X\r\n", "line 4: a key line must end with ']'"},
        {"Garbage", kHead + "Name=1\r\n", "line 4: expected a key in [brackets]"},
        {"NoEquals", kHead + "\"a\" \"b\"\r\n", "line 4: expected '=' after the value name"},
        {"NoData", kHead + "\"a\"=\r\n", "line 4: the value has no data"},
        {"UnknownData", kHead + "\"a\"=qword:1\r\n", "line 4: unknown value data 'qword:1'"},
        {"BadEscape", kHead + "\"a\"=\"C:\\temp\"\r\n", "line 4: bad escape '\\t'"},
        {"UnclosedText", kHead + "\"a\"=\"abc\r\n", "line 4: a quoted text has no closing"},
        {"UnclosedName", kHead + "\"a=\"abc\"\r\n", "line 4: expected '='"},
        {"JunkAfterText", kHead + "\"a\"=\"x\" y\r\n", "line 4: unexpected text 'y'"},
        {"LongDword", kHead + "\"a\"=dword:123456789\r\n", "line 4: dword data must be 1 to 8 hex digits"},
        {"BadDword", kHead + "\"a\"=dword:12g4\r\n", "line 4: dword data must be"},
        {"BadHexByte", kHead + "\"a\"=hex:01,0g\r\n", "line 4: '0g' in the hex data"},
        {"WideHexByte", kHead + "\"a\"=hex:123\r\n", "line 4: '123' in the hex data"},
        {"HexTrailingComma", kHead + "\"a\"=hex:01,02,\r\n", "line 4: the hex data is cut off after a comma"},
        {"HexEmptyByte", kHead + "\"a\"=hex:01,,02\r\n", "line 4: the hex data has an empty byte"},
        {"HexCutAtEnd", kHead + "\"a\"=hex:01,02,\\\r\n", "line 4: the line ends in a continuation backslash"},
        {"HexCutInNextLine", kHead + "\"a\"=hex:01,\\\r\n  02,\r\n\"b\"=dword:1\r\n",
         "line 4: the hex data is cut off after a comma"},
        {"BadHexType", kHead + "\"a\"=hex(zz):01\r\n", "line 4: the type in hex(zz)"},
        {"HexTypeNoColon", kHead + "\"a\"=hex(2)01\r\n", "line 4: hex(N) data must be written"},
        {"ValueBeforeKey", "REGEDIT4\r\n\"a\"=\"b\"\r\n", "line 2: a value before the first key line"},
        {"ValueUnderKeyDeletion", "REGEDIT4\r\n[-HKEY_CURRENT_USER\\X]\r\n\"a\"=\"b\"\r\n",
         "line 3: a value under a key deletion"},
        {"NulCharacter", kHead + std::string("\"a\"=\"x\0y\"\r\n", 11), "line 4: the line holds a NUL character"},
        {"OddUtf16", "\xFF\xFEW\0i\0n", "odd number of bytes"},
        // Bytes that do not decode are shown with their line and the encoding tried.
        {"BrokenUtf8", "Windows Registry Editor Version 5.00\r\n[HKLM\\\xC3\x28]\r\n",
         "line 2: the bytes C3 28 5D cannot be read as UTF-8 (an export without a byte-order mark"},
        {"BrokenUtf8AfterMark", "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n\xFF\r\n",
         "line 3: the bytes FF cannot be read as UTF-8 (the export begins with the UTF-8 byte-order mark)"},
        {"BrokenCodePage", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"v\"=\"\x81\x20\"\r\n",
         "line 4: the bytes 81 20 22 cannot be read as CP936 (a REGEDIT4 export is read in the ANSI code page"},
        {"LoneSurrogate", "\xFF\xFE" + asciiUtf16("Windows Registry Editor Version 5.00\r\n") + std::string("\0\xD8x\0", 4),
         "line 2: the bytes 00 D8 78 00 cannot be read as UTF-16LE"},
        {"BinaryFile", std::string("\x7F" "ELF\x02\x01\x01\0\0\xFF\xFE", 12), "line 1: not a registry export"},
    };
}

// A parameterized fixture with no state of its own; each BadCase becomes one test.
class BadInput : public testing::TestWithParam<BadCase> {};

TEST_P(BadInput, StopsWithAMessageNamingTheLine)
{
    const BadCase& c = GetParam();
    try {
        // The call must throw pw::UserError; reaching the next line fails the test, and any other
        // exception escapes the catch and is reported by gtest as a failure.
        pw::reg::convertRegToInf(c.bytes, "test.reg", true);
        FAIL() << "converted without complaint";
    } catch (const pw::UserError& e) {
        const std::string message = e.what();
        // The message must carry the file name passed in as well as the text specific to the line.
        EXPECT_NE(message.find("test.reg"), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// The generator uses each case's name, so tests appear as
// Malformed/BadInput.StopsWithAMessageNamingTheLine/NoHeader and so on; the names must therefore
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Malformed, BadInput, testing::ValuesIn(badCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace regtest
