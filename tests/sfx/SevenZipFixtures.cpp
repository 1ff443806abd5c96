/*
 * Shared helpers for the sfx tests: an archive read from disk with bounds-checked reads, a sink
 * that writes extracted entries into a folder, a snapshot of a folder tree, and wrappers that run
 * 7zz and this project's extractor. extractWithOurs feeds a DiskArchiveFile and a FolderSink to
 * extractArchive and turns any DecodeError into its message, with an empty string meaning success.
 * Tests then compare treeOf the output folder with treeOf the source. The sink expects beginFile,
 * then any number of writes, then endFile for each file, since out_ holds only one open file at a
 * time.
 */
#include "SevenZipFixtures.h"

#include "support/RunProgram.h"

#include "sfx/core/DecodeError.h"
#include "sfx/core/TextCodec.h"

#include <gtest/gtest.h>

namespace pwtest {

namespace fs = std::filesystem;

DiskArchiveFile::DiskArchiveFile(const fs::path& path) : in_(path, std::ios::binary)
{
    // A file that cannot be opened throws DecodeError, so extractWithOurs reports it as a message
    // instead of crashing.
    if (!in_)
        throw pw::sfx::DecodeError("cannot open " + path.string());
    size_ = fs::file_size(path);
}

void DiskArchiveFile::readAt(uint64_t offset, uint8_t* out, size_t size)
{
    // The second test is written as size > size_ - offset, after offset <= size_ is known, so it
    // cannot overflow. For example, size_ 100, offset 90 and size 20 gives 20 > 10, which throws.
    if (offset > size_ || size > size_ - offset)
        throw pw::sfx::DecodeError("the archive is truncated");
    in_.seekg(std::streamoff(offset));
    in_.read(reinterpret_cast<char*>(out), std::streamsize(size));
    if (!in_)
        throw pw::sfx::DecodeError("read error");
}

fs::path FolderSink::pathOf(const std::u16string& path) const
{
    // Entry paths use '\\' as separator, so each one is turned into '/' before the path is joined
    // under root_.
    std::string utf8 = pw::sfx::utf16ToUtf8(path);
    for (char& c : utf8)
        if (c == '\\')
            c = '/';
    return root_ / utf8;
}

void FolderSink::makeFolder(const std::u16string& path) { fs::create_directories(pathOf(path)); }

void FolderSink::beginFile(const std::u16string& path)
{
    const fs::path p = pathOf(path);
    // Parent folders are created first, because a file can arrive before, or without, a folder
    // entry for its directory.
    fs::create_directories(p.parent_path());
    out_.open(p, std::ios::binary | std::ios::trunc);
}

void FolderSink::write(const uint8_t* data, size_t size) { out_.write(reinterpret_cast<const char*>(data), std::streamsize(size)); }

void FolderSink::endFile(const pw::sfx::EntryMeta& meta)
{
    out_.close();
    // Keeps each file's metadata so tests can inspect it after extraction.
    fileMetas.push_back(meta);
}

// Folder metadata is accepted and ignored.
void FolderSink::finishFolder(const std::u16string&, const pw::sfx::EntryMeta&) {}

std::map<std::string, std::string> treeOf(const fs::path& root)
{
    std::map<std::string, std::string> tree;
    // Keys are paths relative to root. Folders map to "<folder>" so empty ones count, and files
    // map to their full contents.
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).string();
        if (e.is_directory()) {
            tree[rel] = "<folder>";
        } else {
            std::ifstream in(e.path(), std::ios::binary);
            tree[rel] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    }
    return tree;
}

// Checks the same fixed path that run7zz executes.
bool have7zz() { return fs::exists("/usr/bin/7zz"); }

void run7zz(const std::vector<std::string>& args, const fs::path& workDir)
{
    const ProgramResult r = runProgram("/usr/bin/7zz", args, workDir);
    // Being an ASSERT inside a void helper, a failure marks the test failed but returns only from
    // this helper, not from the calling test.
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
}

std::string extractWithOurs(const fs::path& archive, const fs::path& outDir)
{
    try {
        // The archive is opened inside the try, so an open failure is returned as a message too.
        DiskArchiveFile file(archive);
        FolderSink sink(outDir);
        pw::sfx::extractArchive(file, 0, sink);
        return {};
    } catch (const pw::sfx::DecodeError& e) {
        return e.what();
    }
}

std::vector<uint8_t> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace pwtest
