#pragma once
// Decodes one folder of MSZIP data block by block through zlib's inflate: each block is
// "CK" and a raw deflate stream that may refer back into the previous block's output.
#include <cstdint>
#include <span>
#include <vector>

#include <zlib.h>

namespace pw::cab {

class MszipDecoder {
public:
    MszipDecoder();
    ~MszipDecoder();
    MszipDecoder(const MszipDecoder&) = delete;
    MszipDecoder& operator=(const MszipDecoder&) = delete;

    // The result stays valid until the next call. Throws CabinetFormatError.
    std::span<const std::uint8_t> decodeBlock(std::span<const std::uint8_t> compressed, std::size_t size);

private:
    z_stream stream_{};
    std::vector<std::uint8_t> output_;
    std::vector<std::uint8_t> previous_;
};

} // namespace pw::cab
