#include "shell/LanguageCaptions.h"

#include "shell/UserText.h"

namespace pw {

std::vector<ControlCaption> resolveCaptions(std::span<const CaptionSource> list, const LanguageStrings& strings)
{
    std::vector<ControlCaption> captions;
    captions.reserve(list.size());
    for (const CaptionSource& source : list)
        captions.push_back({std::string(source.control), strings[source.key]});
    return captions;
}

namespace {

// What the questions say while no language file gives their words: never a bare "？".
constexpr TextKey kExitWord{"Buttons", "exit", "退出"};
constexpr TextKey kCreateQuestion{"runinfo", "create", "所选文件已存在，是否继续？"};

std::string entryOrBuiltIn(const LanguageStrings& strings, LanguageKey key, const TextKey& builtIn)
{
    const std::string& entry = strings[key];
    return entry.empty() ? std::string(builtIn.builtIn) : entry;
}

// The specified full-width "？" after a Chinese (or other CJK) word, "?" after any other:
// an English user meets no full-width form.
bool endsInWideCharacter(const std::string& utf8)
{
    std::size_t start = utf8.size();
    while (start > 0 && (static_cast<unsigned char>(utf8[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0)
        return false;
    const auto lead = static_cast<unsigned char>(utf8[--start]);
    if (lead < 0xE0)
        return false; // ASCII and two-byte letters (Latin, Greek, Cyrillic)
    char32_t code = lead >= 0xF0 ? lead & 0x07 : lead & 0x0F;
    for (std::size_t i = start + 1; i < utf8.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    return code >= 0x2E80;
}

} // namespace

std::string exitConfirmationText(const LanguageStrings& strings)
{
    const std::string word = entryOrBuiltIn(strings, LanguageKey::Exit, kExitWord);
    return word + (endsInWideCharacter(word) ? "？" : "?");
}

std::string exitConfirmationCaption(const LanguageStrings& strings)
{
    return strings.windowTitle();
}

std::string overwriteQuestionText(const LanguageStrings& strings)
{
    return entryOrBuiltIn(strings, LanguageKey::Create, kCreateQuestion);
}

} // namespace pw
