/*
 * Decodes MSZIP blocks with one zlib inflate stream kept for the whole folder. Each decodeBlock
 * resets the stream, hands it the previous block's output as dictionary, checks the "CK"
 * signature, inflates into output_ and insists on exactly the declared size. The result is then
 * swapped into previous_, which both serves the next block as dictionary and backs the returned
 * span until the next call.
 */
#include "cabinet/MszipDecoder.h"

#include "cabinet/CabinetFormatError.h"

#include <stdexcept>
#include <string>

namespace pw::cab {

namespace {

constexpr std::size_t kMaxBlock = 32768;

} // namespace

MszipDecoder::MszipDecoder()
{
    // Negative window bits select a raw deflate stream, with no zlib header or checksum, and the
    // full 32 KiB window.
    if (inflateInit2(&stream_, -15) != Z_OK)
        throw std::runtime_error("zlib could not start an inflate stream");
    output_.reserve(kMaxBlock + 1);
    previous_.reserve(kMaxBlock);
}

MszipDecoder::~MszipDecoder()
{
    inflateEnd(&stream_);
}

std::span<const std::uint8_t> MszipDecoder::decodeBlock(std::span<const std::uint8_t> compressed, std::size_t size)
{
    if (size == 0 || size > kMaxBlock)
        throw CabinetFormatError("an MSZIP block of " + std::to_string(size) + " bytes");
    if (compressed.size() < 2 || compressed[0] != 'C' || compressed[1] != 'K')
        throw CabinetFormatError("an MSZIP block does not start with \"CK\"");
    if (inflateReset(&stream_) != Z_OK)
        throw std::runtime_error("zlib could not reset its inflate stream");
    // previous_ is empty only before the first block, which therefore has nothing to refer back
    // to.
    if (!previous_.empty()
        && inflateSetDictionary(&stream_, previous_.data(), static_cast<uInt>(previous_.size())) != Z_OK)
        throw std::runtime_error("zlib refused the previous block as dictionary");

    // one byte more than declared, so that too much output shows
    output_.resize(size + 1);
    stream_.next_in = const_cast<Bytef*>(compressed.data() + 2);
    stream_.avail_in = static_cast<uInt>(compressed.size() - 2);
    stream_.next_out = output_.data();
    stream_.avail_out = static_cast<uInt>(output_.size());
    // Z_FINISH with the whole input expects the block's deflate stream to end within this call.
    const int rc = inflate(&stream_, Z_FINISH);
    const std::size_t produced = output_.size() - stream_.avail_out;
    if (rc == Z_DATA_ERROR)
        throw CabinetFormatError(std::string("MSZIP data is corrupt: ") + (stream_.msg ? stream_.msg : "inflate error"));
    // Checked before the early end: with size 100 the buffer holds 101, so an overfull block fills
    // it, stops short of Z_STREAM_END and produced is 101.
    if (produced > size)
        throw CabinetFormatError("an MSZIP block holds more than its declared " + std::to_string(size) + " bytes");
    if (rc != Z_STREAM_END)
        throw CabinetFormatError("an MSZIP block ends early");
    if (produced != size)
        throw CabinetFormatError("an MSZIP block holds " + std::to_string(produced) + " bytes, not the declared "
                                 + std::to_string(size));
    // Input left after the final deflate block means the compressed data is longer than the stream
    // it holds.
    if (stream_.avail_in != 0)
        throw CabinetFormatError("an MSZIP block has " + std::to_string(stream_.avail_in) + " bytes after its end");
    output_.resize(size);
    // The swap hands the old dictionary's buffer to output_ for reuse, so no block allocates after
    // the reserves of the constructor.
    previous_.swap(output_);
    return {previous_.data(), previous_.size()};
}

} // namespace pw::cab
