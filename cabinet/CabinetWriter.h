#pragma once
// Writes one cabinet file (never a set) from source files, streaming each source
// through the folder's encoder. The file table must precede the data, so the layout
// is fixed up front from the sources' sizes; a source whose size changes while it is
// read is an error rather than a silently wrong table.
#include "cabinet/BlockEncoder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::cab {

struct CabinetEntry {
    // a plain string: a cabinet may list 65535 of them, and a path keeps every component
    std::string source;
    std::string storedName; // as stored: ANSI code page bytes, no folders
    std::uint64_t size = 0;
    std::uint16_t dosDate = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t attributes = 0;
    std::uint64_t device = 0; // the source's identity, to tell when a path names it
    std::uint64_t inode = 0;
};

inline constexpr std::size_t kMaxFilesPerCabinet = 65535;
inline constexpr std::uint32_t kMaxBlocksPerFolder = 65535;
// LZX's call translation is defined for the first 2^30 bytes of a folder only.
inline constexpr std::uint32_t kMaxLzxBlocksPerFolder = 32768;

struct CabinetOptions {
    Compression compression = Compression::Mszip;
    int lzxWindowBits = 21;
    std::uint64_t maxCabinetSize = 0; // 0: only the format's own limit
    std::uint32_t maxBlocksPerFolder = 0; // 0: the format's limit for the compression
    // Hears the source bytes compressed so far of all, and the file being read.
    std::function<void(std::uint64_t done, std::uint64_t total, std::string_view file)> progress;
    // Hears, once, that every source is open or read: from then on the writer needs no
    // source by its name (a source's name may then go; the open file stays readable).
    std::function<void()> sourcesOpen;
    // Tests only: runs on the finished work file before it is read back.
    std::function<void(const std::filesystem::path&)> beforeReadBack;
};

// Index of the first entry of each folder.
std::vector<std::size_t> planFolders(const std::vector<CabinetEntry>& entries, std::uint32_t maxBlocksPerFolder);

// The cabinet appears at `destination` only when complete and read back to its sources
// (see CabinetVerifier.h); on any error nothing is left.
void writeCabinet(const std::filesystem::path& destination, const std::vector<CabinetEntry>& entries,
                  const CabinetOptions& options);

} // namespace pw::cab
