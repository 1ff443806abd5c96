// The LZX match finders: what they offer the parse must be real matches, longest last,
// and a long match must be found even when its first four bytes are so common that the
// position dropped out of their bucket.
#include "cabinet/LzxMatchFinder.h"
#include "cabinet/LzxNearFarFinder.h"
#include "cabinet/LzxSearchThread.h"
#include "cabinet/LzxTables.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using pw::cab::lzx::FrameMatches;
using pw::cab::lzx::MatchCandidate;
using pw::cab::lzx::MatchFinder;
using pw::cab::lzx::NearFarFinder;

// The largest match offset passed to both finders: 2^21 - 4 = 2097148, one short of the window - 3
// distance that the encoder avoids for a 2^21 window.
constexpr std::uint32_t kMaxOffset = (1u << 21) - 4;

// Draws n bytes from the first `alphabet` lowercase letters. A small alphabet makes repeats dense:
// with 2, every byte is 'a' or 'b', so almost every position has many earlier matches.
std::vector<std::uint8_t> randomBytes(std::mt19937& rng, std::size_t n, int alphabet)
{
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>('a' + rng() % alphabet);
    return bytes;
}

// Position i's candidates as the parse reads them, in one list per position.
std::vector<std::vector<MatchCandidate>> findAll(const std::vector<std::uint8_t>& data)
{
    const auto n = static_cast<std::uint32_t>(data.size());
    // The whole input is searched as one frame whose window starts at 0, so every earlier byte is
    // history for each position.
    MatchFinder finder(34, pw::cab::lzx::kMaxMatch);
    finder.setWindow(data.data(), 0, n);
    FrameMatches found;
    finder.findFrame(0, n, kMaxOffset, found);
    NearFarFinder nearFar(34);
    // The near/far pass fills found.near and found.far for the same positions that the hash finder
    // filled.
    nearFar.findFrame(data.data(), 0, 0, n, kMaxOffset, found);
    // start holds n + 1 entries so that position pos's hash candidates are candidates[start[pos],
    // start[pos + 1]), with the last position also bounded.
    EXPECT_EQ(found.start.size(), n + 1);
    EXPECT_EQ(found.near.size(), n);
    EXPECT_EQ(found.far.size(), n);
    std::vector<std::vector<MatchCandidate>> at(n);
    for (std::uint32_t pos = 0; pos < n; ++pos) {
        // A zero length means there is no near or far candidate. The near one comes first and the
        // far one last, so the longest-last check below also requires near to be shorter, and far
        // longer, than every hash candidate.
        if (found.near[pos].length)
            at[pos].push_back(found.near[pos]);
        at[pos].insert(at[pos].end(), found.candidates.begin() + found.start[pos],
                       found.candidates.begin() + found.start[pos + 1]);
        if (found.far[pos].length)
            at[pos].push_back(found.far[pos]);
    }
    return at;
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
        // Each line is a random-length prefix (0 to 69 bytes) of one line, so lines share prefixes
        // of many lengths. The loop runs until the total reaches at least 30000 bytes.
        lines.insert(lines.end(), line.begin(), line.begin() + static_cast<std::ptrdiff_t>(rng() % line.size()));
        lines.push_back('\n');
    }
    cases.push_back({"repeated line prefixes", lines});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = findAll(c.data);
        const std::uint32_t n = static_cast<std::uint32_t>(c.data.size());
        for (std::uint32_t pos = 0; pos < n; ++pos) {
            std::uint32_t longest = 0;
            // For each candidate this checks several things: the lengths rise strictly (so no
            // repeated length); the length is at least 3 and stays inside the data; the offset is
            // 1 to pos. Then the bytes are compared one by one. For example, at pos 10 with offset
            // 4 and length 5, bytes 10..14 are compared with bytes 6..10, and the overlapping copy
            // is allowed.
            for (const auto [length, offset] : found[pos]) {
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

// Both the eight-byte and the twelve-byte tables: a phrase just under twelve bytes and
// a long one.
TEST(LzxMatchFinder, FindsALongMatchWhoseFirstFourBytesAreCommon)
{
    for (std::size_t phraseLength : {std::size_t(10), std::size_t(64)}) {
        SCOPED_TRACE(phraseLength);
        std::mt19937 rng(99);
        // The phrase is "ABCD" plus phraseLength - 4 random letters, so its total length is
        // phraseLength.
        std::vector<std::uint8_t> phrase = randomBytes(rng, phraseLength - 4, 26);
        phrase.insert(phrase.begin(), {'A', 'B', 'C', 'D'});
        std::vector<std::uint8_t> data = phrase;
        // far more than a bucket holds, each sharing only the four bytes
        for (int i = 0; i < 200; ++i) {
            // '#' is never a lowercase letter, so each of these 200 positions shares only "ABCD"
            // with the phrase. Each chunk is 5 + 59 = 64 bytes.
            data.insert(data.end(), {'A', 'B', 'C', 'D', '#'});
            const auto filler = randomBytes(rng, 59, 26);
            data.insert(data.end(), filler.begin(), filler.end());
        }
        // This is where the phrase returns. For phraseLength 10 it is 10 + 200 * 64 = 12810.
        const auto again = static_cast<std::uint32_t>(data.size());
        data.insert(data.end(), phrase.begin(), phrase.end());
        // The match stops at the phrase's end because '.' differs from the 'A' that follows the
        // first copy.
        data.insert(data.end(), 8, '.');

        const auto found = findAll(data);
        ASSERT_FALSE(found[again].empty()) << "no candidate at the phrase's return";
        EXPECT_EQ(found[again].back().length, phrase.size());
        // The only earlier copy starts at 0, so the offset equals the position.
        EXPECT_EQ(found[again].back().offset, again);
    }
}

// The encoder's two threads take turns at the near/far pass, handing it over whenever
// the parse thread is free: wherever it is cut, the candidates must be the same.
TEST(LzxNearFarFinder, GivesTheSameCandidatesWhereverItIsHandedOver)
{
    std::mt19937 rng(5);
    std::vector<std::uint8_t> data;
    const std::vector<std::uint8_t> words = randomBytes(rng, 400, 6);
    while (data.size() < 4 * 32768) {
        // at is at most 359, so at + 3 + (rng() % 37) stays inside the 400-byte vocabulary.
        const std::size_t at = rng() % (words.size() - 40);
        data.insert(data.end(), words.begin() + static_cast<std::ptrdiff_t>(at),
                    words.begin() + static_cast<std::ptrdiff_t>(at + 3 + rng() % 37));
        data.push_back(static_cast<std::uint8_t>(rng()));
    }
    const auto n = static_cast<std::uint32_t>(data.size());
    constexpr std::uint32_t kFrame = 32768;

    // Runs the frames in order with one finder pair. The window always starts at 0, so earlier
    // frames are history. `pass` is the only part that differs between runs.
    auto frames = [&](auto&& pass) {
        MatchFinder finder(34, pw::cab::lzx::kMaxMatch);
        NearFarFinder nearFar(34);
        std::vector<FrameMatches> all;
        for (std::uint32_t start = 0; start < n; start += kFrame) {
            const std::uint32_t end = std::min(n, start + kFrame);
            finder.setWindow(data.data(), 0, end);
            FrameMatches found;
            finder.findFrame(start, end, kMaxOffset, found);
            pass(nearFar, start, end, found);
            all.push_back(std::move(found));
        }
        return all;
    };
    const auto whole = frames([&](NearFarFinder& f, std::uint32_t start, std::uint32_t end, FrameMatches& found) {
        f.findFrame(data.data(), 0, start, end, kMaxOffset, found);
    });
    for (int delay : {0, 20, 200, 1000}) {
        SCOPED_TRACE(delay);
        const auto handed = frames([&](NearFarFinder& f, std::uint32_t start, std::uint32_t end, FrameMatches& found) {
            // One thread begins the frame and advances until `stop` is set after `delay`
            // microseconds. This thread then finishes it without a stop flag. A delay of 0 may
            // stop it before any work is done.
            f.begin(start, end, kMaxOffset, found);
            std::atomic<bool> stop{false};
            std::thread other([&] { f.advance(data.data(), 0, found, &stop); });
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            stop = true;
            other.join();
            // After the other thread stops, the finder must still be working on this frame.
            EXPECT_TRUE(f.begunFor(start));
            f.advance(data.data(), 0, found);
        });
        ASSERT_EQ(handed.size(), whole.size());
        for (std::size_t k = 0; k < whole.size(); ++k) {
            // The hash candidates come from identical findFrame calls in both runs, so only near
            // and far are compared.
            for (std::size_t i = 0; i < whole[k].near.size(); ++i) {
                ASSERT_EQ(handed[k].near[i].length, whole[k].near[i].length) << "frame " << k << " at " << i;
                ASSERT_EQ(handed[k].near[i].offset, whole[k].near[i].offset) << "frame " << k << " at " << i;
                ASSERT_EQ(handed[k].far[i].length, whole[k].far[i].length) << "frame " << k << " at " << i;
                ASSERT_EQ(handed[k].far[i].offset, whole[k].far[i].offset) << "frame " << k << " at " << i;
            }
        }
    }
}

TEST(LzxSearchThread, RunsTasksInTurnAndHandsBackWhatTheyThrow)
{
    pw::cab::lzx::SearchThread thread;
    std::string done;
    for (char c : std::string("abc")) {
        // wait() after each start means the tasks run one at a time, and the string records their
        // order.
        thread.start([&done, c] { done += c; });
        thread.wait();
    }
    EXPECT_EQ(done, "abc");
    thread.start([] { throw std::runtime_error("search failed"); });
    // The task's exception is rethrown from wait() on the calling thread.
    EXPECT_THROW(thread.wait(), std::runtime_error);
    // it still works after a failure
    thread.start([&done] { done += 'd'; });
    EXPECT_NO_THROW(thread.wait());
    EXPECT_EQ(done, "abcd");
}

} // namespace
