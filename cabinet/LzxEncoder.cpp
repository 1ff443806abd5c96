#include "cabinet/LzxEncoder.h"

#include "cabinet/LzxE8Filter.h"
#include "cabinet/LzxTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace pw::cab {

namespace {

// A block's frames share one set of trees: more frames spread the cost of sending
// them, fewer let the codes follow the data. A frame joins the open block unless its
// symbols, coded apart, would save more than a set of trees costs.
constexpr std::size_t kMaxFramesPerBlock = 16;
constexpr double kTreeBits = 2000; // measured on binaries and C++ text

// Bits of an ideal code for the histogram.
double entropyBits(const std::vector<std::uint32_t>& histogram)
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
    for (const lzx::Item& it : items) {
        ++histogram[it.main];
        if (it.main >= lzx::kNumChars && (it.main & 7) == 7)
            ++histogram[histogram.size() - lzx::kLengthSymbols + it.lengthFooter];
    }
}

} // namespace

LzxEncoder::LzxEncoder(int windowBits, const lzx::ParserSettings& settings)
    : windowSize_(1u << windowBits), window_(2 * std::size_t(1u << windowBits)), parser_(windowBits, settings),
      writer_(windowBits), blockHistogram_(lzx::kNumChars + 8 * lzx::positionSlotCount(windowBits) + lzx::kLengthSymbols, 0)
{
    if (windowBits < 15 || windowBits > 21)
        throw std::invalid_argument("LZX window bits must be 15..21");
    input_.reserve(lzx::kFrameSize);
}

void LzxEncoder::feed(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const std::size_t n = std::min<std::size_t>(lzx::kFrameSize - input_.size(), bytes.size());
        input_.insert(input_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        bytes = bytes.subspan(n);
        if (input_.size() == lzx::kFrameSize)
            compressFrame();
    }
}

void LzxEncoder::finish()
{
    if (!input_.empty())
        compressFrame();
    writePendingBlock();
}

void LzxEncoder::compressFrame()
{
    const auto size = static_cast<std::uint32_t>(input_.size());
    lzx::translateCalls(input_.data(), size, dataEnd_, lzx::kE8TranslationSize);

    if (dataEnd_ - windowStart_ + size > window_.size()) {
        const std::uint32_t keep = std::min(windowSize_, dataEnd_ - windowStart_);
        std::memmove(window_.data(), window_.data() + (dataEnd_ - windowStart_ - keep), keep);
        windowStart_ = dataEnd_ - keep;
    }
    std::memcpy(window_.data() + (dataEnd_ - windowStart_), input_.data(), size);
    const std::uint32_t frameStart = dataEnd_;
    dataEnd_ += size;

    lzx::Frame frame;
    parser_.parseFrame(window_.data(), windowStart_, frameStart, dataEnd_, repeated_, frame.items);
    frame.repeatedAfter = repeated_;
    frame.bytes.swap(input_);
    input_.clear();
    input_.reserve(lzx::kFrameSize);
    std::vector<std::uint32_t> frameHistogram(blockHistogram_.size(), 0);
    countSymbols(frame.items, frameHistogram);
    if (!pendingFrames_.empty()) {
        std::vector<std::uint32_t> merged = blockHistogram_;
        for (std::size_t i = 0; i < merged.size(); ++i)
            merged[i] += frameHistogram[i];
        if (entropyBits(merged) > entropyBits(blockHistogram_) + entropyBits(frameHistogram) + kTreeBits)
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
    if (const auto* lengths = writer_.lastCodeLengths())
        parser_.setCosts(lzx::SymbolCosts::fromCodeLengths(lengths->first, lengths->second));
    pendingFrames_.clear();
}

bool LzxEncoder::take(CompressedBlock& out)
{
    return takeOldest(ready_, out);
}

} // namespace pw::cab
