// The installer module's archive reader on arbitrary bytes: it must fail cleanly.
#include "sfx/core/DecodeError.h"
#include "sfx/core/Extractor.h"
#include "sfx/core/MemoryArchiveFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pw::sfx::MemoryArchiveFile file(std::vector<uint8_t>(data, data + size));
    pw::sfx::DecodeLimits limits;
    limits.maxDictionary = uint64_t(1) << 24;
    limits.maxHeader = uint64_t(1) << 20;
    try {
        pw::sfx::testArchive(file, 0, limits);
    } catch (const pw::sfx::DecodeError&) {
    }
    return 0;
}
