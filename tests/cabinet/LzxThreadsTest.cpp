// The LZX encoder's second thread searches a frame while the one before is parsed; the
// bytes must be those of one thread, however the input arrives and whatever the window.
#include "RoundTripCorpus.h"
#include "cabinet/LzxEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

std::vector<std::vector<std::uint8_t>> encode(const std::string& data, int windowBits, int threads, std::size_t portion)
{
    pw::cab::LzxEncoder encoder(windowBits, threads);
    std::vector<std::vector<std::uint8_t>> blocks;
    pw::cab::CompressedBlock block;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    for (std::size_t at = 0; at < data.size(); at += portion) {
        encoder.feed({bytes + at, std::min(portion, data.size() - at)});
        while (encoder.take(block))
            blocks.push_back(block.data);
    }
    encoder.finish();
    while (encoder.take(block))
        blocks.push_back(block.data);
    return blocks;
}

void expectSameBytes(const std::string& data, int windowBits)
{
    const auto one = encode(data, windowBits, 1, 32768);
    // portions that end mid-frame and that hold several frames
    for (std::size_t portion : {std::size_t(7777), std::size_t(100000)}) {
        SCOPED_TRACE(portion);
        const auto two = encode(data, windowBits, 2, portion);
        ASSERT_EQ(one.size(), two.size());
        for (std::size_t i = 0; i < one.size(); ++i)
            ASSERT_EQ(one[i], two[i]) << "block " << i;
    }
}

TEST(LzxThreads, TwoThreadsGiveTheBytesOfOne)
{
    for (unsigned seed = 0; seed < 7 * cabtest::kDataKinds; seed += 3) {
        const cabtest::RoundTripCase c = cabtest::makeRoundTripCase(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + c.describe());
        std::string data;
        for (const auto& f : c.files)
            data += f.bytes;
        data.resize(std::min<std::size_t>(data.size(), 400000)); // enough frames to overlap
        expectSameBytes(data, c.windowBits);
    }
}

// The window slides many times over while a frame waits to be parsed.
TEST(LzxThreads, TwoThreadsGiveTheBytesOfOneAcrossSlides)
{
    std::string data;
    for (unsigned seed = 0; data.size() < 600000; ++seed)
        for (const auto& f : cabtest::makeRoundTripCase(seed).files)
            data += f.bytes;
    for (int windowBits : {15, 17}) {
        SCOPED_TRACE(windowBits);
        expectSameBytes(data, windowBits);
    }
}

TEST(LzxThreads, OneThreadWhenAsked)
{
    ::setenv("PACKWRIGHT_THREADS", "1", 1);
    EXPECT_EQ(pw::cab::lzxThreads(), 1);
    ::unsetenv("PACKWRIGHT_THREADS");
    EXPECT_EQ(pw::cab::lzxThreads(), std::thread::hardware_concurrency() >= 2 ? 2 : 1);
}

} // namespace
