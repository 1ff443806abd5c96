#include "cabinet/LzxEncoder.h"

#include "cabinet/HuffmanCode.h"
#include "cabinet/LzxE8Filter.h"
#include "cabinet/LzxTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace pw::cab {

namespace {

// A block's frames share one set of trees: more frames spread the cost of sending
// them, fewer let the codes follow the data. A frame joins the open block unless its
// symbols, coded apart, would save more than a set of trees costs.
constexpr std::size_t kMaxFramesPerBlock = 16;
constexpr double kTreeBits = 2000; // measured on binaries and C++ text
// A histogram here counts main symbols, then length symbols, then the low three bits of
// offsets with three or more extra bits (aligned symbols).
std::span<const std::uint32_t> treeSymbols(const std::vector<std::uint32_t>& histogram)
{
    return std::span<const std::uint32_t>(histogram).first(histogram.size() - lzx::kAlignedSymbols);
}

// Bits of an ideal code for the main and length symbols.
double entropyBits(std::span<const std::uint32_t> histogram)
{
    double total = 0;
    for (auto n : histogram)
        total += n;
    double bits = 0;
    for (auto n : histogram)
        if (n)
            bits += n * std::log2(total / n);
    return bits;
}

void countSymbols(const std::vector<lzx::Item>& items, std::vector<std::uint32_t>& histogram)
{
    const std::size_t lengthStart = histogram.size() - lzx::kAlignedSymbols - lzx::kLengthSymbols;
    const std::size_t alignedStart = histogram.size() - lzx::kAlignedSymbols;
    for (const lzx::Item& it : items) {
        ++histogram[it.main];
        if (it.main >= lzx::kNumChars && (it.main & 7) == 7)
            ++histogram[lengthStart + it.lengthFooter];
        if (it.extraBitCount >= 3)
            ++histogram[alignedStart + (it.extraBits & 7)];
    }
}

// Prices from the codes a histogram would get; the aligned symbols' only where coding
// them would pay, as the block writer decides.
lzx::SymbolCosts costsOf(const std::vector<std::uint32_t>& histogram)
{
    const std::span<const std::uint32_t> all(histogram);
    const std::size_t mainSymbols = histogram.size() - lzx::kAlignedSymbols - lzx::kLengthSymbols;
    lzx::SymbolCosts costs =
        lzx::SymbolCosts::fromCodeLengths(huffmanLengths(all.first(mainSymbols), lzx::kMaxCodeLength),
                                          huffmanLengths(all.subspan(mainSymbols, lzx::kLengthSymbols), lzx::kMaxCodeLength));
    const auto aligned = all.last(lzx::kAlignedSymbols);
    const std::vector<std::uint8_t> alignedLengths = huffmanLengths(aligned, lzx::kMaxAlignedLength);
    std::int64_t saved = -3 * lzx::kAlignedSymbols; // the aligned tree
    for (int s = 0; s < lzx::kAlignedSymbols; ++s)
        saved += std::int64_t(aligned[s]) * (3 - alignedLengths[s]);
    if (saved > 0)
        for (int s = 0; s < lzx::kAlignedSymbols; ++s)
            costs.aligned[s] = alignedLengths[s] ? alignedLengths[s] : 7;
    return costs;
}

// Room for the window, the frame being parsed and the one being searched, and slack so
// that the window slides only now and then; a whole number of huge pages at 2 MiB.
std::size_t windowBufferSize(int windowBits)
{
    const std::size_t window = std::size_t(1) << windowBits;
    return std::max(2 * window, window + 2 * lzx::kFrameSize);
}

} // namespace

int lzxThreads()
{
    if (const char* asked = std::getenv("PACKWRIGHT_THREADS"); asked != nullptr && std::strcmp(asked, "1") == 0)
        return 1;
    return std::thread::hardware_concurrency() >= 2 ? 2 : 1;
}

LzxEncoder::LzxEncoder(int windowBits, int threads, const lzx::ParserSettings& settings)
    // LZX allows window - 3, but 7-Zip decodes a match that far wrongly
    : windowSize_(1u << windowBits), maxOffset_((1u << windowBits) - 4), threads_(threads),
      window_(windowBufferSize(windowBits)), finder_(settings.niceLength, settings.searchLength), nearFar_(settings.niceLength), parser_(settings),
      initialCosts_(lzx::SymbolCosts::initial(lzx::kNumChars + 8 * lzx::positionSlotCount(windowBits))), writer_(windowBits),
      blockHistogram_(lzx::kNumChars + 8 * lzx::positionSlotCount(windowBits) + lzx::kLengthSymbols + lzx::kAlignedSymbols, 0),
      latestFrameHistogram_(blockHistogram_.size(), 0)
{
    if (windowBits < 15 || windowBits > 21)
        throw std::invalid_argument("LZX window bits must be 15..21");
    input_.reserve(lzx::kFrameSize);
    if (threads_ > 1)
        searchThread_ = std::make_unique<lzx::SearchThread>();
}

void LzxEncoder::feed(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const std::size_t n = std::min<std::size_t>(lzx::kFrameSize - input_.size(), bytes.size());
        input_.insert(input_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        bytes = bytes.subspan(n);
        if (input_.size() == lzx::kFrameSize)
            takeFrame();
    }
}

void LzxEncoder::finish()
{
    if (!input_.empty())
        takeFrame();
    if (haveSearched_) {
        parseSearched();
        haveSearched_ = false;
    }
    writePendingBlock();
}

void LzxEncoder::takeFrame()
{
    const auto size = static_cast<std::uint32_t>(input_.size());
    lzx::translateCalls(input_.data(), size, dataEnd_, lzx::kE8TranslationSize);

    // the frame searched before is parsed after this one comes in: its history stays
    if (dataEnd_ - windowStart_ + size > window_.size()) {
        const std::uint32_t keep = std::min(windowSize_ + lzx::kFrameSize, dataEnd_ - windowStart_);
        std::memmove(window_.data(), window_.data() + (dataEnd_ - windowStart_ - keep), keep);
        windowStart_ = dataEnd_ - keep;
    }
    std::memcpy(window_.data() + (dataEnd_ - windowStart_), input_.data(), size);
    next_.start = dataEnd_;
    dataEnd_ += size;
    next_.end = dataEnd_;
    next_.bytes.swap(input_);
    input_.clear();
    input_.reserve(lzx::kFrameSize);

    auto search = [this] {
        finder_.setWindow(window_.data(), windowStart_, next_.end);
        finder_.findFrame(next_.start, next_.end, maxOffset_, next_.matches);
    };
    if (searchThread_ && haveSearched_) {
        nearFarFree_.store(false, std::memory_order_relaxed);
        stopNearFar_.store(false, std::memory_order_relaxed);
        searchThread_->start([this, search] {
            search();
            // the near/far tables are the parse thread's until it has finished the frame before
            while (!nearFarFree_.load(std::memory_order_acquire))
                std::this_thread::yield();
            if (stopNearFar_.load(std::memory_order_relaxed))
                return;
            nearFar_.begin(next_.start, next_.end, maxOffset_, next_.matches);
            nearFar_.advance(window_.data(), windowStart_, next_.matches, &stopNearFar_);
        });
        try {
            parseSearched();
        } catch (...) {
            // the search reads the window: it ends before anything is unwound
            stopNearFar_.store(true, std::memory_order_relaxed);
            nearFarFree_.store(true, std::memory_order_release);
            try {
                searchThread_->wait();
            } catch (...) {
            }
            throw;
        }
        stopNearFar_.store(true, std::memory_order_relaxed);
        searchThread_->wait();
    } else {
        if (haveSearched_)
            parseSearched();
        search();
    }
    std::swap(searched_, next_);
    haveSearched_ = true;
}

void LzxEncoder::parseSearched()
{
    lzx::Frame frame;
    // the frame is priced with the codes its block is expected to get: those of the
    // block's frames so far, the latest frame's counted twice (a frame's own symbols are
    // known only once it is parsed; a first parse to find them cost a third of the time
    // and saved under 0.1 %), and every symbol seen twice more, so that one not seen yet
    // is priced as rare rather than as impossible (0.1 % smaller)
    std::vector<std::uint32_t> own = blockHistogram_;
    for (std::size_t i = 0; i < own.size(); ++i)
        own[i] += latestFrameHistogram_[i] + 2;
    lzx::RepeatedOffsets repeated = repeated_;
    // what the search thread left of the frame's near/far pass
    if (!nearFar_.begunFor(searched_.start))
        nearFar_.begin(searched_.start, searched_.end, maxOffset_, searched_.matches);
    nearFar_.advance(window_.data(), windowStart_, searched_.matches);
    nearFarFree_.store(true, std::memory_order_release);
    parser_.parseFrame(window_.data(), windowStart_, searched_.start, searched_.end, searched_.matches,
                       parsedAny_ ? costsOf(own) : initialCosts_, repeated, frame.items);
    parsedAny_ = true;
    repeated_ = repeated;
    frame.bytes.swap(searched_.bytes);

    std::vector<std::uint32_t> frameHistogram(blockHistogram_.size(), 0);
    countSymbols(frame.items, frameHistogram);
    latestFrameHistogram_ = frameHistogram;
    if (!pendingFrames_.empty()) {
        std::vector<std::uint32_t> merged = blockHistogram_;
        for (std::size_t i = 0; i < merged.size(); ++i)
            merged[i] += frameHistogram[i];
        if (entropyBits(treeSymbols(merged)) >
            entropyBits(treeSymbols(blockHistogram_)) + entropyBits(treeSymbols(frameHistogram)) + kTreeBits)
            writePendingBlock();
    }
    for (std::size_t i = 0; i < frameHistogram.size(); ++i)
        blockHistogram_[i] += frameHistogram[i];
    pendingFrames_.push_back(std::move(frame));
    if (pendingFrames_.size() == kMaxFramesPerBlock)
        writePendingBlock();
}

void LzxEncoder::writePendingBlock()
{
    if (pendingFrames_.empty())
        return;
    writer_.write(pendingFrames_, ready_);
    std::fill(blockHistogram_.begin(), blockHistogram_.end(), 0);
    pendingFrames_.clear();
}

bool LzxEncoder::take(CompressedBlock& out)
{
    return takeOldest(ready_, out);
}

} // namespace pw::cab
