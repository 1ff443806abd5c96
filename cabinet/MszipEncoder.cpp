#include "cabinet/MszipEncoder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pw::cab {

namespace {

// BFINAL=1, BTYPE=01 (fixed codes), then end-of-block (seven zero bits), LSB first.
constexpr std::uint8_t kEmptyFinalBlock[] = {0x03, 0x00};

// Bytes spread this evenly (an inner cabinet, a packed installer) do not shrink, and the
// match search costs nearly all the time on them: such a block is stored without one
// (a tenth of the time for the outer cabinet of a pack). Only a repeat within the block
// of otherwise random bytes is given up.
constexpr double kIncompressibleBitsPerByte = 7.9;
constexpr int kStoredLevel = 0;

bool looksIncompressible(const std::vector<std::uint8_t>& block)
{
    if (block.size() < 4096)
        return false;
    std::uint32_t counts[256] = {};
    for (std::uint8_t b : block)
        ++counts[b];
    const double n = static_cast<double>(block.size());
    double bits = 0;
    for (std::uint32_t c : counts)
        if (c)
            bits -= c * std::log2(c / n);
    return bits / n > kIncompressibleBitsPerByte;
}

} // namespace

MszipEncoder::MszipEncoder(int level) : level_(level), currentLevel_(level)
{
    // raw deflate (negative window bits), full 32 KiB window
    if (deflateInit2(&stream_, level, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib could not start a deflate stream");
    pending_.reserve(kCabinetBlockSize);
}

MszipEncoder::~MszipEncoder()
{
    deflateEnd(&stream_);
}

void MszipEncoder::feed(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const std::size_t n = std::min<std::size_t>(kCabinetBlockSize - pending_.size(), bytes.size());
        pending_.insert(pending_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        bytes = bytes.subspan(n);
        if (pending_.size() == kCabinetBlockSize)
            compressPending();
    }
}

void MszipEncoder::finish()
{
    if (!pending_.empty())
        compressPending();
}

void MszipEncoder::compressPending()
{
    CompressedBlock block;
    block.uncompressedSize = static_cast<std::uint32_t>(pending_.size());
    // stored blocks bound the worst case; leave room for flush markers
    block.data.resize(2 + deflateBound(&stream_, pending_.size()) + 16);
    block.data[0] = 'C';
    block.data[1] = 'K';
    stream_.next_in = pending_.data();
    stream_.avail_in = static_cast<uInt>(pending_.size());
    stream_.next_out = block.data.data() + 2;
    stream_.avail_out = static_cast<uInt>(block.data.size() - 2 - sizeof kEmptyFinalBlock);
    // the previous block ended with a sync flush, so the change of level starts here
    const int level = looksIncompressible(pending_) ? kStoredLevel : level_;
    if (level != currentLevel_) {
        if (deflateParams(&stream_, level, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("zlib could not change its compression level");
        currentLevel_ = level;
    }
    const int rc = deflate(&stream_, Z_SYNC_FLUSH);
    if (rc != Z_OK || stream_.avail_in != 0 || stream_.avail_out == 0)
        throw std::runtime_error("zlib failed to compress a block");
    std::size_t used = static_cast<std::size_t>(stream_.next_out - block.data.data());
    std::copy(std::begin(kEmptyFinalBlock), std::end(kEmptyFinalBlock), block.data.begin() + static_cast<std::ptrdiff_t>(used));
    used += sizeof kEmptyFinalBlock;
    block.data.resize(used);
    pending_.clear();
    ready_.push_back(std::move(block));
}

bool MszipEncoder::take(CompressedBlock& out)
{
    return takeOldest(ready_, out);
}

} // namespace pw::cab
