#pragma once
// Reads a cabinet file written by anyone: its folder and file tables, then every
// folder's data, checked against the CFDATA checksums and decoded (none, MSZIP, LZX).
// Files are handed out in pieces as their folder is decoded, so memory stays at one
// decoder window and one data block however large the cabinet is. Only single cabinets
// are read; a folder continued from or into another cabinet is refused.
//
// Every fault in the file is a CabinetFormatError whose message names the cabinet.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace pw::cab {

struct CabinetFileRecord {
    std::string name; // as stored (ANSI code page bytes, or UTF-8 with kAttributeNameIsUtf8)
    std::uint32_t size = 0;
    std::uint32_t folderOffset = 0;
    std::uint16_t folder = 0;
    std::uint16_t dosDate = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t attributes = 0;
};

inline constexpr std::uint16_t kAttributeNameIsUtf8 = 0x80;

struct CabinetFolderRecord {
    std::uint32_t dataOffset = 0;
    std::uint16_t blockCount = 0;
    std::uint16_t typeCode = 0;
};

// Receives the files' bytes: for each file any number of fileData calls in order, then
// one fileEnd. Files come folder by folder, in the order of their data.
class CabinetSink {
public:
    virtual ~CabinetSink() = default;
    virtual void fileData(std::size_t fileIndex, std::span<const std::uint8_t> bytes) = 0;
    virtual void fileEnd(std::size_t fileIndex) = 0;
};

class CabinetReader {
public:
    // Reads the tables; throws CabinetFormatError, or UserError when the file cannot be
    // opened. Messages call the cabinet `shownName` (default: its path).
    explicit CabinetReader(const std::filesystem::path& cabinet, std::string shownName = {});
    ~CabinetReader();
    CabinetReader(const CabinetReader&) = delete;
    CabinetReader& operator=(const CabinetReader&) = delete;

    const std::vector<CabinetFolderRecord>& folders() const { return folders_; }
    const std::vector<CabinetFileRecord>& files() const { return files_; }

    // Decodes every folder; exceptions thrown by the sink pass through.
    void extract(CabinetSink& sink);

private:
    void readTables();
    void extractFolder(std::size_t folder, CabinetSink& sink);
    void readAt(std::uint64_t offset, void* into, std::size_t size, const char* what);
    [[noreturn]] void fail(const std::string& what) const;

    std::filesystem::path path_;
    std::string shownName_;
    int fd_ = -1;
    std::uint64_t fileSize_ = 0;
    std::uint8_t dataReserve_ = 0;
    std::vector<CabinetFolderRecord> folders_;
    std::vector<CabinetFileRecord> files_;
};

} // namespace pw::cab
