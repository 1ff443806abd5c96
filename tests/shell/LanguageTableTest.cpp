/*
 * Covers the language layer. LanguageStrings loads a profile document whole or one group at a
 * time, and composes window titles from the values it has read. The shipped files are checked for
 * CR LF lines, for each table key appearing once, and for a full plain-ASCII English translation.
 * LanguageState is exercised on a temporary lng folder with an index: it picks a language by
 * identifier or by name, builds each window's control captions, and falls back when no file is
 * found.
 */
#include "shell/CodePage.h"
#include "shell/LanguageCaptions.h"
#include "shell/LanguageFiles.h"
#include "shell/LanguageState.h"
#include "shell/LanguageTable.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using pw::LanguageKey;

// Folder of the shipped language files, set at build time.
const std::filesystem::path kShippedLng = PW_SHIPPED_LNG_DIR;

// Turns a caption list into a lookup by control name.
std::map<std::string, std::string> byControl(const std::vector<pw::ControlCaption>& captions)
{
    std::map<std::string, std::string> out;
    for (const auto& c : captions)
        out.emplace(c.control, c.text); // first wins, as the lists never repeat a control
    return out;
}

TEST(LanguageTable, ComposesTheTitlesFromTheValuesReadBeforeThem)
{
    pw::LanguageStrings strings;
    // The title is ztitle followed by "V3.0", and each editor title adds "--" and its own title: A
    // gives "AV3.0", and with B the result is "AV3.0--B".
    strings.loadAll(pw::ProfileDocument::fromText("[Main]\nztitle=A\ninf title=B\nt13 title=C\n"));
    EXPECT_EQ(strings.windowTitle(), "AV3.0");
    EXPECT_EQ(strings[LanguageKey::InfEditorTitle], "AV3.0--B");
    EXPECT_EQ(strings[LanguageKey::T13EditorTitle], "AV3.0--C");

    // The second document has no [Main], so ztitle becomes empty and the titles shrink to "V3.0"
    // and "V3.0--".
    strings.loadAll(pw::ProfileDocument::fromText("[Buttons]\nnext=N\n"));
    EXPECT_EQ(strings.windowTitle(), "V3.0");
    EXPECT_EQ(strings[LanguageKey::InfEditorTitle], "V3.0--");
    EXPECT_EQ(strings[LanguageKey::Next], "N");
}

TEST(LanguageTable, ReloadOverwritesEveryEntryAndMissingKeysBecomeEmpty)
{
    pw::LanguageStrings strings;
    strings.loadAll(pw::ProfileDocument::fromText("[Buttons]\nNext=Go\nexit=Quit\n[runinfo]\ncreate=Overwrite?\n"));
    EXPECT_EQ(strings[LanguageKey::Next], "Go");
    // A reload replaces every entry: Next is absent, exit is present but empty, and Create's
    // section is gone, so all three end up empty.
    strings.loadAll(pw::ProfileDocument::fromText("[Buttons]\nexit=\n"));
    EXPECT_EQ(strings[LanguageKey::Next], "");
    EXPECT_EQ(strings[LanguageKey::Exit], "");
    EXPECT_EQ(strings[LanguageKey::Create], "");
}

TEST(LanguageTable, GroupsReadOnlyTheirOwnEntries)
{
    const auto file = pw::ProfileDocument::fromText(
        "[Buttons]\nnext=1\n[Main]\nmode=2\n[addshortcut]\ndesktop=3\n[software]\ntitle=4\n[runinfo]\npath=5\n");
    pw::LanguageStrings strings;
    // Only the Main group is read, and it takes [addshortcut] along with [Main]; the other groups'
    // values 1, 4 and 5 stay empty.
    strings.loadGroup(pw::LanguageGroup::Main, file);
    EXPECT_EQ(strings[LanguageKey::Next], "");
    EXPECT_EQ(strings[LanguageKey::Mode], "2");
    EXPECT_EQ(strings[LanguageKey::Desktop], "3"); // [addshortcut] is read with the Main group
    EXPECT_EQ(strings[LanguageKey::Title], "");
    EXPECT_EQ(strings[LanguageKey::Path], "");
}

// Every key of the table is in a shipped language file, under its section, once: a
// misspelt key would show the built-in caption. (Keys beyond the table are the
// program's other texts; LanguageKeysTest checks those.)
void expectOnlyKnownKeysOnce(const std::filesystem::path& file)
{
    // The file is converted from the ANSI code page before it is parsed.
    const std::string text = pw::ansiToUtf8(pwtest::readFile(file), "the language file");
    std::string section;
    std::map<std::pair<std::string, std::string>, int> seen;
    size_t pos = 0;
    // Lines are split on LF by hand, so a line lacking the CR of CR LF is caught. ASSERT stops at
    // the first such line.
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ASSERT_TRUE(line.empty() || line.back() == '\r') << "not a CR LF line: " << line;
        if (!line.empty())
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        // The key is everything before the first '=', or the whole line when there is none.
        // Repeats are counted per exact section and key.
        const std::string key = line.substr(0, line.find('='));
        EXPECT_EQ(++seen[std::make_pair(section, key)], 1) << file.filename() << ": [" << section << "] " << key << " twice";
    }
    // Each table entry must have appeared with exactly its section and name as written.
    for (const auto& e : pw::kLanguageEntries)
        EXPECT_TRUE(seen.count({std::string(e.section), std::string(e.name)}))
            << file.filename() << " lacks [" << e.section << "] " << e.name;
}

TEST(ShippedLanguageFiles, HoldEveryTableKeyOnce)
{
    expectOnlyKnownKeysOnce(kShippedLng / "Chinese.lng");
    expectOnlyKnownKeysOnce(kShippedLng / "English.lng");
}

TEST(ShippedLanguageFiles, EnglishTranslatesEveryEntry)
{
    pw::LanguageStrings strings;
    strings.loadAll(pw::ProfileDocument::fromFile(kShippedLng / "English.lng"));
    // Every entry must be non-empty and every byte below 0x80.
    for (const auto& e : pw::kLanguageEntries) {
        const std::string& text = strings[e.key];
        EXPECT_FALSE(text.empty()) << e.name;
        for (unsigned char c : text)
            EXPECT_LT(c, 0x80) << e.name << " is not plain English: " << text;
    }
    EXPECT_EQ(strings.windowTitle(), "NLITE Packwright V3.0");
    EXPECT_EQ(strings[LanguageKey::InfEditorTitle], "NLITE Packwright V3.0--INF add-on pack generation");
}

TEST(ShippedLanguageFiles, IndexMapsChineseAndEnglishIdentifiers)
{
    // Identifiers match without regard to case ("0c04" and "0C04"). "0407" and the empty
    // identifier map to no name, and each name that is found must have a file.
    const struct {
        const char* id;
        const char* name;
    } rows[] = {
        {"0804", "Chinese"}, {"0404", "Chinese"}, {"0C04", "Chinese"}, {"0c04", "Chinese"}, {"1004", "Chinese"},
        {"0409", "English"}, {"0809", "English"}, {"0C09", "English"}, {"4009", "English"}, {"0407", ""},
        {"", ""},
    };
    for (const auto& r : rows) {
        const std::string name = pw::languageNameForId(kShippedLng, r.id);
        EXPECT_EQ(name, r.name) << r.id;
        if (!name.empty()) {
            EXPECT_TRUE(pw::findLanguageFile(kShippedLng, name).has_value()) << name;
        }
    }
}

class LanguageFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The index maps 0409 to lower-case "english" and 0407 to a name with no file. Chinese.lng
        // is written in the ANSI code page, while English.lng holds only exit.
        pwtest::writeFile(lng / "language.txt", "[language]\r\n0804=Chinese\r\n0409=english\r\n0407=Deutsch\r\n");
        pwtest::writeFile(lng / "Chinese.lng",
                          pw::utf8ToAnsi("[Buttons]\r\nexit=退出\r\nnext=下一步\r\n[Main]\r\nztitle=A\r\n"
                                         "inf title=B\r\nrun title=请稍等\r\n[runinfo]\r\ncreate=覆盖？\r\n",
                                         "fixture"));
        pwtest::writeFile(lng / "English.lng", "[Buttons]\r\nexit=Exit\r\n");
    }
    pwtest::TempDir dir;
    std::filesystem::path lng = dir / "lng";
};

TEST_F(LanguageFolder, StartupLoadsTheIndexedLanguage)
{
    const auto state = pw::LanguageState::atStartup(lng, "0804");
    EXPECT_EQ(state.languageName(), "Chinese");
    EXPECT_TRUE(state.languageLoaded());
    // The confirmation is the exit text followed by a full-width question mark, and its caption is
    // the window title.
    EXPECT_EQ(pw::exitConfirmationText(state.strings()), "退出？");
    EXPECT_EQ(pw::exitConfirmationCaption(state.strings()), "AV3.0");
    EXPECT_EQ(pw::overwriteQuestionText(state.strings()), "覆盖？");

    // Formman, the start window itself, gets the title, and Command1 gets the text of next.
    const auto start = byControl(state.startWindowCaptions());
    EXPECT_EQ(start.at("Command1"), "下一步");
    EXPECT_EQ(start.at("Formman"), "AV3.0");
    // The INF editor list starts with its window, Form1, which carries the composed editor title.
    const auto inf = state.infEditorCaptions();
    ASSERT_FALSE(inf.empty());
    EXPECT_EQ(inf.front().control, "Form1");
    EXPECT_EQ(inf.front().text, "AV3.0--B");
    EXPECT_EQ(byControl(state.busyWindowCaptions()).at("Label1"), "请稍等");
}

TEST_F(LanguageFolder, LanguageNamesFindFilesWithoutRegardToCase)
{
    const auto state = pw::LanguageState::atStartup(lng, "0409");
    // The name keeps the index's spelling, yet English.lng is still found.
    EXPECT_EQ(state.languageName(), "english");
    EXPECT_TRUE(state.languageLoaded());
    EXPECT_EQ(state.strings()[LanguageKey::Exit], "Exit");
    // the specified full-width mark follows Chinese words only
    EXPECT_EQ(pw::exitConfirmationText(state.strings()), "Exit?");
}

// The busy window keeps its built-in captions over the empty entries (shell/ui), and the
// two questions ask in their built-in words rather than showing a bare "？".
TEST_F(LanguageFolder, WithoutAFileNothingLoadsAndTheQuestionsKeepTheirBuiltInWords)
{
    // 0407 is indexed but has no file, 0411 is not indexed, and "" is empty. None of them loads,
    // and only the busy window keeps its two captions, both empty.
    for (const char* id : {"0407", "0411", ""}) {
        const auto state = pw::LanguageState::atStartup(lng, id);
        EXPECT_FALSE(state.languageLoaded()) << id;
        EXPECT_TRUE(state.startWindowCaptions().empty());
        EXPECT_TRUE(state.infEditorCaptions().empty());
        EXPECT_TRUE(state.t13EditorCaptions().empty());
        EXPECT_TRUE(state.shortcutEditorCaptions().empty());
        EXPECT_EQ(byControl(state.busyWindowCaptions()), (std::map<std::string, std::string>{{"Form2", ""}, {"Label1", ""}}));
        EXPECT_EQ(pw::exitConfirmationText(state.strings()), "退出？");
        EXPECT_EQ(pw::exitConfirmationCaption(state.strings()), "");
        EXPECT_EQ(pw::overwriteQuestionText(state.strings()), "所选文件已存在，是否继续？");
    }
}

TEST_F(LanguageFolder, PickingAMissingLanguageAppliesEmptyCaptions)
{
    // Picking a name with no file still counts as loaded and empties every entry, leaving Form4
    // with "V3.0--" and the other controls with "".
    auto state = pw::LanguageState::atStartup(lng, "0804");
    state.pick("Klingon");
    EXPECT_TRUE(state.languageLoaded());
    EXPECT_EQ(state.languageName(), "Klingon");
    for (const auto& c : state.t13EditorCaptions())
        EXPECT_EQ(c.text, c.control == "Form4" ? "V3.0--" : "") << c.control;
    EXPECT_EQ(byControl(state.startWindowCaptions()).at("Formman"), "V3.0");
}

TEST_F(LanguageFolder, PickingSwitchesEveryEntry)
{
    // Switching replaces every entry: Next, which Chinese sets, is empty because English lacks it.
    auto state = pw::LanguageState::atStartup(lng, "0804");
    state.pick("English");
    EXPECT_EQ(state.strings()[LanguageKey::Exit], "Exit");
    EXPECT_EQ(state.strings()[LanguageKey::Next], "");
    EXPECT_EQ(byControl(state.shortcutEditorCaptions()).at("Form3"), "");
}

TEST_F(LanguageFolder, NamesThatLeaveTheFolderFindNoFile)
{
    // outside.lng sits next to the lng folder. Names that climb out of it or are absolute must not
    // reach it, and the entries stay empty.
    pwtest::writeFile(dir / "outside.lng", "[Buttons]\r\nexit=Outside\r\n");
    for (const char* name : {"../outside", "..\\outside", "/etc/passwd", ".."}) {
        auto state = pw::LanguageState::atStartup(lng, "0804");
        state.pick(name);
        EXPECT_EQ(state.strings()[LanguageKey::Exit], "") << name;
        EXPECT_FALSE(pw::findLanguageFile(lng, name).has_value()) << name;
    }
}

TEST_F(LanguageFolder, ReadLanguageKeyReadsTheFileAsItIsNow)
{
    // readLanguageKey reads the file on disk at call time, with the section and key in any case,
    // while strings() keeps the values loaded at startup.
    const auto state = pw::LanguageState::atStartup(lng, "0409");
    pwtest::writeFile(lng / "English.lng", "[Buttons]\r\nexit=Leave\r\n");
    EXPECT_EQ(state.readLanguageKey("buttons", "EXIT"), "Leave");
    EXPECT_EQ(state.strings()[LanguageKey::Exit], "Exit");
}

TEST_F(LanguageFolder, ListsLanguageFilesByNameWithoutExtension)
{
    // ".lng" yields an empty name and ".LNG" matches without regard to case. notes.txt and the
    // folder named folder.lng are left out, and the expected list is in byte order.
    pwtest::writeFile(lng / ".lng", "");
    pwtest::writeFile(lng / "Upper.LNG", "");
    pwtest::writeFile(lng / "notes.txt", "");
    std::filesystem::create_directory(lng / "folder.lng");
    EXPECT_EQ(pw::listLanguageNames(lng), (std::vector<std::string>{"", "Chinese", "English", "Upper"}));
    EXPECT_TRUE(pw::listLanguageNames(dir / "missing").empty());
}

TEST(LanguageCaptions, ListsMatchTheirWindowsControls)
{
    // Every control appears once per window, and each window's caption comes first.
    const auto once = [](std::span<const pw::CaptionSource> list, std::string_view window) {
        std::map<std::string_view, int> count;
        for (const auto& c : list)
            EXPECT_EQ(++count[c.control], 1) << window << " " << c.control;
        EXPECT_EQ(list.front().control, window);
    };
    once(pw::kInfEditorCaptions, "Form1");
    once(pw::kT13EditorCaptions, "Form4");
    once(pw::kShortcutEditorCaptions, "Form3");
    once(pw::kBusyWindowCaptions, "Form2");
}

} // namespace
