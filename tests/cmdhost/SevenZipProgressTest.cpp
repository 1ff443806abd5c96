// 7-Zip's -bsp1 progress, as it really comes (reports rubbed out with backspaces), cut
// into pieces anywhere: the percentages and files come out, 7-Zip's own lines pass.
#include "cmdhost/SevenZipProgress.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Heard {
    std::vector<std::pair<std::uint64_t, std::string>> percents;
    std::string text;
};

// Hands the output to a SevenZipProgressReader in slices of `piece` bytes, collecting each
// percentage with its file and all passed-through text. finish() runs after the last slice, so
// text still held without a newline, like "last words", reaches the text callback.
Heard readInPieces(const std::string& output, std::size_t piece)
{
    Heard heard;
    pw::cmd::SevenZipProgressReader reader(
        [&](std::uint64_t percent, std::string_view file) { heard.percents.emplace_back(percent, std::string(file)); },
        [&](std::string_view text) { heard.text += text; });
    for (std::size_t at = 0; at < output.size(); at += piece)
        reader.feed(std::string_view(output).substr(at, piece));
    reader.finish();
    return heard;
}

// Copies a terminal redraw: the report, then as many backspaces, as many spaces, and the
// backspaces again. For example "  0%" becomes those 4 characters followed by 12 more.
std::string rubbedOut(const std::string& report)
{
    return report + std::string(report.size(), '\b') + std::string(report.size(), ' ') +
           std::string(report.size(), '\b');
}

TEST(SevenZipProgress, PercentsAndFilesInAnyPieces)
{
    const std::string output = "\n7-Zip (z) 26.02 (x64)\n\n" + rubbedOut("  0M Scan") + rubbedOut("  0%") +
                               rubbedOut("  0% + sz/a.bin") + rubbedOut(" 42% 3 + dir/b c.bin") +
                               rubbedOut(" 97% 12 U 软件/x.dll") + "Everything is Ok\n";
    // "  0M Scan" yields nothing. The bare "  0%" yields 0 with an empty file. The count and the +
    // or U mark before a name are dropped, while spaces and multi-byte UTF-8 in names are kept.
    const std::vector<std::pair<std::uint64_t, std::string>> expected = {
        {0, ""}, {0, "sz/a.bin"}, {42, "dir/b c.bin"}, {97, "软件/x.dll"}};
    for (std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(7), output.size()}) {
        SCOPED_TRACE(piece);
        const Heard heard = readInPieces(output, piece);
        EXPECT_EQ(heard.percents, expected);
        EXPECT_EQ(heard.text, "\n7-Zip (z) 26.02 (x64)\n\nEverything is Ok\n");
    }
}

TEST(SevenZipProgress, WhatOnlyLooksLikeAReportIsNone)
{
    // Rejected candidates: over 100, no digits, no percent sign, no space before the mark, and a
    // number too big for 64 bits. "50% done" is not rubbed out, so it passes as text.
    const Heard heard = readInPieces(rubbedOut("101%") + rubbedOut("%") + rubbedOut("12 + x") +
                                         rubbedOut("99999999999999999999% + x") + "50% done\nlast words",
                                     5);
    EXPECT_TRUE(heard.percents.empty());
    EXPECT_EQ(heard.text, "50% done\nlast words");
}

} // namespace
