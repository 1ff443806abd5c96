/*
 * SevenZipProgressReader reads 7-Zip's standard output in chunks of any size and keeps unfinished
 * text in pending_ between calls to feed. A backspace ends a progress report, which endOfReport
 * parses and passes to onPercent_. A newline sends the collected text, including the break, to
 * onText_. finish passes on any leftover text that is not just spaces.
 */
#include "cmdhost/SevenZipProgress.h"

#include <cctype>

namespace pw::cmd {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool takeDigits(std::string_view& text, std::uint64_t& value)
{
    std::size_t n = 0;
    value = 0;
    // At most 18 digits are read, which keeps the value below the uint64 limit; any further digits
    // stay in text.
    while (n < text.size() && n < 18 && std::isdigit(static_cast<unsigned char>(text[n])))
        value = value * 10 + static_cast<std::uint64_t>(text[n++] - '0');
    text.remove_prefix(n);
    return n > 0;
}

} // namespace

SevenZipProgressReader::SevenZipProgressReader(OnPercent onPercent, OnText onText)
    : onPercent_(std::move(onPercent)), onText_(std::move(onText))
{
}

void SevenZipProgressReader::feed(std::string_view bytes)
{
    for (const char c : bytes) {
        // Of a run of backspaces, only the first finds text; the others parse an empty pending_
        // and report nothing.
        if (c == '\b') {
            endOfReport();
        } else if (c == '\n') {
            pending_ += c;
            onText_(pending_);
            pending_.clear();
        } else {
            pending_ += c;
        }
    }
}

void SevenZipProgressReader::finish()
{
    if (!trimmed(pending_).empty())
        onText_(pending_);
    pending_.clear();
}

// "P%", "P% N", "P% + FILE", "P% N + FILE" (the letter may be U or = as well); other
// reports ("0M Scan") say nothing worth passing on.
void SevenZipProgressReader::endOfReport()
{
    std::string_view text = trimmed(pending_);
    std::uint64_t percent = 0;
    // For "42% 3 + dir/file.bin": percent 42, then "3" is skipped as the count, then "+
    // dir/file.bin" has a space at index 1, so the file is "dir/file.bin"; "42%" alone gives an
    // empty file, and a value above 100 is ignored.
    if (takeDigits(text, percent) && !text.empty() && text.front() == '%' && percent <= 100) {
        text = trimmed(text.substr(1));
        std::uint64_t count = 0;
        if (takeDigits(text, count))
            text = trimmed(text);
        std::string_view file;
        if (text.size() >= 2 && text[1] == ' ')
            file = trimmed(text.substr(2));
        onPercent_(percent, file);
    }
    pending_.clear();
}

} // namespace pw::cmd
