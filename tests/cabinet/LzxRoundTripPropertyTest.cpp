// LZX cabinets of random file sets must decode to their sources in every decoder.
//
// ctest runs a fixed set of seeds that covers every data kind at every window size.
// For long runs by hand (tests/cabinet/lzx-roundtrip-loop.sh) the same test keeps
// drawing new seeds until PW_ROUNDTRIP_MINUTES have passed, starting at
// PW_ROUNDTRIP_FIRST_SEED, and reports the case count.
#include "RoundTripCorpus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>

namespace {

using cabtest::SourceFile;

int failuresSoFar()
{
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

void roundTrip(const std::vector<SourceFile>& files, int windowBits, const std::string& method = "LZX")
{
    pwtest::TempDir dir;
    const auto result = cabtest::makeCabinet(dir.path(), files,
                                             {"CompressionType=" + method, "CompressionMemory=" + std::to_string(windowBits),
                                              "CabinetNameTemplate=out.cab", "DiskDirectoryTemplate="});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    cabtest::expectDecodesTo(dir / "out.cab", files);
}

// Returns whether the case decoded everywhere.
bool runCase(unsigned seed, const std::string& method = "LZX")
{
    const cabtest::RoundTripCase c = cabtest::makeRoundTripCase(seed);
    SCOPED_TRACE(method + ", seed " + std::to_string(seed) + ", " + c.describe());
    const int before = failuresSoFar();
    roundTrip(c.files, c.windowBits, method);
    return failuresSoFar() == before;
}

TEST(LzxRoundTripProperty, EveryKindAtEveryWindowSize)
{
    for (unsigned seed = 0; seed < 2 * 7 * cabtest::kDataKinds; ++seed)
        runCase(seed);
}

// Seeds the long runs found failing. 7888: random data ending in a stored block whose
// last cabinet block began at a 4 KiB boundary of the stream, which cabextract could
// not read (it fetched no bytes ahead and took the short last frame for a whole one).
TEST(LzxRoundTripProperty, SeedsOnceFoundFailing)
{
    runCase(7888);
}

// The other methods share the cabinet's framing: a few seeds of each kind keep it honest.
TEST(LzxRoundTripProperty, MszipAndStoredCabinetsOfTheSameSets)
{
    for (const char* method : {"MSZIP", "NONE"})
        for (unsigned seed = 0; seed < 7 * cabtest::kDataKinds; seed += 7)
            runCase(seed, method);
}

TEST(LzxRoundTripProperty, LongRunByHand)
{
    const char* minutes = std::getenv("PW_ROUNDTRIP_MINUTES");
    if (minutes == nullptr)
        GTEST_SKIP() << "set PW_ROUNDTRIP_MINUTES for a long run";
    const char* first = std::getenv("PW_ROUNDTRIP_FIRST_SEED");
    unsigned seed = first ? static_cast<unsigned>(std::strtoul(first, nullptr, 10)) : std::random_device{}();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::ratio<60>>(std::atof(minutes));
    unsigned cases = 0, failed = 0;
    for (; std::chrono::steady_clock::now() < end; ++seed, ++cases) {
        if (!runCase(seed)) {
            ++failed;
            std::cout << "FAILED seed " << seed << "\n" << std::flush;
        }
    }
    std::cout << "round trips: " << cases << " cases, " << failed << " failed\n";
}

// A match reaching exactly window - 3 back is valid LZX, but 7-Zip's decoder gets it
// wrong, so the encoder never reaches that far.
TEST(LzxRoundTripProperty, TheFarthestMatchesDecodeEverywhere)
{
    for (int windowBits : {15, 16, 17, 21}) {
        SCOPED_TRACE(windowBits);
        const std::uint32_t window = 1u << windowBits;
        const std::string block = cabtest::randomBytes(300, windowBits);
        for (std::uint32_t distance : {window - 5, window - 4, window - 3}) {
            SCOPED_TRACE(distance);
            const std::string data = block + cabtest::randomBytes(distance - block.size(), distance) + block;
            roundTrip({{"edge.bin", data}}, windowBits);
        }
    }
}

} // namespace
