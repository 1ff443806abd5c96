/*
 * Checks how ShortcutList::add turns shortcut fields into an [AddLinkN] INF section and a removal
 * line, through buildShortcutTexts, byte for byte with CRLF endings. fieldsFromProgramFile
 * proposes the fields from a chosen path. The list hands out numbers from a counter that never
 * falls. It takes its link group from the chosen place, and from the folder text only at Add time.
 * Fields with quotes or line breaks are refused, leaving the list and counter as they were.
 */
#include "shortcuts/ProgramFileFields.h"
#include "shortcuts/ShortcutList.h"
#include "shortcuts/ShortcutTexts.h"

#include "shell/UserError.h"

#include <gtest/gtest.h>

namespace {

// A name and a target: all that Add requires.
const pw::ShortcutFields kMinimal{"a.exe", "", "", "", "A"};

// Fills the Get fields and puts the typed arguments between the start folder and the description,
// the order ShortcutFields takes.
pw::ShortcutFields fromGet(const std::string& path, const std::string& arguments)
{
    const pw::ProgramFileFields got = pw::fieldsFromProgramFile(path);
    return {got.target, got.startIn, arguments, got.description, got.name};
}

TEST(ShortcutTexts, WorkedExampleByteForByte)
{
    pw::ShortcutList list;
    list.choosePlace(pw::LinkPlace::StartMenu);
    const pw::ShortcutTexts& t = list.add(fromGet("D:\\Soft\\MyApp\\myapp.exe", "/min"), "MyApp").texts;

    EXPECT_EQ(t.sectionText,
              "[AddLink1]\r\n"
              "setup.ini, progman.groups,, \"group1=\"\"MyApp\"\"\"\r\n"
              "setup.ini, group1,,\"\"\"MyApp\"\",\"\"\"\"\"\"D:\\Soft\\MyApp\\myapp.exe\"\"\"\" /min\"\",,,,"
              "\"\"D:\\Soft\\MyApp\\\"\",\"\"myapp\"\"\"\r\n");
    // The section name is the header text in lower case, without brackets.
    EXPECT_EQ(t.sectionName, "addlink1");
    EXPECT_EQ(t.removalLine,
              "setup.ini, progman.groups,, \"group1=\"\"MyApp\"\"\"\r\n"
              "setup.ini, group1,,\"\"\"MyApp\"\"");
}

// Setup expands %key% in INF strings: the user's words keep a % only doubled, while the
// target and start folder may name a folder by its %dirid% on purpose.
TEST(ShortcutTexts, PercentSignsOfTheUsersWordsAreDoubled)
{
    pw::ShortcutList list;
    list.choosePlace(pw::LinkPlace::StartMenu);
    // The group "Tools 100%", the arguments, the description and the name all have their percent
    // signs doubled. The target and the start folder keep %16422% single.
    const pw::ShortcutTexts& t =
        list.add({"%16422%\\App\\app.exe", "%16422%\\App", "/p 100%", "50% off", "App %1"}, "Tools 100%").texts;
    EXPECT_EQ(t.sectionText,
              "[AddLink1]\r\n"
              "setup.ini, progman.groups,, \"group1=\"\"Tools 100%%\"\"\"\r\n"
              "setup.ini, group1,,\"\"\"App %%1\"\",\"\"\"\"\"\"%16422%\\App\\app.exe\"\"\"\" /p 100%%\"\",,,,"
              "\"\"%16422%\\App\"\",\"\"50%% off\"\"\"\r\n");
    // After switching to Desktop, the second shortcut's group is the place's own %16409%, written
    // undoubled. The empty folder argument is not used.
    list.choosePlace(pw::LinkPlace::Desktop);
    EXPECT_NE(list.add({"a.exe", "", "", "", "A"}, "").texts.sectionText.find("\"group2=\"\"%16409%\"\"\""), std::string::npos);
}

// Desktop and QuickLaunch give fixed groups, whatever folder text is passed. StartMenu takes
// "Tools\My App" exactly as typed.
TEST(ShortcutTexts, PlacesGiveTheirLinkGroups)
{
    const struct {
        pw::LinkPlace place;
        const char* groupLine;
    } rows[] = {
        {pw::LinkPlace::Desktop, "setup.ini, progman.groups,, \"group1=\"\"%16409%\"\"\"\r\n"},
        {pw::LinkPlace::QuickLaunch,
         "setup.ini, progman.groups,, \"group1=\"\"%16410%\\Microsoft\\Internet Explorer\\Quick Launch\"\"\"\r\n"},
        {pw::LinkPlace::StartMenu, "setup.ini, progman.groups,, \"group1=\"\"Tools\\My App\"\"\"\r\n"},
    };
    for (const auto& r : rows) {
        pw::ShortcutList list;
        list.choosePlace(r.place);
        const pw::ShortcutTexts& t = list.add(fromGet("D:\\Soft\\MyApp\\myapp.exe", ""), "Tools\\My App").texts;
        EXPECT_NE(t.sectionText.find(r.groupLine), std::string::npos) << t.sectionText;
        // The removal line's first line must equal the group line, including its CRLF.
        EXPECT_EQ(t.removalLine.substr(0, t.removalLine.find('\n') + 1), r.groupLine);
    }
}

// A space is put before the arguments only when they do not already start with one. Empty gives a
// lone space, "/s" and " /s" both give " /s", and "  /s" keeps both spaces.
TEST(ShortcutTexts, ArgumentsAlwaysStartWithOneSpace)
{
    const struct {
        const char* typed;
        const char* written;
    } rows[] = {{"", "\"\"\"\"T\"\"\"\" \"\",,,,"}, {"/s", "\"\"\"\"T\"\"\"\" /s\"\",,,,"},
                {" /s", "\"\"\"\"T\"\"\"\" /s\"\",,,,"}, {"  /s", "\"\"\"\"T\"\"\"\"  /s\"\",,,,"}};
    for (const auto& r : rows) {
        // buildShortcutTexts is called directly with the number 7 and the group G, without a list.
        const pw::ShortcutTexts t = pw::buildShortcutTexts(7, "G", {"T", "S", r.typed, "D", "N"});
        EXPECT_NE(t.sectionText.find(r.written), std::string::npos) << "typed [" << r.typed << "]: " << t.sectionText;
    }
}

// With the number 12 and all fields empty, every quoted value is still written, empty. The
// arguments value is the lone space.
TEST(ShortcutTexts, EmptyFieldsGiveEmptyValues)
{
    const pw::ShortcutTexts t = pw::buildShortcutTexts(12, "", {});
    EXPECT_EQ(t.sectionText, "[AddLink12]\r\n"
                             "setup.ini, progman.groups,, \"group12=\"\"\"\"\"\r\n"
                             "setup.ini, group12,,\"\"\"\"\",\"\"\"\"\"\"\"\"\"\" \"\",,,,\"\"\"\",\"\"\"\"\"\r\n");
    EXPECT_EQ(t.sectionName, "addlink12");
}

// The numbers go 1 and 2. Removing index 0 drops number 1, and the next Add gets 3, not 1.
// linkNumber reports 3, the last number handed out. Number 3's group is %16409% because a new list
// starts at Desktop.
TEST(ShortcutList, NumbersOnlyGrowSoDeletedNumbersAreNotReused)
{
    pw::ShortcutList list;
    list.add(kMinimal, "");
    list.add(kMinimal, "");
    list.removeAt(0);
    list.add(kMinimal, "");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.shortcuts()[0].texts.sectionName, "addlink2");
    EXPECT_EQ(list.shortcuts()[1].texts.sectionName, "addlink3");
    EXPECT_TRUE(list.shortcuts()[0].texts.sectionText.starts_with("[AddLink2]\r\n"));
    EXPECT_TRUE(list.shortcuts()[1].texts.removalLine.starts_with("setup.ini, progman.groups,, \"group3=\"\"%16409%"));
    EXPECT_EQ(list.linkNumber(), 3);
}

// Index 1 is past the end of a one-item list; it is ignored without throwing.
TEST(ShortcutList, DeleteOutsideTheListChangesNothing)
{
    pw::ShortcutList list;
    list.add(kMinimal, "");
    list.removeAt(1);
    EXPECT_EQ(list.size(), 1u);
}

// While the place is Desktop, the folder text "ignored" never becomes the group. Choosing
// StartMenu alone does not change linkGroup; the next Add reads the folder text.
TEST(ShortcutList, TheLinkGroupStaysUntilAnotherPlaceIsChosen)
{
    pw::ShortcutList list;
    EXPECT_EQ(list.place(), pw::LinkPlace::Desktop); // chosen when the editor first opens
    EXPECT_EQ(list.linkGroup(), "%16409%");
    list.add(kMinimal, "ignored");
    list.add(kMinimal, "ignored");
    EXPECT_EQ(list.linkGroup(), "%16409%");

    list.choosePlace(pw::LinkPlace::StartMenu);
    EXPECT_EQ(list.linkGroup(), "%16409%"); // taken from the folder field only at Add
    list.add(kMinimal, "");
    EXPECT_EQ(list.linkGroup(), ""); // an empty folder field is taken as it is
    EXPECT_NE(list.shortcuts().back().texts.sectionText.find("\"group3=\"\"\"\"\""), std::string::npos);
}

// Each row uses StartMenu, so the folder text is checked too. The quotes and line breaks are
// refused with a message that names the field. Neither the size nor the counter moves.
TEST(ShortcutList, FieldsThatWouldBreakTheInfAreRefusedAndChangeNothing)
{
    const struct {
        pw::ShortcutFields fields;
        const char* folder;
        const char* named;
    } rows[] = {
        {{"T", "S", "/config \"a b\"", "D", "N"}, "", "快捷方式的运行参数含有双引号"},
        {{"T", "S", "", "D", "My \"App\""}, "", "快捷方式的名称含有双引号"},
        {{"T\r\nX", "S", "", "D", "N"}, "", "快捷方式的目标含有换行"},
        {{"T", "S", "", "D\n", "N"}, "", "快捷方式的描述含有换行"},
        {{"T", "S", "", "D", "N"}, "Group\nX", "快捷方式的所在文件夹含有换行"},
    };
    for (const auto& r : rows) {
        pw::ShortcutList list;
        list.choosePlace(pw::LinkPlace::StartMenu);
        try {
            list.add(r.fields, r.folder);
            ADD_FAILURE() << "accepted a bad " << r.named;
        } catch (const pw::UserError& e) {
            EXPECT_NE(std::string(e.what()).find(r.named), std::string::npos) << e.what();
        }
        EXPECT_EQ(list.size(), 0u);
        EXPECT_EQ(list.linkNumber(), 0);
    }
}

TEST(ProgramFileFields, GetSuggestsFieldsFromTheChosenFile)
{
    const struct {
        const char* path;
        const char* startIn;
        const char* description;
        const char* name;
    } rows[] = {
        {"D:\\Soft\\MyApp\\myapp.exe", "D:\\Soft\\MyApp\\", "myapp", "MyApp"},
        {"/home/u/Tools/Editor/edit.exe", "/home/u/Tools/Editor/", "edit", "Editor"},
        {"/opt/软件/程序.exe", "/opt/软件/", "程序", "软件"},
        {"D:\\Soft\\README", "D:\\Soft\\", "README", "Soft"},   // no four-character extension
        {"D:\\Soft\\run.cmd1", "D:\\Soft\\", "run.cmd1", "Soft"},
        {"D:\\Soft\\.exe", "D:\\Soft\\", ".exe", "Soft"},
        {"D:\\setup.exe", "D:\\", "setup", "setup"},            // root: the description names it
        {"/setup.exe", "/", "setup", "setup"},
        {"setup.exe", "", "setup", "setup"},
    };
    for (const auto& r : rows) {
        const pw::ProgramFileFields f = pw::fieldsFromProgramFile(r.path);
        EXPECT_EQ(f.target, r.path);
        EXPECT_EQ(f.startIn, r.startIn) << r.path;
        EXPECT_EQ(f.description, r.description) << r.path;
        EXPECT_EQ(f.name, r.name) << r.path;
    }
}

} // namespace
