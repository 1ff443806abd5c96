/*
 * Two ByteSources that decode raw LZMA and LZMA2 into a Window. The window is sized from the
 * dictionary, capped at the output size and checked against DecodeLimits. LzmaSource runs one
 * LzmaDecoder up to its declared output size. Lzma2Source reads chunk headers in startChunk, then
 * either copies stored chunks or runs the shared decoder under the header's reset rules, and
 * endChunk checks each compressed chunk's packed size. Both hand out at most one window's worth
 * per read, copied from the bytes just decoded.
 */
#include "sfx/core/LzmaSources.h"

#include "sfx/core/DecodeError.h"

namespace pw::sfx {

namespace {

size_t windowSize(uint64_t dictionary, uint64_t outSize, const DecodeLimits& limits)
{
    // A dictionary larger than the whole output is never reached.
    const uint64_t size = dictionary < outSize ? dictionary : outSize;
    // Example: a 64 MiB dictionary for a 1000-byte output needs only a 1000-byte window, which
    // passes any limit of at least that.
    if (size > limits.maxDictionary)
        throw DecodeError("the dictionary of " + std::to_string(size) + " bytes is larger than this installer allows");
    return size_t(size);
}

} // namespace

LzmaSource::LzmaSource(std::unique_ptr<ByteSource> in, const std::vector<uint8_t>& props, uint64_t outSize,
                       const DecodeLimits& limits)
    : source_(std::move(in)), in_(*source_), rc_(in_), left_(outSize)
{
    if (props.size() != 5)
        throw DecodeError("LZMA needs 5 property bytes");
    // The first byte holds lc/lp/pb and the next four a little-endian dictionary size.
    decoder_ = std::make_unique<LzmaDecoder>(lzmaPropertiesFromByte(props[0]));
    const uint32_t dictionary = uint32_t(props[1]) | uint32_t(props[2]) << 8 | uint32_t(props[3]) << 16 |
                                uint32_t(props[4]) << 24;
    window_ = std::make_unique<Window>(windowSize(dictionary, outSize, limits));
}

size_t LzmaSource::read(uint8_t* out, size_t size)
{
    if (left_ == 0 || size == 0)
        return 0;
    // The range decoder starts on the first read, so constructing the source reads no input.
    if (!started_) {
        rc_.start();
        started_ = true;
    }
    // The step is capped at the window capacity so that copyLast still finds every byte just
    // decoded in the window.
    size_t step = window_->capacity() < size ? window_->capacity() : size;
    if (left_ < step)
        step = size_t(left_);
    const size_t got = decoder_->decode(rc_, *window_, step);
    // Getting no bytes before the declared size means the end marker came early.
    if (got == 0)
        throw DecodeError("the LZMA data ends before its declared size");
    window_->copyLast(out, got);
    left_ -= got;
    return got;
}

Lzma2Source::Lzma2Source(std::unique_ptr<ByteSource> in, const std::vector<uint8_t>& props, uint64_t outSize,
                         const DecodeLimits& limits)
    : source_(std::move(in)), in_(*source_), rc_(in_), decoder_(LzmaProperties{})
{
    if (props.size() != 1 || props[0] > 40)
        throw DecodeError("bad LZMA2 properties");
    // Example: 18 gives (2 | 0) << 20 = 2 MiB, 19 gives 3 << 20 = 3 MiB, and 40 means 4 GiB minus
    // one.
    const uint64_t dictionary =
        props[0] == 40 ? 0xFFFFFFFFull : uint64_t(2 | (props[0] & 1)) << (props[0] / 2 + 11);
    window_ = std::make_unique<Window>(windowSize(dictionary, outSize, limits));
}

void Lzma2Source::startChunk()
{
    const uint8_t control = in_.next();
    // Control 0 ends the stream; 1 is a stored chunk with a dictionary reset and 2 a stored chunk
    // without one.
    if (control == 0) {
        ended_ = true;
        return;
    }
    if (control == 1 || control == 2) {
        if (control == 2 && needDictionaryReset_)
            throw DecodeError("the LZMA2 data is corrupt (no dictionary reset at its start)");
        if (control == 1) {
            window_->reset();
            needDictionaryReset_ = false;
        }
        // The stored size is 16-bit big-endian minus one, so bytes 00 FF give 256.
        chunkLeft_ = ((uint32_t(in_.next()) << 8) | in_.next()) + 1;
        chunkStored_ = true;
        return;
    }
    if (control < 0x80)
        throw DecodeError("the LZMA2 data is corrupt (bad chunk type)");
    // For LZMA chunks, bits 5 and 6 select the reset: 0 none, 1 state, 2 state plus new
    // properties, 3 all of that plus the dictionary. The unpacked size uses 21 bits and the packed
    // size 16, both stored minus one.
    const unsigned reset = (control >> 5) & 3;
    chunkLeft_ = ((uint32_t(control & 0x1F) << 16) | (uint32_t(in_.next()) << 8) | in_.next()) + 1;
    chunkPacked_ = ((uint32_t(in_.next()) << 8) | in_.next()) + 1;
    if (reset == 3) {
        window_->reset();
        needDictionaryReset_ = false;
    } else if (needDictionaryReset_) {
        throw DecodeError("the LZMA2 data is corrupt (no dictionary reset at its start)");
    }
    if (reset >= 2) {
        const LzmaProperties p = lzmaPropertiesFromByte(in_.next());
        // LZMA2 caps lc + lp at 4, which also bounds the literal table size.
        if (p.lc + p.lp > 4)
            throw DecodeError("the LZMA2 data is corrupt (lc + lp above 4)");
        decoder_.setProperties(p);
        needProperties_ = false;
    } else if (needProperties_) {
        throw DecodeError("the LZMA2 data is corrupt (no properties before the first LZMA chunk)");
    }
    if (reset >= 1)
        decoder_.resetState();
    chunkStored_ = false;
    // Packed bytes are counted from after the header, so the bytes rc_.start reads next are part
    // of the chunk.
    chunkStart_ = in_.consumed();
    rc_.start();
}

void Lzma2Source::endChunk()
{
    if (chunkStored_)
        return;
    // A compressed chunk must end on a packet boundary and use exactly its packed size.
    if (decoder_.midMatch() || in_.consumed() - chunkStart_ != chunkPacked_)
        throw DecodeError("the LZMA2 data is corrupt (chunk sizes disagree)");
}

size_t Lzma2Source::read(uint8_t* out, size_t size)
{
    // Reads chunk headers until one has data or the end marker appears. A size of 0 returns before
    // any header is read.
    while (chunkLeft_ == 0) {
        if (ended_ || size == 0)
            return 0;
        startChunk();
    }
    size_t step = window_->capacity() < size ? window_->capacity() : size;
    if (chunkLeft_ < step)
        step = chunkLeft_;
    size_t got;
    if (chunkStored_) {
        got = in_.take(out, step);
        if (got != step)
            throw DecodeError("the LZMA2 data ends too early");
        // Stored bytes go into the window too, so later LZMA chunks can copy from them.
        for (size_t i = 0; i < got; ++i)
            window_->put(out[i]);
    } else {
        got = decoder_.decode(rc_, *window_, step);
        if (got == 0)
            throw DecodeError("the LZMA2 data is corrupt (end marker inside a chunk)");
        // Checked after every step, so overrunning the packed size is caught before the chunk
        // ends.
        if (in_.consumed() - chunkStart_ > chunkPacked_)
            throw DecodeError("the LZMA2 data is corrupt (chunk sizes disagree)");
        window_->copyLast(out, got);
    }
    chunkLeft_ -= uint32_t(got);
    if (chunkLeft_ == 0)
        endChunk();
    return got;
}

} // namespace pw::sfx
