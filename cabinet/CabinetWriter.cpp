/*
 * Builds one cabinet in a temporary sibling file and moves it into place only after it reads back
 * correctly. The header and folder table are first written as placeholders of their final length,
 * then the complete file table. Each folder's sources then stream through a fresh BlockEncoder,
 * and its blocks are appended behind CFDATA headers. Finally the header and folder table are
 * rewritten in place, and the file is synced, verified and renamed. Any exception before the
 * rename leaves WorkFile's destructor to delete the work file.
 */
#include "cabinet/CabinetWriter.h"

#include "cabinet/MakecabTexts.h"

#include "cabinet/CabinetChecksum.h"
#include "cabinet/CabinetVerifier.h"
#include "cabinet/SourceFile.h"
#include "shell/FileOps.h"
#include "shell/RunOwner.h"
#include "shell/UserError.h"
#include "shell/SystemErrorText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace pw::cab {

namespace fs = std::filesystem;

namespace {

// These match the bytes the helpers below emit: headerBytes gives 36, and a file record is 16
// fixed bytes plus its name and a NUL.
constexpr std::size_t kHeaderSize = 36;
constexpr std::size_t kFolderEntrySize = 8;
constexpr std::size_t kFileEntryFixedSize = 16;
constexpr std::size_t kDataHeaderSize = 8;
constexpr std::size_t kReadChunk = 256 * 1024;

std::uint64_t blocksFor(std::uint64_t bytes)
{
    // Rounds up, so a remainder costs a whole block and zero bytes need zero blocks.
    return (bytes + kCabinetBlockSize - 1) / kCabinetBlockSize;
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    // Little-endian, as the cabinet format stores integers: put32 of 0x4643534D yields bytes 4D 53
    // 43 46.
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, std::uint16_t(v));
    put16(out, std::uint16_t(v >> 16));
}

// Owns the work file: closes it and removes it unless the cabinet was committed.
class WorkFile {
public:
    // path_ is built from destination_, not from the moved-from parameter; this works because
    // destination_ is declared, and so initialized, first.
    WorkFile(fs::path destination) : destination_(std::move(destination)), path_(temporarySibling(destination_))
    {
        file_ = std::fopen(path_.c_str(), "wb");
        if (!file_)
            throw UserError(say(text::kCannotCreate, {displayPath(destination_), systemErrorText(errno)}));
        // glibc takes a size only with a buffer; without one it keeps 4 KiB and splits
        // every data block into two writes
        std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
    }
    ~WorkFile()
    {
        if (file_)
            std::fclose(file_);
        if (!committed_)
            removeFileIfPresent(path_);
    }
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    void write(const void* data, std::size_t n)
    {
        if (n && std::fwrite(data, 1, n, file_) != n)
            failWrite();
        // offset_ counts every appended byte, so it is the file's logical end even while bytes
        // still sit in the stdio buffer.
        offset_ += n;
    }
    void write(const std::vector<std::uint8_t>& bytes) { write(bytes.data(), bytes.size()); }
    void rewriteAt(std::uint64_t offset, const std::vector<std::uint8_t>& bytes)
    {
        // Used only after all data is appended: the seek moves the stream position without
        // touching offset_, so a later write() would land inside the file.
        if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0 || std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
            failWrite();
    }
    std::uint64_t offset() const { return offset_; }
    const fs::path& path() const { return path_; }

    // All bytes on disk; the work file stays until commit().
    void close()
    {
        // fsync runs only after a successful flush, fclose always runs, and file_ is cleared
        // before any throw so the destructor never closes twice.
        const int flushed = std::fflush(file_);
        const int synced = flushed == 0 ? ::fsync(fileno(file_)) : -1;
        const int closed = std::fclose(file_);
        file_ = nullptr;
        if (flushed != 0 || synced != 0 || closed != 0)
            failWrite();
    }

    void commit()
    {
        // a run that has ended gets no output put into place on its behalf
        if (!startingRunIsAlive())
            throw UserError(say(text::kRunEnded, {displayPath(destination_)}));
        std::error_code ec;
        fs::rename(path_, destination_, ec);
        if (ec)
            throw UserError(say(text::kCannotWrite, {displayPath(destination_), systemErrorText(ec)}));
        // Set only after a successful rename, so a failed rename still lets the destructor delete
        // the work file.
        committed_ = true;
    }

private:
    [[noreturn]] void failWrite()
    {
        // errno is saved before the message is built, since building it may change errno; an errno
        // of 0 gets the generic write-error text.
        const int err = errno;
        throw UserError(
            say(text::kCannotWrite, {displayPath(destination_), err ? systemErrorText(err) : say(text::kWriteError)}));
    }

    static constexpr std::size_t kBufferSize = 256 << 10;

    fs::path destination_;
    fs::path path_;
    std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    std::FILE* file_ = nullptr;
    std::uint64_t offset_ = 0;
    bool committed_ = false;
};

class SourceReader {
public:
    explicit SourceReader(const CabinetEntry& entry) : entry_(entry)
    {
        struct stat info {};
        fd_ = openSourceFile(entry.source, info);
    }
    ~SourceReader() { ::close(fd_); }
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    // Fills `buffer` with up to its size; 0 at the end. Reads straight from the file:
    // most sources are a few kilobytes, taken in one read and an end-of-file read.
    std::size_t read(std::vector<std::uint8_t>& buffer, SourceDigest& digest)
    {
        std::size_t n = 0;
        // Reads until the buffer is full or a read returns 0, retrying interrupted reads; once
        // ended_ is set, later calls return 0 at once. A 3 KB source thus yields 3 KB on the first
        // call, then 0.
        while (!ended_ && n < buffer.size()) {
            const ssize_t got = ::read(fd_, buffer.data() + n, buffer.size() - n);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                throw UserError(say(text::kCannotRead, {displayPath(entry_.source), systemErrorText(errno)}));
            }
            ended_ = got == 0;
            n += static_cast<std::size_t>(got);
        }
        digest.add(std::span<const std::uint8_t>(buffer.data(), n));
        total_ += n;
        // Growth is caught as soon as the total passes the planned size, before these bytes reach
        // the encoder; for example, 150 bytes read for an entry planned at 100. Shrinking is left
        // to expectEnd.
        if (total_ > entry_.size)
            changed();
        return n;
    }
    void expectEnd() const
    {
        if (total_ != entry_.size)
            changed();
    }

private:
    [[noreturn]] void changed() const
    {
        throw UserError(say(text::kChangedSize, {displayPath(entry_.source)}));
    }

    const CabinetEntry& entry_;
    int fd_ = -1;
    bool ended_ = false;
    std::uint64_t total_ = 0;
};

// The file table, fully known from the plan.
std::vector<std::uint8_t> fileTableBytes(const std::vector<CabinetEntry>& entries,
                                         const std::vector<std::size_t>& folderStarts)
{
    std::vector<std::uint8_t> table;
    std::size_t folder = 0;
    std::uint64_t offsetInFolder = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // With starts {0, 3}, entries 0 to 2 get folder 0 at offsets 0, s0 and s0 + s1, and entry
        // 3 gets folder 1 at offset 0.
        if (folder + 1 < folderStarts.size() && folderStarts[folder + 1] == i) {
            ++folder;
            offsetInFolder = 0;
        }
        const CabinetEntry& e = entries[i];
        put32(table, static_cast<std::uint32_t>(e.size));
        put32(table, static_cast<std::uint32_t>(offsetInFolder));
        put16(table, static_cast<std::uint16_t>(folder));
        put16(table, e.dosDate);
        put16(table, e.dosTime);
        put16(table, e.attributes);
        table.insert(table.end(), e.storedName.begin(), e.storedName.end());
        table.push_back(0);
        offsetInFolder += e.size;
    }
    return table;
}

// Called twice with the same counts, first with a cabinet size of 0 and then with the final size;
// both give 36 bytes, so nothing behind the header moves.
std::vector<std::uint8_t> headerBytes(std::uint32_t cabinetSize, std::size_t fileTableOffset, std::size_t folderCount,
                                      std::size_t fileCount)
{
    std::vector<std::uint8_t> out;
    put32(out, 0x4643534D); // "MSCF"
    put32(out, 0);
    put32(out, cabinetSize);
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(fileTableOffset));
    put32(out, 0);
    out.push_back(3); // format version 1.3
    out.push_back(1);
    put16(out, static_cast<std::uint16_t>(folderCount));
    put16(out, static_cast<std::uint16_t>(fileCount));
    put16(out, 0); // flags: no reserve, no previous or next cabinet
    put16(out, 0); // set id
    put16(out, 0); // cabinet index in the set
    return out;
}

struct FolderRecord {
    std::uint32_t dataOffset = 0;
    std::uint16_t blockCount = 0;
};

// Every folder gets the same compression type code. The first call writes zeroed offsets and
// counts, which are rewritten later at the same length.
std::vector<std::uint8_t> folderTableBytes(const std::vector<FolderRecord>& folders, std::uint16_t typeCode)
{
    std::vector<std::uint8_t> out;
    for (const FolderRecord& f : folders) {
        put32(out, f.dataOffset);
        put16(out, f.blockCount);
        put16(out, typeCode);
    }
    return out;
}

} // namespace

std::vector<std::size_t> planFolders(const std::vector<CabinetEntry>& entries, std::uint32_t maxBlocksPerFolder)
{
    // Greedy split: an entry opens a new folder when it would push the current one past the limit.
    // With sizes 0.6L, 0.5L and 0.3L for limit L, the starts are {0, 1}.
    const std::uint64_t limit = std::uint64_t(maxBlocksPerFolder) * kCabinetBlockSize;
    std::vector<std::size_t> starts;
    std::uint64_t folderBytes = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // An entry larger than a whole folder, or than the file record's 32-bit size field, cannot
        // be placed at all.
        if (entries[i].size > limit || entries[i].size > 0xFFFFFFFFull)
            throw UserError(say(text::kTooLarge, {displayPath(entries[i].source), std::to_string(entries[i].size),
                                                  std::to_string(limit)}));
        if (starts.empty() || folderBytes + entries[i].size > limit) {
            starts.push_back(i);
            folderBytes = 0;
        }
        folderBytes += entries[i].size;
    }
    return starts;
}

void writeCabinet(const fs::path& destination, const std::vector<CabinetEntry>& entries, const CabinetOptions& options)
{
    if (entries.empty())
        throw UserError(say(text::kNoFiles, {displayPath(destination)}));
    if (entries.size() > kMaxFilesPerCabinet)
        throw UserError(say(text::kTooMany, {std::to_string(entries.size()), std::to_string(kMaxFilesPerCabinet)}));
    std::uint32_t maxBlocks = options.maxBlocksPerFolder;
    if (maxBlocks == 0)
        maxBlocks = options.compression == Compression::Lzx ? kMaxLzxBlocksPerFolder : kMaxBlocksPerFolder;
    const std::vector<std::size_t> folderStarts = planFolders(entries, maxBlocks);
    const std::uint16_t typeCode = compressionTypeCode(options.compression, options.lzxWindowBits);
    // The header's size field has 32 bits, so a larger or absent maximum becomes that field's
    // limit.
    const std::uint64_t sizeLimit = options.maxCabinetSize ? std::min<std::uint64_t>(options.maxCabinetSize, 0xFFFFFFFFull)
                                                           : 0xFFFFFFFFull;

    const std::size_t folderTableOffset = kHeaderSize;
    // With two folders, the file table starts at 36 + 2 * 8 = 52.
    const std::size_t fileTableOffset = folderTableOffset + kFolderEntrySize * folderStarts.size();
    std::vector<FolderRecord> folders(folderStarts.size());

    WorkFile out(destination);
    out.write(headerBytes(0, fileTableOffset, folders.size(), entries.size()));
    out.write(folderTableBytes(folders, typeCode));
    // written once and let go before the encoder's tables are made: a megabyte for
    // 20,000 files
    out.write(fileTableBytes(entries, folderStarts));

    auto checkSize = [&](std::uint64_t size) {
        if (size > sizeLimit)
            throw UserError(say(text::kCabinetTooLarge,
                                {displayPath(destination),
                                 options.maxCabinetSize
                                     ? say(text::kMaxDiskSize, {std::to_string(options.maxCabinetSize)})
                                     : say(text::kCabinetLimit)}));
    };
    checkSize(out.offset());

    std::vector<std::uint8_t> buffer(kReadChunk);
    std::vector<SourceDigest> digests(entries.size());
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesTotal = 0;
    for (const CabinetEntry& e : entries)
        bytesTotal += e.size;
    CompressedBlock block;
    std::vector<std::uint8_t> blockHeader;
    for (std::size_t f = 0; f < folderStarts.size(); ++f) {
        const std::size_t first = folderStarts[f];
        const std::size_t end = f + 1 < folderStarts.size() ? folderStarts[f + 1] : entries.size();
        folders[f].dataOffset = static_cast<std::uint32_t>(out.offset());
        // A fresh encoder per folder carries no state over from earlier folders.
        std::unique_ptr<BlockEncoder> encoder = makeBlockEncoder(options.compression, options.lzxWindowBits);
        std::uint64_t blockCount = 0;
        std::uint64_t folderBytes = 0;
        auto drain = [&] {
            while (encoder->take(block)) {
                blockHeader.clear();
                // The checksum covers the compressed bytes and the uncompressed size. Both lengths
                // are stored in 16 bits.
                put32(blockHeader, dataBlockChecksum(block.data, static_cast<std::uint16_t>(block.uncompressedSize)));
                put16(blockHeader, static_cast<std::uint16_t>(block.data.size()));
                put16(blockHeader, static_cast<std::uint16_t>(block.uncompressedSize));
                // Checked against the end this block would reach, so no block carries the file
                // past the limit.
                checkSize(out.offset() + kDataHeaderSize + block.data.size());
                out.write(blockHeader);
                out.write(block.data);
                ++blockCount;
            }
        };
        for (std::size_t i = first; i < end; ++i) {
            SourceReader reader(entries[i]);
            // Fires at most once, when the last source is open; every earlier reader has already
            // been read to its end and destroyed.
            if (i + 1 == entries.size() && options.sourcesOpen)
                options.sourcesOpen();
            while (std::size_t n = reader.read(buffer, digests[i])) {
                encoder->feed(std::span<const std::uint8_t>(buffer.data(), n));
                drain();
                bytesDone += n;
                if (options.progress)
                    options.progress(std::min(bytesDone, bytesTotal), bytesTotal, entries[i].source);
            }
            // Catches a source that shrank. After this check, folderBytes, summed from planned
            // sizes, equals what was actually fed.
            reader.expectEnd();
            folderBytes += entries[i].size;
        }
        encoder->finish();
        drain();
        // The encoder must emit one block per started kCabinetBlockSize of input; a folder of 0
        // bytes must produce none.
        if (blockCount != blocksFor(folderBytes))
            throw std::logic_error("cabinet folder block count does not match its size");
        folders[f].blockCount = static_cast<std::uint16_t>(blockCount);
    }

    // Only now are the total size and each folder's offset and block count known.
    out.rewriteAt(0, headerBytes(static_cast<std::uint32_t>(out.offset()), fileTableOffset, folders.size(), entries.size()));
    out.rewriteAt(folderTableOffset, folderTableBytes(folders, typeCode));
    out.close();
    if (options.beforeReadBack)
        options.beforeReadBack(out.path());
    // A failed read-back throws before commit, so the work file is removed and nothing appears at
    // destination.
    verifyCabinet(out.path(), displayPath(destination), entries, digests);
    out.commit();
}

} // namespace pw::cab
