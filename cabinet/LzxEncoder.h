#pragma once
// LZX for cabinets: a window of 2^15..2^21 bytes, input cut into 32,768-byte frames,
// each frame call-translated, searched for matches, parsed against the window, and
// written as part of a block of a few frames (one cabinet data block per frame).
//
// With two threads, the search of one frame runs beside the parse of the one before;
// the search never depends on the parse, so the bytes are the same with one thread. The
// second part of the search (LzxNearFarFinder) is shared: the search thread goes on with
// it once its own part is done, until the parse thread is free to finish it.
//
// Memory: the window twice over (history, the frame being parsed and the one being
// searched, and room to slide), the match finders' tables (12 + 16 MiB), two frames'
// candidates (at most 4 MiB each), and the open block's frames and symbols (at most 16
// frames): under 60 MiB at a 2 MiB window, whatever the input size.
#include "cabinet/BlockEncoder.h"
#include "cabinet/LzxBlockWriter.h"
#include "cabinet/LzxLargeTable.h"
#include "cabinet/LzxNearFarFinder.h"
#include "cabinet/LzxParser.h"
#include "cabinet/LzxSearchThread.h"

#include <atomic>
#include <deque>
#include <memory>

namespace pw::cab {

// Threads the LZX encoder uses: two when the machine has two cores or more, unless
// PACKWRIGHT_THREADS=1 asks for one.
int lzxThreads();

class LzxEncoder final : public BlockEncoder {
public:
    explicit LzxEncoder(int windowBits, int threads = 1, const lzx::ParserSettings& settings = {});

    void feed(std::span<const std::uint8_t> bytes) override;
    void finish() override;
    bool take(CompressedBlock& out) override;

private:
    // a frame in the window whose candidates are found
    struct Searched {
        std::vector<std::uint8_t> bytes; // after call translation
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        lzx::FrameMatches matches;
    };

    void takeFrame();
    void parseSearched();
    void writePendingBlock();

    std::uint32_t windowSize_;
    std::uint32_t maxOffset_;
    int threads_;
    lzx::LargeTable<std::uint8_t> window_;
    std::uint32_t windowStart_ = 0; // stream position of window_[0]
    std::uint32_t dataEnd_ = 0;     // stream position after the last frame taken in
    std::vector<std::uint8_t> input_;
    lzx::MatchFinder finder_;
    lzx::NearFarFinder nearFar_;
    lzx::Parser parser_;
    lzx::SymbolCosts initialCosts_; // before any frame is parsed
    bool parsedAny_ = false;
    Searched searched_;
    bool haveSearched_ = false;
    Searched next_;
    lzx::BlockWriter writer_;
    lzx::RepeatedOffsets repeated_{1, 1, 1};
    std::vector<lzx::Frame> pendingFrames_;
    std::vector<std::uint32_t> blockHistogram_; // main then length symbols of pendingFrames_
    std::vector<std::uint32_t> latestFrameHistogram_; // of the frame parsed last
    std::deque<CompressedBlock> ready_;
    // with two threads: the near/far pass of the frame before is done, so the search
    // thread may go on with it; and when to hand it back
    std::atomic<bool> nearFarFree_{false};
    std::atomic<bool> stopNearFar_{false};
    std::unique_ptr<lzx::SearchThread> searchThread_; // with two threads; last, so it stops first
};

} // namespace pw::cab
