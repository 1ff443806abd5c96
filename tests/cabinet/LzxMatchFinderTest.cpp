// The LZX match finder: what it offers the parse must be real matches, longest last, and
// a long match must be found even when its first four bytes are so common that the
// position dropped out of their bucket.
#include "cabinet/LzxMatchFinder.h"
#include "cabinet/LzxSearchThread.h"
#include "cabinet/LzxTables.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using pw::cab::lzx::FrameMatches;
using pw::cab::lzx::MatchFinder;

constexpr std::uint32_t kMaxOffset = (1u << 21) - 4;

std::vector<std::uint8_t> randomBytes(std::mt19937& rng, std::size_t n, int alphabet)
{
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>('a' + rng() % alphabet);
    return bytes;
}

FrameMatches findAll(const std::vector<std::uint8_t>& data)
{
    MatchFinder finder(34, pw::cab::lzx::kMaxMatch);
    finder.setWindow(data.data(), 0, static_cast<std::uint32_t>(data.size()));
    FrameMatches found;
    finder.findFrame(0, static_cast<std::uint32_t>(data.size()), kMaxOffset, found);
    return found;
}

TEST(LzxMatchFinder, EveryCandidateIsARealMatchLongestLast)
{
    std::mt19937 rng(1234);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
    };
    std::vector<Case> cases;
    cases.push_back({"two letters", randomBytes(rng, 30000, 2)});
    cases.push_back({"eight letters", randomBytes(rng, 30000, 8)});
    cases.push_back({"one byte run", std::vector<std::uint8_t>(30000, 'x')});
    std::vector<std::uint8_t> lines;
    const std::vector<std::uint8_t> line = randomBytes(rng, 70, 26);
    while (lines.size() < 30000) {
        lines.insert(lines.end(), line.begin(), line.begin() + static_cast<std::ptrdiff_t>(rng() % line.size()));
        lines.push_back('\n');
    }
    cases.push_back({"repeated line prefixes", lines});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameMatches found = findAll(c.data);
        const std::uint32_t n = static_cast<std::uint32_t>(c.data.size());
        ASSERT_EQ(found.start.size(), n + 1);
        for (std::uint32_t pos = 0; pos < n; ++pos) {
            std::uint32_t longest = 0;
            for (std::uint32_t k = found.start[pos]; k < found.start[pos + 1]; ++k) {
                const auto [length, offset] = found.candidates[k];
                ASSERT_GT(length, longest) << "at " << pos;
                ASSERT_GE(length, 3u) << "at " << pos;
                ASSERT_LE(pos + length, n) << "at " << pos;
                ASSERT_TRUE(offset >= 1 && offset <= pos) << "at " << pos;
                for (std::uint32_t i = 0; i < length; ++i)
                    ASSERT_EQ(c.data[pos + i], c.data[pos - offset + i]) << "at " << pos << ", byte " << i;
                longest = length;
            }
        }
    }
}

TEST(LzxMatchFinder, FindsALongMatchWhoseFirstFourBytesAreCommon)
{
    std::mt19937 rng(99);
    std::vector<std::uint8_t> phrase = randomBytes(rng, 60, 26);
    phrase.insert(phrase.begin(), {'A', 'B', 'C', 'D'});
    std::vector<std::uint8_t> data = phrase;
    // far more than a bucket holds, each sharing only the four bytes
    for (int i = 0; i < 200; ++i) {
        data.insert(data.end(), {'A', 'B', 'C', 'D', '#'});
        const auto filler = randomBytes(rng, 59, 26);
        data.insert(data.end(), filler.begin(), filler.end());
    }
    const auto again = static_cast<std::uint32_t>(data.size());
    data.insert(data.end(), phrase.begin(), phrase.end());
    data.insert(data.end(), 8, '.');

    const FrameMatches found = findAll(data);
    ASSERT_LT(found.start[again], found.start[again + 1]) << "no candidate at the phrase's return";
    const auto longest = found.candidates[found.start[again + 1] - 1];
    EXPECT_EQ(longest.length, phrase.size());
    EXPECT_EQ(longest.offset, again);
}

TEST(LzxSearchThread, RunsTasksInTurnAndHandsBackWhatTheyThrow)
{
    pw::cab::lzx::SearchThread thread;
    std::string done;
    for (char c : std::string("abc")) {
        thread.start([&done, c] { done += c; });
        thread.wait();
    }
    EXPECT_EQ(done, "abc");
    thread.start([] { throw std::runtime_error("search failed"); });
    EXPECT_THROW(thread.wait(), std::runtime_error);
    // it still works after a failure
    thread.start([&done] { done += 'd'; });
    EXPECT_NO_THROW(thread.wait());
    EXPECT_EQ(done, "abcd");
}

} // namespace
