/*
 * Builds, by joining strings, the INF section, the section name and the uninstall lines for one
 * shortcut, and checks the fields that would break those lines. Name, description and arguments go
 * through infStringText, while target and start folder go in as written because they may hold
 * %dirid% text.
 */
#include "shortcuts/ShortcutTexts.h"

#include "shell/InfString.h"
#include "shell/PrintedText.h"
#include "shell/UserError.h"
#include "shortcuts/ShortcutMessages.h"

namespace pw {

namespace {

// For number 3 and group %16409% this gives: setup.ini, progman.groups,, "group3=""%16409%"""
std::string groupLine(const std::string& num, std::string_view group)
{
    return "setup.ini, progman.groups,, \"group" + num + "=\"\"" + std::string(group) + "\"\"\"";
}

} // namespace

std::string argumentsWithLeadingSpace(std::string_view arguments)
{
    // An argument that already starts with a space is kept as it is, so the space is never
    // doubled.
    if (!arguments.empty() && arguments.front() == ' ')
        return std::string(arguments);
    return " " + std::string(arguments);
}

ShortcutTexts buildShortcutTexts(int linkNumber, std::string_view linkGroup, const ShortcutFields& f)
{
    const std::string num = std::to_string(linkNumber);
    const std::string crlf(kCrLf);
    // target and start-in may name a folder by its %dirid%; the other fields are the user's words
    const std::string itemStart = "setup.ini, group" + num + ",,\"\"\"" + infStringText(f.name) + "\"\"";

    ShortcutTexts texts;
    texts.sectionText = "[AddLink" + num + "]" + crlf;
    texts.sectionText += groupLine(num, linkGroup) + crlf;
    // The target sits inside nested doubled quotes so that it is still quoted after the INF and
    // then setup.ini each undo one level. Its arguments follow the closing quote directly, with
    // their space, and the commas leave empty fields before the start folder.
    texts.sectionText += itemStart + ",\"\"\"\"\"\"" + f.target + "\"\"\"\"" + infStringText(argumentsWithLeadingSpace(f.arguments)) +
                         "\"\",,,,\"\"" + f.startIn + "\"\",\"\"" + infStringText(f.description) + "\"\"\"" + crlf;
    texts.sectionName = "addlink" + num;
    // The removal text repeats the group line and the item's opening up to the name, and ends
    // there with no line end.
    texts.removalLine = groupLine(num, linkGroup) + crlf + itemStart;
    return texts;
}

void checkShortcutField(std::string_view value, const TextKey& field)
{
    // A lone CR or a lone LF is enough to break the line.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        throw UserError(say(shortcuttext::kFieldLineBreak, {say(field)}));
    // Every double quote is refused, even one that is part of a pair.
    if (value.find('"') != std::string_view::npos)
        throw UserError(say(shortcuttext::kFieldQuote, {say(field)}));
}

void checkShortcutRequired(const ShortcutFields& fields)
{
    // An empty field and a field of only spaces both count as missing.
    if (fields.name.find_first_not_of(' ') == std::string::npos)
        throw UserError(say(shortcuttext::kNoName));
    if (fields.target.find_first_not_of(' ') == std::string::npos)
        throw UserError(say(shortcuttext::kNoTarget));
    const auto isLocal = [](const std::string& path) { return path.starts_with('/') || path.starts_with('~'); };
    if (isLocal(fields.target))
        throw UserError(say(shortcuttext::kLocalTarget, {fields.target}));
    if (isLocal(fields.startIn))
        throw UserError(say(shortcuttext::kLocalStartIn, {fields.startIn}));
}

} // namespace pw
