/*
 * Keeps the current language name and file in one mutex-guarded static that every thread shares.
 * say looks a key up in that file at each call and falls back to the built-in text;
 * fillTextMarkers then puts the arguments in.
 */
#include "shell/UserText.h"

#include <mutex>

namespace pw {

namespace {

// Set from the interface thread, read by any thread that reports a failure.
struct CurrentTexts {
    std::mutex lock;
    std::string languageName;
    ProfileDocument file;
};

CurrentTexts& current()
{
    // The function-local static is built on first use, by whichever thread gets here first.
    static CurrentTexts texts;
    return texts;
}

// A language file holds one line per value; \n in it stands for a line break.
std::string withLineBreaks(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash not followed by n, including one at the very end, is copied as it is.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

} // namespace

std::string say(const TextKey& text)
{
    CurrentTexts& texts = current();
    std::lock_guard guard(texts.lock);
    // A key that is present but empty in the language file also gets the built-in text.
    if (auto value = texts.file.findWhole(text.section, text.key); value && !value->empty())
        return withLineBreaks(*value);
    return std::string(text.builtIn);
}

std::string say(const TextKey& text, std::initializer_list<std::string_view> arguments)
{
    return fillTextMarkers(say(text), arguments);
}

std::string fillTextMarkers(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only a single digit counts: "{1} -> {2}" with a and b gives "a -> b", while "{0}",
        // "{10}", or "{3}" with two arguments stay as written.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < arguments.size()) {
                // Inserted arguments are not scanned again, so a "{1}" inside an argument is left
                // alone.
                out += *(arguments.begin() + n);
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

void useLanguageTexts(std::string languageName, ProfileDocument file)
{
    CurrentTexts& texts = current();
    std::lock_guard guard(texts.lock);
    texts.languageName = std::move(languageName);
    texts.file = std::move(file);
}

void useBuiltInTexts()
{
    useLanguageTexts({}, {});
}

std::string currentTextLanguage()
{
    CurrentTexts& texts = current();
    std::lock_guard guard(texts.lock);
    return texts.languageName;
}

} // namespace pw
