/*
 * Cuts the input into blocks of kCabinetBlockSize bytes that carry the bytes unchanged: feed fills
 * pending_ and moves each full buffer into ready_, finish moves the shorter rest, and take hands
 * blocks out oldest first.
 */
#include "cabinet/StoredEncoder.h"

#include <algorithm>

namespace pw::cab {

void StoredEncoder::feed(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        // room is never zero here, since a full buffer is moved out in the same pass that filled
        // it.
        const std::size_t room = kCabinetBlockSize - pending_.size();
        const std::size_t n = std::min(room, bytes.size());
        pending_.insert(pending_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        bytes = bytes.subspan(n);
        if (pending_.size() == kCabinetBlockSize) {
            CompressedBlock block;
            block.uncompressedSize = kCabinetBlockSize;
            block.data.swap(pending_);
            ready_.push_back(std::move(block));
        }
    }
}

void StoredEncoder::finish()
{
    // An empty rest makes no block, so empty input yields no blocks at all.
    if (pending_.empty())
        return;
    CompressedBlock block;
    block.uncompressedSize = static_cast<std::uint32_t>(pending_.size());
    block.data.swap(pending_);
    ready_.push_back(std::move(block));
}

bool StoredEncoder::take(CompressedBlock& out)
{
    return takeOldest(ready_, out);
}

} // namespace pw::cab
