#include "shell/LanguageCaptions.h"

namespace pw {

std::vector<ControlCaption> resolveCaptions(std::span<const CaptionSource> list, const LanguageStrings& strings)
{
    std::vector<ControlCaption> captions;
    captions.reserve(list.size());
    for (const CaptionSource& source : list)
        captions.push_back({std::string(source.control), strings[source.key]});
    return captions;
}

std::string exitConfirmationText(const LanguageStrings& strings)
{
    return strings[LanguageKey::Exit] + "？";
}

std::string exitConfirmationCaption(const LanguageStrings& strings)
{
    return strings.windowTitle();
}

std::string overwriteQuestionText(const LanguageStrings& strings)
{
    return strings[LanguageKey::Create];
}

} // namespace pw
