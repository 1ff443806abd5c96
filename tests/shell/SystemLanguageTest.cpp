/*
 * Tests the mapping from POSIX locale names to four-digit hexadecimal language identifiers, and
 * the order in which LC_ALL, LC_MESSAGES and LANG are consulted.
 */
#include "shell/SystemLanguage.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemLanguage, LocaleGivesTheWindowsLanguageIdentifier)
{
    // The codeset and an @modifier are ignored, and letter case and '-' for '_' are accepted. A
    // language alone or with an unknown region falls back to a default region. C, POSIX, an empty
    // name and an unknown language give none.
    const struct {
        const char* locale;
        const char* id; // nullptr: none
    } rows[] = {
        {"zh_CN.UTF-8", "0804"}, {"zh_CN.GB18030", "0804"}, {"zh_TW.UTF-8", "0404"}, {"zh_HK", "0C04"},
        {"zh_SG", "1004"},       {"zh", "0804"},            {"en_US.UTF-8", "0409"}, {"en_GB.UTF-8", "0809"},
        {"en_AU", "0C09"},       {"en_IN", "4009"},         {"en", "0409"},          {"en_XX", "0409"},
        {"de_DE.UTF-8@euro", "0407"}, {"de_AT", "0C07"},    {"fr_CA", "0C0C"},       {"ja_JP.eucJP", "0411"},
        {"EN_us", "0409"},       {"pt-BR", "0416"},         {"C", nullptr},          {"C.UTF-8", nullptr},
        {"POSIX", nullptr},      {"", nullptr},             {"xx_YY", nullptr},      {".UTF-8", nullptr},
    };
    for (const auto& r : rows) {
        const auto id = pw::languageIdFromLocale(r.locale);
        if (r.id == nullptr)
            EXPECT_FALSE(id.has_value()) << r.locale << " gave " << id.value_or("");
        else
            EXPECT_EQ(id.value_or("none"), r.id) << r.locale;
    }
}

TEST(SystemLanguage, LcAllThenLcMessagesThenLang)
{
    EXPECT_EQ(pw::languageIdFromEnvironment("zh_TW", "en_US", "de_DE"), "0404");
    // An empty variable is skipped; the first non-empty one decides.
    EXPECT_EQ(pw::languageIdFromEnvironment("", "en_US", "de_DE"), "0409");
    EXPECT_EQ(pw::languageIdFromEnvironment("", "", "zh_CN.UTF-8"), "0804");
    // A C locale set in front decides: it does not fall through to LANG.
    EXPECT_FALSE(pw::languageIdFromEnvironment("C", "", "zh_CN.UTF-8").has_value());
    EXPECT_FALSE(pw::languageIdFromEnvironment("", "", "").has_value());
}

} // namespace
