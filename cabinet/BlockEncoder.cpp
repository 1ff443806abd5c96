/*
 * Maps a Compression value to a new block encoder and to the typeCompress code written for it in a
 * cabinet folder entry.
 */
#include "cabinet/BlockEncoder.h"

#include "cabinet/LzxEncoder.h"
#include "cabinet/MszipEncoder.h"
#include "cabinet/StoredEncoder.h"

namespace pw::cab {

std::unique_ptr<BlockEncoder> makeBlockEncoder(Compression type, int windowBits)
{
    switch (type) {
    case Compression::None:
        return std::make_unique<StoredEncoder>();
    case Compression::Mszip:
        return std::make_unique<MszipEncoder>();
    case Compression::Lzx:
        // LZX is the only encoder given the window size, together with the thread count from
        // lzxThreads.
        return std::make_unique<LzxEncoder>(windowBits, lzxThreads());
    }
    return nullptr;
}

std::uint16_t compressionTypeCode(Compression type, int windowBits)
{
    switch (type) {
    case Compression::None:
        return 0;
    case Compression::Mszip:
        return 1;
    case Compression::Lzx:
        // LZX keeps the window bits in the high byte: windowBits 21 gives 3 | 21 << 8 = 0x1503.
        return static_cast<std::uint16_t>(3 | windowBits << 8);
    }
    return 0;
}

} // namespace pw::cab
