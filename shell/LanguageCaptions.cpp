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

} // namespace

std::string exitConfirmationText(const LanguageStrings& strings)
{
    return entryOrBuiltIn(strings, LanguageKey::Exit, kExitWord) + "？";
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
