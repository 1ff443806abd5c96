/*
 * Checks readProfileString, which looks up a key in a section of an INI-style file. It uses a
 * table of one-file cases, a check of the 254-byte result limit, and checks of unreadable files,
 * byte order marks and undecodable bytes. The fixture texts are UTF-8 in the source and are
 * converted with utf8ToAnsi before they are written, while results are compared as UTF-8.
 */
#include "shell/CodePage.h"
#include "shell/ProfileString.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// One lookup case: a label printed on failure, the whole file text, the section and key to ask
// for, and the expected answer. An empty expected value covers every case where nothing is found.
struct Lookup {
    const char* what;
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
};

// One file per case, so that each rule is seen alone.
const Lookup kLookups[] = {
    {"section and key ignore case", "[BUTTONS]\r\nNext=Go\r\n", "Buttons", "next", "Go"},
    {"blanks around names and value go", "  [ Main ]  \r\n  run title \t=  wait  a  bit \t\r\n", "main", "RUN TITLE",
     "wait  a  bit"},
    {"quoted blanks stay", "[s]\r\nk=\" a \"\r\n", "s", "k", " a "},
    {"blanks outside the quotes go first", "[s]\r\nk=  \" a \"  \r\n", "s", "k", " a "},
    {"one pair of quotes only", "[s]\r\nk=\"\"x\"\"\r\n", "s", "k", "\"x\""},
    {"quotes inside stay", "[s]\r\nk=\"a\"b\"\r\n", "s", "k", "a\"b"},
    {"single quotes are a pair too", "[s]\r\nk='x'\r\n", "s", "k", "x"},
    {"unmatched quotes stay", "[s]\r\nk=\"x'\r\n", "s", "k", "\"x'"},
    {"a lone quote stays", "[s]\r\nk=\"\r\n", "s", "k", "\""},
    {"missing section", "[s]\r\nk=v\r\n", "t", "k", ""},
    {"missing key", "[s]\r\nk=v\r\n", "s", "q", ""},
    {"empty value", "[s]\r\nk=\r\n", "s", "k", ""},
    {"first duplicate key wins", "[s]\r\nk=first\r\nK=second\r\n", "s", "k", "first"},
    {"only the first section of a name is searched", "[s]\r\na=1\r\n[S]\r\nk=later\r\n", "s", "k", ""},
    {"comment lines name nothing", "[s]\r\n;k=commented\r\nk=real\r\n", "s", "k", "real"},
    {"lines without '=' name nothing", "[s]\r\nk\r\nk=real\r\n", "s", "k", "real"},
    {"lines before any section belong to none", "k=stray\r\n[s]\r\n", "s", "k", ""},
    {"a broken header ends the section", "[s]\r\n[t\r\nk=v\r\n", "s", "k", ""},
    {"the value keeps later '=' and ';'", "[s]\r\nk=a=b ; c\r\n", "s", "k", "a=b ; c"},
    {"LF and CR line ends", "[s]\nk=lf\r[t]\rk=cr", "t", "k", "cr"},
    {"key names with blanks inside", "[addshortcut]\r\nshortcut argumen=p\r\n", "addshortcut", "Shortcut Argumen", "p"},
    {"Chinese value", "[s]\r\nk=快捷方式\r\n", "s", "k", "快捷方式"},
    // 盷 is B1 5D in GBK: its trail byte is ']' and must not end the header.
    {"a trail byte that looks like ']'", "[盷节]\r\nk=found\r\n", "盷节", "k", "found"},
};

// Each element of kLookups becomes one test instance under the prefix Rules.
class ProfileLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(ProfileLookup, AnswersLikeThePlatformReader)
{
    const Lookup& c = GetParam();
    pwtest::TempDir dir;
    // The conversion makes the file hold multibyte text, which is how the trail-byte case gets a
    // ']' byte inside the section name.
    pwtest::writeFile(dir / "f.ini", pw::utf8ToAnsi(c.file, "fixture"));
    EXPECT_EQ(pw::readProfileString(dir / "f.ini", c.section, c.key), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Rules, ProfileLookup, ::testing::ValuesIn(kLookups));

// A count of zero or less gives an empty string.
std::string repeat(std::string_view piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

// A value to store, and the value expected back after the length cut.
struct Cut {
    const char* what;
    std::string value;
    std::string expected;
};

TEST(ProfileBuffer, KeepsAtMost254BytesAndNeverHalfACharacter)
{
    // Two-byte characters fit 127 times in 254 bytes. After a leading 'a' only 253 bytes remain,
    // so 126 fit, and the 127th, which would span bytes 254 and 255, is dropped. In the quoted
    // case the quotes are removed first and the 260 b's are then cut to 254.
    const Cut cuts[] = {
        {"254 ASCII bytes fit", repeat("a", 254), repeat("a", 254)},
        {"300 ASCII bytes lose the tail", repeat("a", 300), repeat("a", 254)},
        {"200 Chinese characters keep 127", repeat("汉", 200), repeat("汉", 127)},
        {"a character across byte 254 is dropped whole", "a" + repeat("汉", 200), "a" + repeat("汉", 126)},
        {"quotes go before the cut", "\"" + repeat("b", 260) + "\"", repeat("b", 254)},
    };
    for (const Cut& c : cuts) {
        pwtest::TempDir dir;
        // Each case gets its own folder, so no file carries over from one case to the next.
        pwtest::writeFile(dir / "f.ini", pw::utf8ToAnsi("[s]\r\nk=" + c.value + "\r\n", "fixture"));
        EXPECT_EQ(pw::readProfileString(dir / "f.ini", "s", "k"), c.expected) << c.what;
    }
}

TEST(ProfileFile, WhatCannotBeReadIsEmpty)
{
    pwtest::TempDir dir;
    // A missing file and a folder with the file's name both give an empty answer instead of an
    // error.
    EXPECT_EQ(pw::readProfileString(dir / "missing.ini", "s", "k"), "");
    std::filesystem::create_directory(dir / "folder.ini");
    EXPECT_EQ(pw::readProfileString(dir / "folder.ini", "s", "k"), "");
}

TEST(ProfileFile, EncodingFollowsTheByteOrderMark)
{
    pwtest::TempDir dir;
    // The UTF-8 byte order mark makes the bytes read as UTF-8 whatever the code page.
    pwtest::writeFile(dir / "utf8.ini", "\xEF\xBB\xBF[s]\r\nk=快捷方式\r\n");
    EXPECT_EQ(pw::readProfileString(dir / "utf8.ini", "s", "k"), "快捷方式");
    // The length 16 is passed because the UTF-16 little-endian text holds NUL bytes, which would
    // end a C string early. Its lines end in LF only.
    pwtest::writeFile(dir / "utf16.ini", std::string("\xFF\xFE[\0s\0]\0\n\0k\0=\0v\0", 16));
    EXPECT_EQ(pw::readProfileString(dir / "utf16.ini", "s", "k"), "v");
}

TEST(ProfileFile, UndecodableBytesBecomeStandInsNotErrors)
{
    pwtest::TempDir dir;
    // 0x80 0xFF is no GBK character; the rest of the file still reads.
    pwtest::writeFile(dir / "f.ini", "[s]\r\nbad=x\xFF\r\nk=fine\r\n");
    // The bad bytes affect only their own value.
    EXPECT_EQ(pw::readProfileString(dir / "f.ini", "s", "k"), "fine");
    // The undecodable byte becomes a replacement sequence in the UTF-8 result instead of an error.
    EXPECT_EQ(pw::readProfileString(dir / "f.ini", "s", "bad"), "x\xEF\xBF\xBD");
}

} // namespace
