/*
 * Tests the text table. say looks up a TextKey's section and key in the loaded language texts,
 * falls back to the key's built-in text, and fills {n} markers through fillTextMarkers. The loaded
 * texts are global, so the fixture restores the built-in texts after each test.
 */
#include "shell/UserText.h"

#include <gtest/gtest.h>

namespace {

// A key holds a section, a name and the built-in text used when no loaded text applies; here the
// built-in text has marker {1}.
constexpr pw::TextKey kGreeting{"greetings", "hello", "你好，{1}！"};

class UserText : public ::testing::Test {
protected:
    void TearDown() override { pw::useBuiltInTexts(); }
};

TEST_F(UserText, TheBuiltInTextStandsWithoutALanguageOrItsKey)
{
    pw::useBuiltInTexts();
    EXPECT_EQ(pw::say(kGreeting, {"Ann"}), "你好，Ann！");

    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"[greetings]\nhello=Hello, {1}!\n", "Hello, Ann!"},
        {"[Greetings]\nHELLO=Hi {1}\n", "Hi Ann"},          // names match without regard to case
        {"[greetings]\nbye=Bye\n", "你好，Ann！"},            // a missing key
        {"[greetings]\nhello=\n", "你好，Ann！"},             // never an empty label
        {"[other]\nhello=Hello\n", "你好，Ann！"},            // the key in another section
        {"[greetings]\nhello=Line one\\nline two {1}\n", "Line one\nline two Ann"},
    };
    // Each case loads its own file, replacing the texts of the case before. "\n" written in a file
    // becomes a real line break.
    for (const Case& c : cases) {
        pw::useLanguageTexts("Test", pw::ProfileDocument::fromText(c.file));
        EXPECT_EQ(pw::say(kGreeting, {"Ann"}), c.expected) << c.file;
    }
    EXPECT_EQ(pw::currentTextLanguage(), "Test");
}

TEST_F(UserText, MarkersTakeTheirArgumentsOnceAndLeaveTheRest)
{
    struct Case {
        const char* pattern;
        std::initializer_list<std::string_view> arguments;
        const char* expected;
    };
    // Markers count from 1. A marker with no matching argument, {0}, and a lone brace stay as
    // written. Argument text is inserted without being scanned again.
    const Case cases[] = {
        {"{2} before {1}", {"a", "b"}, "b before a"},
        {"{1} and {1}", {"x"}, "x and x"},
        {"{1} {3}", {"x"}, "x {3}"},                        // no third argument
        {"%16422%\\{1}", {"p"}, "%16422%\\p"},               // percent signs are text
        {"{1}", {"{2}"}, "{2}"},                             // an argument is not read again
        {"{0} {10} {", {"a", "b"}, "{0} {10} {"},   // not markers
    };
    for (const Case& c : cases)
        EXPECT_EQ(pw::fillTextMarkers(c.pattern, c.arguments), c.expected) << c.pattern;
}

} // namespace
