/*
 * Turns a Windows filter string into Qt name filters. The string is split on '|' into label and
 * pattern pairs. Each label loses any trailing parenthesised part, and its patterns, split on ';',
 * come back joined by spaces in one closing parenthesis.
 */
#include "shell/ui/FileDialogFilter.h"

#include "shell/AsciiText.h"

namespace pw::ui {

namespace {

std::vector<std::string> splitOn(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // A trailing separator adds no empty last part, but empty parts between separators are kept.
    // Example: "a||b|" gives "a", "", "b".
    if (!current.empty())
        parts.push_back(current);
    return parts;
}

std::string trimmedOfBlanks(std::string_view text)
{
    return std::string(trimmed(text, " "));
}

std::string labelWithoutPatterns(std::string_view label)
{
    std::string text = trimmedOfBlanks(label);
    if (!text.empty() && text.back() == ')') {
        const auto open = text.rfind('(');
        // Example: "Text (*.txt)" becomes "Text". A label that does not end in ')' is kept whole.
        if (open != std::string::npos)
            text = trimmedOfBlanks(std::string_view(text).substr(0, open));
    }
    return text;
}

std::string qtPatterns(std::string_view windowsPatterns)
{
    std::string joined;
    for (const std::string& raw : splitOn(windowsPatterns, ';')) {
        const std::string pattern = trimmedOfBlanks(raw);
        if (pattern.empty())
            continue;
        if (!joined.empty())
            joined += ' ';
        joined += pattern == "*.*" ? "*" : pattern;
    }
    // An empty or blank pattern list matches every file.
    return joined.empty() ? "*" : joined;
}

} // namespace

std::vector<std::string> qtNameFilters(std::string_view windowsFilter)
{
    const std::vector<std::string> parts = splitOn(windowsFilter, '|');
    std::vector<std::string> filters;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        // Example: "Text (*.txt)|*.txt;*.log|" gives "Text (*.txt *.log)". A label with no pattern
        // part gets "(*)".
        const std::string patterns = i + 1 < parts.size() ? qtPatterns(parts[i + 1]) : "*";
        const std::string label = labelWithoutPatterns(parts[i]);
        filters.push_back((label.empty() ? std::string() : label + " ") + "(" + patterns + ")");
    }
    // An empty filter string still gives one filter, for every file.
    if (filters.empty())
        filters.push_back("(*)");
    return filters;
}

} // namespace pw::ui
