/*
 * Tests the project file format. projectText writes sections of key/value entries, and
 * parseProjectText reads them back with their line numbers. parseProjectDocument adds the rules
 * for a whole project: a [packwright] header with a format number, then a section naming the kind.
 * The path helpers store a path relative to the project folder when it lies under that folder.
 * Refusals are UserError texts giving file, line and key; one fixture switches to English texts so
 * they can be matched. writeProjectDocument replaces an older project, even a broken one, but
 * refuses a file that is no project and a folder.
 */
#include "shell/ProjectDocument.h"
#include "shell/ProjectText.h"
#include "shell/UserError.h"

#include "support/EnglishTexts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The refusals below are quoted in English; the other suites of this program keep the built-in texts.
class ProjectTextInEnglish : public ::testing::Test {
protected:
    // The English texts are switched on in SetUp and off in TearDown, so the switch lasts for
    // exactly one test.
    void SetUp() override { english_.SetUp(); }
    void TearDown() override { english_.TearDown(); }

private:
    pwtest::EnglishTexts english_;
};

// Returns the UserError text, or "accepted" when parsing succeeds. Other exception types pass
// through and fail the test.
std::string refusal(std::string_view text)
{
    try {
        // The path gives the file name demo.pwproj that the expected messages quote.
        pw::parseProjectDocument(text, "/p/demo.pwproj");
    } catch (const pw::UserError& e) {
        return e.what();
    }
    return "accepted";
}

TEST(ProjectText, ValuesComeBackExactly)
{
    // Each value is one that would be ambiguous if written bare: quotes at the ends, '=', comment
    // signs, blanks at the ends, backslashes, line breaks, control bytes, or text that looks like
    // a section. All must survive a write and a read unchanged.
    const std::string values[] = {
        "",
        "Demo Tool",
        "演示工具 中文版",
        "say \"hi\"",
        "\"starts with a quote",
        "ends with a quote\"",
        "a = b",
        "; not a comment",
        "# not a comment",
        "x ; y # z",
        "  blanks at both ends  ",
        "\ttab at the start",
        "%TEMP%\\Demo Tool\\",
        "C:\\a\\\"b\\\\",
        "line one\nline two\r\n",
        std::string("nul\x01" "and bell\x07"),
        "[not a section]",
        "=",
    };
    for (const std::string& value : values) {
        // add returns the section, so the calls chain. Adding the same key twice checks that both
        // entries are kept, in order.
        const std::vector<pw::ProjectSection> written{pw::ProjectSection{"s", {}, 0}.add("k", value).add("k", value)};
        const std::vector<pw::ProjectSection> read = pw::parseProjectText(pw::projectText(written), "x");
        ASSERT_EQ(read.size(), 1u) << value;
        ASSERT_EQ(read[0].entries.size(), 2u) << value;
        EXPECT_EQ(read[0].entries[0].value, value);
        EXPECT_EQ(read[0].entries[1].value, value);
    }
}

TEST(ProjectText, SectionsAndListsKeepTheirOrderAndLines)
{
    const auto sections = pw::parseProjectText("\xef\xbb\xbf; comment\r\n[a]\r\nk = 1\r\n\r\n# another\n[b]\nk=2\n"
                                               "k =\n  k  =   three  \n[a]\nz = \"\"\n",
                                               "x");
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].name, "a");
    EXPECT_EQ(sections[0].line, 2);
    EXPECT_EQ(sections[1].name, "b");
    ASSERT_EQ(sections[1].entries.size(), 3u);
    EXPECT_EQ(sections[1].entries[0].value, "2");
    EXPECT_EQ(sections[1].entries[1].value, "");
    EXPECT_EQ(sections[1].entries[2].value, "three");
    EXPECT_EQ(sections[1].entries[2].line, 9);
    EXPECT_EQ(sections[2].name, "a");
    EXPECT_EQ(sections[2].entries[0].value, "");
}

TEST_F(ProjectTextInEnglish, MalformedLinesAreRefusedWithFileAndLine)
{
    // The cases cover header rules, quoting and escape rules, and malformed UTF-8, including an
    // overlong sequence and one cut short. The format must be a positive number no newer than 1,
    // and the kind section must follow the header directly.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"[packwright]\nformat = 1\n[inf\n", "demo.pwproj, line 3: a section name must end with ']'."},
        {"[packwright]\nformat = 1\n[ ]\n", "demo.pwproj, line 3: the section has no name."},
        {"[packwright]\nformat = 1\njust words\n", "demo.pwproj, line 3: expected \"key = value\""},
        {"[packwright]\n = 1\n", "demo.pwproj, line 2: the line has no key"},
        {"name = x\n[packwright]\n", "demo.pwproj, line 1, key \"name\": the key stands before the first [section]"},
        {"[packwright]\nformat = 1\n[inf]\nname = \"open\n", "demo.pwproj, line 4, key \"name\": the value starts"},
        {"[packwright]\nformat = 1\n[inf]\nname = \"a\"b\"\n", "line 4, key \"name\": a double quote inside"},
        {"[packwright]\nformat = 1\n[inf]\nname = \"a\\q\"\n", "line 4, key \"name\": unknown escape \\q"},
        {"[packwright]\nformat = 1\n[inf]\nname = \"a\\x4\"\n", "line 4, key \"name\": \\x in a quoted value"},
        {"[packwright]\nformat = 1\n[inf]\nname = \xc3\x28\n", "demo.pwproj, line 4: the line is not UTF-8 text."},
        {"[packwright]\nformat = 1\n[inf]\nname = \xc0\xaf\n", "line 4: the line is not UTF-8 text."}, // overlong
        {"[packwright]\nformat = 1\n[inf]\nname = \xe4\xb8\n", "line 4: the line is not UTF-8 text."}, // cut short
        {"", "demo.pwproj: a project file starts with the section [packwright]"},
        {"[inf]\nname = x\n", "demo.pwproj, line 1: a project file starts with the section [packwright]"},
        {"[packwright]\n[inf]\n", "demo.pwproj, line 1, key \"format\": the key is missing from [packwright]."},
        {"[packwright]\nformat = one\n", "line 2, key \"format\": \"one\" is no format number"},
        {"[packwright]\nformat = 0\n", "line 2, key \"format\": \"0\" is no format number"},
        {"[packwright]\nformat = 2\n[inf]\n", "line 2, key \"format\": format 2 is newer than this Packwright reads"},
        {"[packwright]\nformat = 1\nformat = 1\n", "line 3, key \"format\": the key is given twice in [packwright] "
                                                  "(first on line 2)."},
        {"[packwright]\nformat = 1\nkind = inf\n", "line 3, key \"kind\": unknown key in [packwright] (it knows: "
                                                  "format)."},
        {"[packwright]\nformat = 1\n", "demo.pwproj: the file holds no pack"},
        {"[packwright]\nformat = 1\n\n[msi]\n", "demo.pwproj, line 4: expected [inf] or [t13] after the header, not "
                                                "[msi]."},
    };
    // Messages are matched as substrings, so each case quotes only the part it checks. On a
    // mismatch, the input and the actual refusal are printed.
    for (const auto& c : cases)
        EXPECT_NE(refusal(c.text).find(c.message), std::string::npos) << c.text << "\n-> " << refusal(c.text);
}

TEST(ProjectText, TheKindIsTheFirstSectionAfterTheHeader)
{
    // The header is not kept among the document's sections, so [inf] and [inf.source] make two
    // sections.
    EXPECT_EQ(pw::parseProjectDocument("[packwright]\nformat = 1\n[t13]\n", "/p/a.pwproj").kind, pw::ProjectKind::T13);
    const pw::ProjectDocument inf = pw::parseProjectDocument("[packwright]\nformat = 1\n[inf]\n[inf.source]\n", "/p/a.pwproj");
    EXPECT_EQ(inf.kind, pw::ProjectKind::Inf);
    EXPECT_EQ(inf.sections.size(), 2u);
    // The document's folder is the parent of the path it was parsed with.
    EXPECT_EQ(inf.folder, fs::path("/p"));
}

TEST(ProjectPaths, RelativeUnderTheProjectFolderAbsoluteElsewhere)
{
    // A stored path is relative only when it lies under the folder once '..' and a trailing slash
    // are resolved. The folder itself is stored as ".", and an empty path stays empty.
    const fs::path folder = "/home/u/packs/demo";
    const struct {
        fs::path path;
        const char* stored;
    } cases[] = {
        {"/home/u/packs/demo/DemoTool", "DemoTool"},
        {"/home/u/packs/demo/src/演示/bin/", "src/演示/bin"},
        {"/home/u/packs/demo/a/../b", "b"},
        {"/home/u/packs/demo", "."},
        {"/home/u/packs/demo-2/x", "/home/u/packs/demo-2/x"}, // a common prefix is not a parent
        {"/home/u/packs/x.reg", "/home/u/packs/x.reg"},
        {"/opt/tool", "/opt/tool"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::string stored = pw::projectPathText(c.path, folder);
        EXPECT_EQ(stored, c.stored) << c.path;
        if (!c.path.empty()) {
            // Reading the stored text against the folder must give the same path as reading the
            // original text from "/". Both sides therefore have to come out in the same normal
            // form.
            EXPECT_EQ(pw::pathFromProjectText(stored, folder), pw::pathFromProjectText(c.path.string(), "/"));
        }
    }
    EXPECT_EQ(pw::pathFromProjectText("", folder), fs::path());
    // A relative stored path follows the project to wherever its folder now is.
    EXPECT_EQ(pw::pathFromProjectText("bin", "/moved/demo"), fs::path("/moved/demo/bin"));
}

TEST_F(ProjectTextInEnglish, WrittenAtomicallyOverAnOlderProjectOnly)
{
    pwtest::TempDir dir;
    const fs::path file = dir / "demo.pwproj";
    const std::vector<pw::ProjectSection> sections{pw::ProjectSection{"t13", {}, 0}.add("name", "演示")};
    pwtest::writeFile(file, "; an older one\n[packwright]\nformat = 1\nbroken line\n");
    // The older file begins like a project but contains a line that does not parse, and it is
    // still replaced.
    pw::writeProjectDocument(file, sections);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1); // no temporary left beside it
    const pw::ProjectDocument document = pw::readProjectDocument(file);
    EXPECT_EQ(document.kind, pw::ProjectKind::T13);
    EXPECT_EQ(document.sections[0].entries[0].value, "演示");
    // Reading a missing project is a UserError, not an empty document.
    EXPECT_THROW(pw::readProjectDocument(dir / "missing.pwproj"), pw::UserError);

    // a slip of the name: the user's own file stays
    pwtest::writeFile(dir / "app.reg", "REGEDIT4\r\n");
    try {
        // app.reg exists but is no project, so the write must refuse it and leave its bytes
        // unchanged.
        pw::writeProjectDocument(dir / "app.reg", sections);
        ADD_FAILURE() << "replaced a file that is no project";
    } catch (const pw::UserError& e) {
        EXPECT_NE(std::string(e.what()).find("app.reg exists and is no Packwright project"), std::string::npos);
    }
    EXPECT_EQ(pwtest::readFile(dir / "app.reg"), "REGEDIT4\r\n");
    fs::create_directories(dir / "folder.pwproj");
    // A folder with the project file's name is refused as well.
    EXPECT_THROW(pw::writeProjectDocument(dir / "folder.pwproj", sections), pw::UserError);
}

} // namespace
