/*
 * Reads an MSCF cabinet through one file descriptor. The constructor opens the file, checks that
 * it is a regular file, and reads the header, folder table and file table into records. extract
 * then walks each folder's data blocks with pread: it checks each block's checksum when one is
 * given, decodes the block with the folder's decoder, and lets FolderFiles cut the output into
 * file pieces for the sink. Every read is bounded by the size found at open; faults in the format
 * throw CabinetFormatError carrying the cabinet's shown name, while failing system reads throw
 * UserError.
 */
#include "cabinet/CabinetReader.h"

#include "cabinet/CabinetChecksum.h"
#include "cabinet/CabinetFormatError.h"
#include "cabinet/LzxDecoder.h"
#include "cabinet/MszipDecoder.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/SystemErrorText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw::cab {

namespace {

// The fixed CFHEADER part; the optional reserve sizes and cabinet names follow it.
constexpr std::size_t kHeaderSize = 36;
constexpr std::uint16_t kFlagPrevious = 0x0001;
constexpr std::uint16_t kFlagNext = 0x0002;
constexpr std::uint16_t kFlagReserve = 0x0004;
// 256 bytes with the terminating zero allow names of at most 255 bytes.
constexpr std::size_t kMaxName = 256; // with its terminating zero
// The file table is read through a buffer of this size instead of one read per byte.
constexpr std::size_t kTablePiece = 64 * 1024;
constexpr std::uint32_t kMaxBlockOutput = 32768;
// Folder indices 0xFFFD to 0xFFFF mark files that continue across cabinets.
constexpr std::uint16_t kFirstContinuedFolder = 0xFFFD;

// All cabinet fields are little-endian.
std::uint16_t get16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t get32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// One folder's decoder behind one call.
class FolderDecoder {
public:
    // The low nibble selects the method; for LZX, bits 8..12 give the window bits, so 0x1503 gives
    // 21.
    explicit FolderDecoder(std::uint16_t typeCode)
    {
        switch (typeCode & 0x0F) {
        case 0:
            break;
        case 1:
            mszip_ = std::make_unique<MszipDecoder>();
            break;
        case 3:
            lzx_ = std::make_unique<LzxDecoder>((typeCode >> 8) & 0x1F);
            break;
        case 2:
            throw CabinetFormatError("Quantum compression is not supported");
        default:
            throw CabinetFormatError("compression type " + std::to_string(typeCode & 0x0F) + " is unknown");
        }
    }

    std::span<const std::uint8_t> decode(std::span<const std::uint8_t> compressed, std::size_t size)
    {
        if (mszip_)
            return mszip_->decodeBlock(compressed, size);
        if (lzx_)
            return lzx_->decodeFrame(compressed, size);
        // A stored block passes the input span back unchanged, so the view lasts as long as the
        // caller's buffer.
        if (compressed.size() != size)
            throw CabinetFormatError("a stored block holds " + std::to_string(compressed.size()) + " bytes, not "
                                     + std::to_string(size));
        return compressed;
    }

private:
    std::unique_ptr<MszipDecoder> mszip_;
    std::unique_ptr<LzxDecoder> lzx_;
};

// Hands each piece of a folder's output to the files it belongs to.
class FolderFiles {
public:
    // order_ holds the indices of this folder's files sorted by offset; the stable sort keeps
    // table order among files at equal offsets.
    FolderFiles(const std::vector<CabinetFileRecord>& files, std::size_t folder) : files_(files)
    {
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i].folder == folder)
                order_.push_back(i);
        std::stable_sort(order_.begin(), order_.end(),
                         [&](std::size_t a, std::size_t b) { return files[a].folderOffset < files[b].folderOffset; });
    }

    // A file opens once its offset is at or below the end of this piece, receives the overlap of
    // its range with the piece, and gets fileEnd once its end falls inside the piece. A file at
    // offset 30000 of size 5000 gets 2768 bytes from the piece [0, 32768), then 2232 bytes and its
    // end from [32768, 65536).
    void deliver(std::uint64_t start, std::span<const std::uint8_t> bytes, CabinetSink& sink)
    {
        const std::uint64_t end = start + bytes.size();
        // Using <= end opens a zero-size file lying exactly at the end of a piece; it gets no data
        // and is ended at once.
        while (next_ < order_.size() && files_[order_[next_]].folderOffset <= end)
            open_.push_back(order_[next_++]);
        for (std::size_t k = 0; k < open_.size();) {
            const CabinetFileRecord& f = files_[open_[k]];
            const std::uint64_t fileEnd = std::uint64_t(f.folderOffset) + f.size;
            const std::uint64_t from = std::max<std::uint64_t>(start, f.folderOffset);
            const std::uint64_t to = std::min(end, fileEnd);
            if (from < to)
                sink.fileData(open_[k], bytes.subspan(static_cast<std::size_t>(from - start),
                                                      static_cast<std::size_t>(to - from)));
            if (fileEnd <= end) {
                sink.fileEnd(open_[k]);
                // Erasing leaves k on the element that moved into its place, so k is not advanced.
                open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(k));
            } else {
                ++k;
            }
        }
    }

    // A file still waiting for bytes at the end of the folder, if any.
    const CabinetFileRecord* unfinished() const
    {
        // A file still open has bytes missing; failing that, the next file not yet reached starts
        // beyond the output.
        if (!open_.empty())
            return &files_[open_.front()];
        if (next_ < order_.size())
            return &files_[order_[next_]];
        return nullptr;
    }

private:
    const std::vector<CabinetFileRecord>& files_;
    std::vector<std::size_t> order_;
    std::size_t next_ = 0;
    std::vector<std::size_t> open_;
};

} // namespace

// O_NONBLOCK lets a FIFO or device open without waiting, before the S_ISREG check turns it away.
CabinetReader::CabinetReader(const std::filesystem::path& cabinet, std::string shownName)
    : path_(cabinet), shownName_(shownName.empty() ? displayPath(cabinet) : std::move(shownName))
{
    fd_ = ::open(cabinet.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0)
        throw UserError("Cannot read the cabinet " + shownName_ + ": " + systemErrorText(errno) + ".");
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        throw UserError("The cabinet " + shownName_ + " is not a regular file.");
    }
    // Fixed here; readAt measures every read against this size.
    fileSize_ = static_cast<std::uint64_t>(st.st_size);
    // A constructor that throws gets no destructor call, so the descriptor is closed here before
    // rethrowing.
    try {
        readTables();
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

CabinetReader::~CabinetReader()
{
    ::close(fd_);
}

void CabinetReader::fail(const std::string& what) const
{
    throw CabinetFormatError("The cabinet " + shownName_ + " is damaged: " + what + ".");
}

// The bound is written as size > fileSize_ - offset so that offset + size cannot overflow. Short
// reads go on from where they stopped, EINTR is retried, and a read of 0 bytes means the file has
// become shorter since it was opened.
void CabinetReader::readAt(std::uint64_t offset, void* into, std::size_t size, const char* what)
{
    if (offset > fileSize_ || size > fileSize_ - offset)
        fail(std::string("it ends inside ") + what);
    auto* out = static_cast<std::uint8_t*>(into);
    while (size > 0) {
        const ssize_t n = ::pread(fd_, out, size, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw UserError("Cannot read the cabinet " + shownName_ + ": " + systemErrorText(errno) + ".");
        }
        if (n == 0)
            fail(std::string("it ends inside ") + what);
        out += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
}

void CabinetReader::readTables()
{
    std::uint8_t h[kHeaderSize];
    // Header layout: cbCabinet at 8, coffFiles at 16, the minor and major versions at 24 and 25,
    // cFolders at 26, cFiles at 28, flags at 30.
    readAt(0, h, sizeof h, "the header");
    if (std::memcmp(h, "MSCF", 4) != 0)
        fail("it does not start with \"MSCF\"");
    const std::uint32_t declaredSize = get32(h + 8);
    const std::uint32_t fileTableOffset = get32(h + 16);
    if (h[25] != 1)
        fail("format version " + std::to_string(h[25]) + "." + std::to_string(h[24]) + " is not 1.x");
    const std::uint16_t folderCount = get16(h + 26);
    const std::uint16_t fileCount = get16(h + 28);
    const std::uint16_t flags = get16(h + 30);
    // A declared size larger than the file means the cabinet is truncated.
    if (declaredSize > fileSize_)
        fail("the header gives " + std::to_string(declaredSize) + " bytes, the file has " + std::to_string(fileSize_));

    std::uint64_t at = kHeaderSize;
    std::uint8_t folderReserve = 0;
    // Four bytes: the header reserve size (16 bits), which is skipped, then the per-folder and
    // per-data-block reserve sizes (one byte each).
    if (flags & kFlagReserve) {
        std::uint8_t r[4];
        readAt(at, r, sizeof r, "the reserve sizes");
        at += 4 + get16(r);
        folderReserve = r[2];
        dataReserve_ = r[3];
    }
    // Reads one byte at a time; n counts the terminator too, so a 256th byte that is not zero
    // fails.
    auto skipString = [&](const char* what) {
        std::uint8_t c = 1;
        std::size_t n = 0;
        while (c != 0) {
            if (++n > kMaxName)
                fail(std::string(what) + " is longer than 255 bytes");
            readAt(at++, &c, 1, what);
        }
    };
    if (flags & kFlagPrevious) {
        skipString("the previous cabinet's name");
        skipString("the previous disk's name");
    }
    if (flags & kFlagNext) {
        skipString("the next cabinet's name");
        skipString("the next disk's name");
    }

    // Each entry holds the data offset (32 bits), the block count (16 bits) and the type code (16
    // bits), then the folder reserve; with no folders the table is empty.
    const std::size_t folderEntry = 8 + folderReserve;
    std::vector<std::uint8_t> table(folderEntry * folderCount);
    readAt(at, table.data(), table.size(), "the folder table");
    for (std::size_t i = 0; i < folderCount; ++i) {
        const std::uint8_t* p = table.data() + i * folderEntry;
        folders_.push_back({get32(p), get16(p + 4), get16(p + 6)});
    }

    // The table is walked a byte at a time and holds a name per file: it is read in
    // pieces, not a read per byte (which cost 30 reads a file).
    std::vector<std::uint8_t> piece;
    std::uint64_t pieceAt = 0;
    // The pointer returned stays valid only until the next call that reloads the buffer. A request
    // not fully inside the buffer reloads it from `from`, taking 64 KiB or up to the end of the
    // file, whichever is less, but at least n bytes; readAt fails if those run past the end.
    const auto tableBytes = [&](std::uint64_t from, std::size_t n) -> const std::uint8_t* {
        if (from < pieceAt || from - pieceAt + n > piece.size()) {
            std::size_t want = n;
            if (from <= fileSize_)
                want = std::max<std::size_t>(n, static_cast<std::size_t>(std::min<std::uint64_t>(kTablePiece, fileSize_ - from)));
            piece.resize(want);
            readAt(from, piece.data(), want, "the file table");
            pieceAt = from;
        }
        return piece.data() + (from - pieceAt);
    };
    at = fileTableOffset;
    for (std::size_t i = 0; i < fileCount; ++i) {
        // Every field is read from e before the name loop calls tableBytes again, which may reload
        // the buffer under e.
        const std::uint8_t* e = tableBytes(at, 16);
        at += 16;
        CabinetFileRecord f;
        f.size = get32(e);
        f.folderOffset = get32(e + 4);
        f.folder = get16(e + 8);
        f.dosDate = get16(e + 10);
        f.dosTime = get16(e + 12);
        f.attributes = get16(e + 14);
        for (;;) {
            const std::uint8_t c = *tableBytes(at++, 1);
            if (c == 0)
                break;
            // Checked before each append: a 256th byte fails, so names hold at most 255 bytes.
            if (f.name.size() + 1 >= kMaxName)
                fail("file " + std::to_string(i + 1) + "'s name is longer than 255 bytes");
            f.name.push_back(static_cast<char>(c));
        }
        if (f.name.empty())
            fail("file " + std::to_string(i + 1) + " has no name");
        // Checked before the range test so that continued files get their own message.
        if (f.folder >= kFirstContinuedFolder)
            fail(f.name + " continues from or into another cabinet, which is not supported");
        if (f.folder >= folderCount)
            fail(f.name + " is in folder " + std::to_string(f.folder) + " of " + std::to_string(folderCount));
        files_.push_back(std::move(f));
    }
}

// Folders are decoded in table order; the first fault stops the extraction by throwing.
void CabinetReader::extract(CabinetSink& sink)
{
    for (std::size_t f = 0; f < folders_.size(); ++f)
        extractFolder(f, sink);
}

void CabinetReader::extractFolder(std::size_t folder, CabinetSink& sink)
{
    const CabinetFolderRecord& record = folders_[folder];
    const std::string where = "folder " + std::to_string(folder + 1);
    // Decoder errors are rethrown with the folder number; fail always throws, so decoder is set
    // past this point.
    std::unique_ptr<FolderDecoder> decoder;
    try {
        decoder = std::make_unique<FolderDecoder>(record.typeCode);
    } catch (const CabinetFormatError& e) {
        fail(where + ": " + e.what());
    }
    FolderFiles files(files_, folder);
    // The checksum (32 bits), the compressed size (16 bits) and the uncompressed size (16 bits),
    // then the data reserve.
    std::vector<std::uint8_t> header(8 + dataReserve_);
    std::vector<std::uint8_t> data;
    std::uint64_t at = record.dataOffset;
    std::uint64_t produced = 0;
    for (std::uint32_t b = 0; b < record.blockCount; ++b) {
        const std::string block = where + ", data block " + std::to_string(b + 1);
        readAt(at, header.data(), header.size(), "a data block header");
        const std::uint32_t checksum = get32(header.data());
        const std::uint16_t compressedSize = get16(header.data() + 4);
        const std::uint16_t size = get16(header.data() + 6);
        // Every block must stand for 1..32768 output bytes.
        if (size == 0 || size > kMaxBlockOutput)
            fail(block + ": it stands for " + std::to_string(size) + " bytes (1..32768)");
        data.resize(compressedSize);
        readAt(at + header.size(), data.data(), data.size(), "a data block");
        at += header.size() + compressedSize;
        // A stored checksum of 0 means the block carries none. The sum over the header from byte 4
        // covers both sizes and the reserve bytes, seeded with the data's sum.
        if (checksum != 0) {
            const std::uint32_t actual = cabinetChecksum(std::span(header).subspan(4), cabinetChecksum(data, 0));
            if (actual != checksum)
                fail(block + ": checksum mismatch");
        }
        std::span<const std::uint8_t> out;
        try {
            out = decoder->decode(data, size);
        } catch (const CabinetFormatError& e) {
            fail(block + ": " + e.what());
        }
        // produced is the offset of this output within the folder, which is what files'
        // folderOffset values count from.
        files.deliver(produced, out, sink);
        produced += out.size();
    }
    // An empty piece at the folder's end opens and ends zero-size files placed exactly there, such
    // as one at offset 0 in a folder with no blocks.
    files.deliver(produced, {}, sink);
    // Any file left open or never reached runs past the decoded output and fails the whole
    // cabinet.
    if (const CabinetFileRecord* f = files.unfinished())
        fail(f->name + " reaches past the end of its folder's " + std::to_string(produced) + " bytes");
}

} // namespace pw::cab
