/*
 * Turns a POSIX locale name into a Windows language identifier. The modifier and codeset are cut
 * off, and the rest is split into language and territory at '_' or '-'. Both parts are case-folded
 * and looked up in a fixed table: an exact language and territory row wins, else the language's
 * first row. The environment is read in the order LC_ALL, LC_MESSAGES, LANG, and the first
 * non-empty variable decides alone.
 */
#include "shell/SystemLanguage.h"

#include "shell/AsciiText.h"

#include <cstdlib>

namespace pw {

namespace {

// One table row: language and territory as they read after case folding, and the identifier as
// text.
struct LocaleId {
    std::string_view language;
    std::string_view territory; // empty: the language's main identifier
    std::string_view id;
};

// Windows language identifiers. The first row of each language is its main one.
constexpr LocaleId kLocaleIds[] = {
    {"zh", "CN", "0804"}, {"zh", "TW", "0404"}, {"zh", "HK", "0C04"}, {"zh", "SG", "1004"}, {"zh", "MO", "1404"},
    {"en", "US", "0409"}, {"en", "GB", "0809"}, {"en", "AU", "0C09"}, {"en", "CA", "1009"}, {"en", "NZ", "1409"},
    {"en", "IE", "1809"}, {"en", "ZA", "1C09"}, {"en", "JM", "2009"}, {"en", "BZ", "2809"}, {"en", "TT", "2C09"},
    {"en", "ZW", "3009"}, {"en", "PH", "3409"}, {"en", "IN", "4009"}, {"en", "MY", "4409"}, {"en", "SG", "4809"},
    {"de", "DE", "0407"}, {"de", "CH", "0807"}, {"de", "AT", "0C07"}, {"de", "LU", "1007"}, {"de", "LI", "1407"},
    {"fr", "FR", "040C"}, {"fr", "BE", "080C"}, {"fr", "CA", "0C0C"}, {"fr", "CH", "100C"}, {"fr", "LU", "140C"},
    {"fr", "MC", "180C"}, {"es", "ES", "0C0A"}, {"es", "MX", "080A"}, {"es", "GT", "100A"}, {"es", "CR", "140A"},
    {"es", "PA", "180A"}, {"es", "DO", "1C0A"}, {"es", "VE", "200A"}, {"es", "CO", "240A"}, {"es", "PE", "280A"},
    {"es", "AR", "2C0A"}, {"es", "EC", "300A"}, {"es", "CL", "340A"}, {"es", "UY", "380A"}, {"es", "PY", "3C0A"},
    {"es", "BO", "400A"}, {"es", "SV", "440A"}, {"es", "HN", "480A"}, {"es", "NI", "4C0A"}, {"es", "PR", "500A"},
    {"es", "US", "540A"}, {"it", "IT", "0410"}, {"it", "CH", "0810"}, {"pt", "BR", "0416"}, {"pt", "PT", "0816"},
    {"nl", "NL", "0413"}, {"nl", "BE", "0813"}, {"sv", "SE", "041D"}, {"sv", "FI", "081D"}, {"ar", "SA", "0401"},
    {"ar", "EG", "0C01"}, {"ja", "JP", "0411"}, {"ko", "KR", "0412"}, {"ru", "RU", "0419"}, {"pl", "PL", "0415"},
    {"uk", "UA", "0422"}, {"cs", "CZ", "0405"}, {"da", "DK", "0406"}, {"el", "GR", "0408"}, {"fi", "FI", "040B"},
    {"he", "IL", "040D"}, {"hu", "HU", "040E"}, {"is", "IS", "040F"}, {"nb", "NO", "0414"}, {"no", "NO", "0414"},
    {"nn", "NO", "0814"}, {"ro", "RO", "0418"}, {"hr", "HR", "041A"}, {"sk", "SK", "041B"}, {"sq", "AL", "041C"},
    {"th", "TH", "041E"}, {"tr", "TR", "041F"}, {"id", "ID", "0421"}, {"be", "BY", "0423"}, {"sl", "SI", "0424"},
    {"et", "EE", "0425"}, {"lv", "LV", "0426"}, {"lt", "LT", "0427"}, {"fa", "IR", "0429"}, {"vi", "VN", "042A"},
    {"bg", "BG", "0402"}, {"ca", "ES", "0403"}, {"eu", "ES", "042D"}, {"mk", "MK", "042F"}, {"af", "ZA", "0436"},
    {"ka", "GE", "0437"}, {"hi", "IN", "0439"}, {"ms", "MY", "043E"}, {"kk", "KZ", "043F"}, {"gl", "ES", "0456"},
};

} // namespace

std::optional<std::string> languageIdFromLocale(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find('@'));
    // '@' is cut first, then '.'; when there is neither, find gives npos and the whole text stays,
    // so "de_DE.UTF-8@euro" becomes "de_DE".
    locale = locale.substr(0, locale.find('.'));
    // '-' is accepted as well, so "pt-BR" works like "pt_BR".
    const size_t separator = locale.find_first_of("_-");
    const std::string language = asciiLower(locale.substr(0, separator));
    const std::string territory =
        separator == std::string_view::npos ? std::string() : asciiUpper(locale.substr(separator + 1));
    // An empty language, as in "" or "_US", gives nothing; "C" and "POSIX" give nothing too,
    // having no row.
    if (language.empty())
        return std::nullopt;

    // "en_XX" has no exact row, so the first en row, 0409, answers; "zh_tw" folds to zh and TW and
    // finds 0404.
    const LocaleId* main = nullptr;
    for (const LocaleId& row : kLocaleIds) {
        if (row.language != language)
            continue;
        if (row.territory == territory)
            return std::string(row.id);
        // Rows are searched in table order, so a language's first row is its fallback.
        if (main == nullptr)
            main = &row;
    }
    if (main == nullptr)
        return std::nullopt;
    return std::string(main->id);
}

std::optional<std::string> languageIdFromEnvironment(std::string_view lcAll, std::string_view lcMessages,
                                                     std::string_view lang)
{
    // Only the first non-empty variable counts: LC_ALL=C hides a usable LANG and gives nothing.
    for (std::string_view value : {lcAll, lcMessages, lang})
        if (!value.empty())
            return languageIdFromLocale(value);
    return std::nullopt;
}

std::optional<std::string> systemLanguageId()
{
    const auto env = [](const char* name) -> std::string_view {
        // Unset variables become empty views, which the order in languageIdFromEnvironment skips.
        const char* value = std::getenv(name);
        return value == nullptr ? std::string_view() : std::string_view(value);
    };
    return languageIdFromEnvironment(env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
}

} // namespace pw
