#pragma once

#include "sfx/core/ByteSource.h"
#include "sfx/core/Extractor.h"

#include <functional>
#include <string>

#include <windows.h>

namespace pw::sfx {

// The installer's own file, read through the wide file API.
class WinArchiveFile : public ArchiveFile {
public:
    explicit WinArchiveFile(const std::wstring& path);
    ~WinArchiveFile() override;
    uint64_t size() const override { return size_; }
    void readAt(uint64_t offset, uint8_t* out, size_t size) override;

private:
    HANDLE handle_;
    uint64_t size_ = 0;
};

// Creates the folder and any missing parents.
void createFolders(const std::wstring& path);
// Removes a folder and everything below it; failures are left for the log.
bool removeTree(const std::wstring& path);

// Writes the entries below the extraction folder.
class WinExtractSink : public ExtractSink {
public:
    using Progress = std::function<void(const std::wstring& path, uint64_t done, uint64_t total)>;
    WinExtractSink(std::wstring root, Progress progress);
    ~WinExtractSink() override;

    void makeFolder(const std::u16string& path) override;
    void beginFile(const std::u16string& path) override;
    void write(const uint8_t* data, size_t size) override;
    void endFile(const EntryMeta& meta) override;
    void finishFolder(const std::u16string& path, const EntryMeta& meta) override;
    void progress(uint64_t done, uint64_t total) override;

private:
    std::wstring full(const std::u16string& path) const;
    void closeFile();

    std::wstring root_;
    Progress progress_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    std::wstring filePath_;
};

} // namespace pw::sfx
