#pragma once
// Archives made by 7zz, extracted by our decoder into a folder, compared as trees.
#include "sfx/core/ByteSource.h"
#include "sfx/core/Extractor.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace pwtest {

// An archive file on disk.
class DiskArchiveFile : public pw::sfx::ArchiveFile {
public:
    explicit DiskArchiveFile(const std::filesystem::path& path);
    uint64_t size() const override { return size_; }
    void readAt(uint64_t offset, uint8_t* out, size_t size) override;

private:
    std::ifstream in_;
    uint64_t size_ = 0;
};

// Writes entries below a folder, as the Windows shell does below the extraction folder.
class FolderSink : public pw::sfx::ExtractSink {
public:
    explicit FolderSink(std::filesystem::path root) : root_(std::move(root)) {}
    void makeFolder(const std::u16string& path) override;
    void beginFile(const std::u16string& path) override;
    void write(const uint8_t* data, size_t size) override;
    void endFile(const pw::sfx::EntryMeta& meta) override;
    void finishFolder(const std::u16string& path, const pw::sfx::EntryMeta& meta) override;

    std::vector<pw::sfx::EntryMeta> fileMetas;

private:
    std::filesystem::path pathOf(const std::u16string& path) const;

    std::filesystem::path root_;
    std::ofstream out_;
};

// Relative path -> contents; folders map to "<folder>".
std::map<std::string, std::string> treeOf(const std::filesystem::path& root);

// Runs 7zz with the arguments in `workDir`; fails the test when it fails.
void run7zz(const std::vector<std::string>& args, const std::filesystem::path& workDir);
bool have7zz();

// Extracts with our decoder; returns the error message, empty on success.
std::string extractWithOurs(const std::filesystem::path& archive, const std::filesystem::path& outDir);

std::vector<uint8_t> readBytes(const std::filesystem::path& path);

} // namespace pwtest
