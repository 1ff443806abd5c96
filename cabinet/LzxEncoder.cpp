#include "cabinet/LzxEncoder.h"

#include "cabinet/LzxE8Filter.h"
#include "cabinet/LzxTables.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <cstdlib>

namespace pw::cab {

namespace {

// More frames per block share one set of trees; fewer let the codes follow the data.
constexpr std::size_t kFramesPerBlock = 8;

lzx::ParserSettings tuned(lzx::ParserSettings s)
{
    if (const char* v = std::getenv("PWT_CHAIN")) s.maxChain = std::atoi(v);
    if (const char* v = std::getenv("PWT_NICE")) s.niceLength = std::atoi(v);
    if (const char* v = std::getenv("PWT_LOOK")) s.lookahead = std::atoi(v);
    return s;
}

} // namespace

LzxEncoder::LzxEncoder(int windowBits, const lzx::ParserSettings& settings)
    : windowSize_(1u << windowBits), window_(2 * std::size_t(1u << windowBits)), parser_(windowBits, tuned(settings)),
      writer_(windowBits)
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
    frame.bytes.swap(input_);
    input_.clear();
    input_.reserve(lzx::kFrameSize);
    pendingFrames_.push_back(std::move(frame));
    if (pendingFrames_.size() == kFramesPerBlock)
        writePendingBlock();
}

void LzxEncoder::writePendingBlock()
{
    if (pendingFrames_.empty())
        return;
    writer_.write(pendingFrames_, repeated_, ready_);
    pendingFrames_.clear();
}

bool LzxEncoder::take(CompressedBlock& out)
{
    if (ready_.empty())
        return false;
    out = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

} // namespace pw::cab
