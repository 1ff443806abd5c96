#pragma once
// A cabinet is only made when it reads back: every file decodes, by our own reader, to
// the same size and CRC-32 as its source had while it was being compressed.
#include "cabinet/CabinetWriter.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace pw::cab {

struct SourceDigest {
    std::uint32_t crc = 0; // zlib crc32
    std::uint64_t size = 0;

    void add(std::span<const std::uint8_t> bytes);
};

// Reads `written` (shown as `shownName`) back; throws UserError naming the first file that
// does not decode to its source.
void verifyCabinet(const std::filesystem::path& written, const std::string& shownName,
                   const std::vector<CabinetEntry>& entries, const std::vector<SourceDigest>& expected);

} // namespace pw::cab
