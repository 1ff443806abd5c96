/*
 * Parses 7z headers. readArchive checks the 32-byte signature header and reads the header block it
 * points to. When that block is itself packed, it is unpacked through openFolder and parsed again.
 * HeaderBytes does every bounds-checked read. readStreamsInfo fills pack sizes, folders and
 * substreams, and readFilesInfo fills entries. Entries that have a stream must pair one-to-one
 * with the substreams. Every malformed case throws DecodeError. Folder::mainOutput and
 * Archive::packStreamOffset give the sizes and offsets that unpacking depends on.
 */
#include "sfx/core/ArchiveReader.h"

#include "sfx/core/Crc32.h"
#include "sfx/core/DecodeError.h"
#include "sfx/core/FolderDecoder.h"

#include <cstring>

namespace pw::sfx {

// Compared with the first six bytes at a candidate start by both readArchive and
// signatureHeaderAt. It is declared extern in the header so other code can search for it.
const uint8_t kSignature[6] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};

namespace {

// Property IDs of the header grammar. Each parser reads one byte and branches on these values, and
// an ID it does not expect throws.
enum Id : uint8_t {
    kEnd = 0x00,
    kHeader = 0x01,
    kArchiveProperties = 0x02,
    kAdditionalStreamsInfo = 0x03,
    kMainStreamsInfo = 0x04,
    kFilesInfo = 0x05,
    kPackInfo = 0x06,
    kUnpackInfo = 0x07,
    kSubStreamsInfo = 0x08,
    kSize = 0x09,
    kCrc = 0x0A,
    kFolder = 0x0B,
    kCodersUnpackSize = 0x0C,
    kNumUnpackStream = 0x0D,
    kEmptyStream = 0x0E,
    kEmptyFile = 0x0F,
    kAnti = 0x10,
    kName = 0x11,
    kMTime = 0x14,
    kWinAttributes = 0x15,
    kEncodedHeader = 0x17,
};

// With at most 8 coders of at most 8 streams each, a folder has at most 64 inputs and outputs.
// This keeps the uint32_t totals and the bind-pair searches in readFolder small.
constexpr uint32_t kMaxCoders = 8;
constexpr uint32_t kMaxStreamsPerCoder = 8;

DecodeError corrupt(const std::string& what) { return DecodeError("the archive header is corrupt (" + what + ")"); }

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Joins two little-endian 32-bit halves, the low half first.
uint64_t le64(const uint8_t* p) { return le32(p) | uint64_t(le32(p + 4)) << 32; }

// Bounds-checked reading of header bytes.
class HeaderBytes {
public:
    HeaderBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t left() const { return size_ - pos_; }
    uint8_t byte()
    {
        need(1);
        return data_[pos_++];
    }
    const uint8_t* take(size_t n)
    {
        need(n);
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    uint32_t u32() { return le32(take(4)); }
    uint64_t u64() { return le64(take(8)); }
    // The number of leading one bits in the first byte (0 to 8) says how many little-endian bytes
    // follow, and the first byte's remaining low bits become the top part. Example: 0x85 0x02
    // gives extra 1, value 0x02, plus (0x85 & 0x3F) << 8, which is 0x502. With 0xFF, eight bytes
    // follow and the first byte adds nothing.
    uint64_t number()
    {
        const uint8_t first = byte();
        unsigned extra = 0;
        while (extra < 8 && (first & (0x80 >> extra)))
            ++extra;
        uint64_t value = 0;
        for (unsigned i = 0; i < extra; ++i)
            value |= uint64_t(byte()) << (8 * i);
        if (extra < 8)
            value |= uint64_t(first & ((0x80u >> extra) - 1)) << (8 * extra);
        return value;
    }
    // A count of things each taking at least one header byte, so it cannot exceed what is left.
    uint32_t count(const char* what)
    {
        const uint64_t n = number();
        if (n > left() + 1 || n > 0x7FFFFFFF)
            throw corrupt(std::string("too many ") + what);
        return uint32_t(n);
    }
    // The limit is inclusive, so callers pass the largest valid index, such as totalIn - 1.
    uint32_t small(uint32_t limit, const char* what)
    {
        const uint64_t n = number();
        if (n > limit)
            throw corrupt(std::string("too many ") + what);
        return uint32_t(n);
    }
    void expect(uint8_t id, const char* what)
    {
        if (byte() != id)
            throw corrupt(std::string("expected ") + what);
    }

    // Bits are packed from the most significant bit down, so n = 10 reads two bytes. n = 0 reads
    // nothing.
    std::vector<bool> bits(size_t n)
    {
        std::vector<bool> out(n);
        uint8_t b = 0;
        for (size_t i = 0; i < n; ++i) {
            if (i % 8 == 0)
                b = byte();
            out[i] = (b & (0x80 >> (i % 8))) != 0;
        }
        return out;
    }
    // A nonzero leading byte means every item is defined, and no bit vector follows it.
    std::vector<bool> definedBits(size_t n)
    {
        if (byte() != 0)
            return std::vector<bool>(n, true);
        return bits(n);
    }

private:
    // Compares against the bytes left rather than computing pos_ + n, so a huge n cannot wrap past
    // the check.
    void need(size_t n)
    {
        if (n > size_ - pos_)
            throw corrupt("it ends too early");
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// One u32 follows for each defined item, in item order. Undefined items keep a CRC of 0.
void readDigests(HeaderBytes& h, size_t n, std::vector<bool>& defined, std::vector<uint32_t>& crcs)
{
    defined = h.definedBits(n);
    crcs.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        if (defined[i])
            crcs[i] = h.u32();
}

// packSizes is sized here, and its values stay 0 unless a kSize property follows. Pack stream CRCs
// are read only to move past them and are not kept.
void readPackInfo(HeaderBytes& h, StreamsInfo& s)
{
    s.packPos = h.number();
    s.packSizes.resize(h.count("pack streams"));
    for (;;) {
        const uint8_t id = h.byte();
        if (id == kEnd)
            break;
        if (id == kSize) {
            for (auto& size : s.packSizes)
                size = h.number();
        } else if (id == kCrc) {
            std::vector<bool> defined;
            std::vector<uint32_t> crcs;
            readDigests(h, s.packSizes.size(), defined, crcs);
        } else {
            throw corrupt("unknown pack info property");
        }
    }
}

void readFolder(HeaderBytes& h, Folder& f)
{
    f.coders.resize(h.small(kMaxCoders, "coders"));
    if (f.coders.empty())
        throw corrupt("a folder without coders");
    uint32_t totalIn = 0, totalOut = 0;
    for (Coder& c : f.coders) {
        // In the flags byte, the low four bits give the method ID length, 0x10 means explicit
        // stream counts follow (otherwise each count is 1), and 0x20 means property bytes follow.
        const uint8_t flags = h.byte();
        if (flags & 0xC0)
            throw corrupt("alternative coder methods");
        const uint8_t* id = h.take(flags & 0x0F);
        c.method.assign(id, id + (flags & 0x0F));
        if (flags & 0x10) {
            c.inStreams = h.small(kMaxStreamsPerCoder, "coder streams");
            c.outStreams = h.small(kMaxStreamsPerCoder, "coder streams");
        }
        if (flags & 0x20) {
            const uint32_t n = h.small(256, "coder property bytes");
            const uint8_t* p = h.take(n);
            c.props.assign(p, p + n);
        }
        totalIn += c.inStreams;
        totalOut += c.outStreams;
    }
    // Every output but one feeds an input through a bind pair, so there are totalOut - 1 pairs,
    // and inputs must cover them. Example: two coders with one input and one output each give
    // totalIn 2, totalOut 2, one bind pair and one packed input.
    if (totalOut == 0 || totalIn < totalOut - 1)
        throw corrupt("coder streams do not add up");
    f.bindPairs.resize(totalOut - 1);
    for (BindPair& b : f.bindPairs) {
        b.inIndex = h.small(totalIn - 1, "bind pair index");
        b.outIndex = h.small(totalOut - 1, "bind pair index");
    }
    const uint32_t packed = totalIn - uint32_t(f.bindPairs.size());
    // A single packed input is not stored explicitly: it is the lowest input index that no bind
    // pair names. With any other count, the indices are listed.
    if (packed == 1) {
        for (uint32_t i = 0; i < totalIn; ++i) {
            bool bound = false;
            for (const BindPair& b : f.bindPairs)
                bound = bound || b.inIndex == i;
            if (!bound) {
                f.packedInputs.push_back(i);
                break;
            }
        }
        if (f.packedInputs.empty())
            throw corrupt("no packed stream");
    } else {
        for (uint32_t i = 0; i < packed; ++i)
            f.packedInputs.push_back(h.small(totalIn - 1, "packed stream index"));
    }
    // Sized here and filled by readUnpackInfo only after every folder has been read.
    f.outSizes.resize(totalOut);
}

void readUnpackInfo(HeaderBytes& h, StreamsInfo& s)
{
    h.expect(kFolder, "the folder list");
    s.folders.resize(h.count("folders"));
    // Folder definitions stored elsewhere in the archive are not supported.
    if (h.byte() != 0)
        throw corrupt("external folders");
    uint32_t packIndex = 0;
    for (Folder& f : s.folders) {
        readFolder(h, f);
        // Folders take consecutive pack streams. Example: folders using 1 and then 2 pack streams
        // get firstPackStream 0 and 1, and the total of 3 must not exceed packSizes. If no pack
        // info came first, packSizes is empty, so any folder with a packed input throws.
        f.firstPackStream = packIndex;
        packIndex += uint32_t(f.packedInputs.size());
        if (packIndex > s.packSizes.size())
            throw corrupt("folders use more pack streams than there are");
    }
    h.expect(kCodersUnpackSize, "the unpack sizes");
    // Sizes are listed folder by folder, one per coder output, in output order.
    for (Folder& f : s.folders)
        for (auto& size : f.outSizes)
            size = h.number();
    for (;;) {
        const uint8_t id = h.byte();
        if (id == kEnd)
            break;
        if (id != kCrc)
            throw corrupt("unknown unpack info property");
        std::vector<bool> defined;
        std::vector<uint32_t> crcs;
        readDigests(h, s.folders.size(), defined, crcs);
        for (size_t i = 0; i < s.folders.size(); ++i) {
            s.folders[i].hasCrc = defined[i];
            s.folders[i].crc = crcs[i];
        }
    }
}

void readSubStreamsInfo(HeaderBytes& h, StreamsInfo& s)
{
    // Without a kNumUnpackStream property, each folder holds exactly one substream.
    s.substreamCounts.assign(s.folders.size(), 1);
    uint8_t id = h.byte();
    if (id == kNumUnpackStream) {
        uint64_t total = 0;
        for (auto& n : s.substreamCounts) {
            n = h.count("substreams");
            total += n;
            // The running total is capped so that the sum and the later size_t reserve stay in
            // range.
            if (total > 0x7FFFFFFF)
                throw corrupt("too many substreams");
        }
        id = h.byte();
    }
    uint64_t total = 0;
    for (uint32_t n : s.substreamCounts)
        total += n;
    // Rejects counts the remaining header could not describe, at most eight per byte left plus one
    // per folder, before reserve allocates.
    if (total > uint64_t(h.left()) * 8 + s.folders.size())
        throw corrupt("too many substreams");
    s.substreams.clear();
    s.substreams.reserve(size_t(total));
    for (size_t f = 0; f < s.folders.size(); ++f) {
        const uint32_t n = s.substreamCounts[f];
        // A folder with zero substreams adds no entries to substreams.
        if (n == 0)
            continue;
        uint64_t sum = 0;
        // Every substream but the last gets an explicit size (0 if kSize is absent), and the last
        // gets the remainder. Example: a folder of 100 with n = 3 and sizes 30 and 50 gives a last
        // size of 20. The check sum < sub.size catches wraparound.
        for (uint32_t i = 0; i + 1 < n; ++i) {
            Substream sub;
            if (id == kSize)
                sub.size = h.number();
            sum += sub.size;
            if (sum < sub.size || sum > s.folders[f].size())
                throw corrupt("substream sizes exceed their folder");
            s.substreams.push_back(sub);
        }
        Substream last;
        last.size = s.folders[f].size() - sum;
        s.substreams.push_back(last);
    }
    if (id == kSize)
        id = h.byte();
    // CRCs are listed only for streams whose folder CRC does not already cover them.
    size_t unknown = 0;
    for (size_t f = 0; f < s.folders.size(); ++f)
        if (!(s.substreamCounts[f] == 1 && s.folders[f].hasCrc))
            unknown += s.substreamCounts[f];
    // Digests cover only the unknown streams, in order. Example: counts {1 with folder CRC, 3}
    // give unknown = 3, so digests 0 to 2 go to substreams 1 to 3, and substream 0 copies the
    // folder CRC.
    while (id != kEnd) {
        if (id != kCrc)
            throw corrupt("unknown substream property");
        std::vector<bool> defined;
        std::vector<uint32_t> crcs;
        readDigests(h, unknown, defined, crcs);
        size_t k = 0, sub = 0;
        for (size_t f = 0; f < s.folders.size(); ++f) {
            const uint32_t n = s.substreamCounts[f];
            if (n == 1 && s.folders[f].hasCrc) {
                s.substreams[sub].hasCrc = true;
                s.substreams[sub].crc = s.folders[f].crc;
                ++sub;
                continue;
            }
            for (uint32_t i = 0; i < n; ++i, ++k, ++sub) {
                s.substreams[sub].hasCrc = defined[k];
                s.substreams[sub].crc = crcs[k];
            }
        }
        id = h.byte();
    }
    // Without a CRC list, a lone substream still has its folder's CRC.
    size_t sub = 0;
    for (size_t f = 0; f < s.folders.size(); ++f) {
        if (s.substreamCounts[f] == 1 && s.folders[f].hasCrc && !s.substreams[sub].hasCrc) {
            s.substreams[sub].hasCrc = true;
            s.substreams[sub].crc = s.folders[f].crc;
        }
        sub += s.substreamCounts[f];
    }
}

void readStreamsInfo(HeaderBytes& h, StreamsInfo& s)
{
    // Properties may arrive in any order here. readUnpackInfo still needs pack info first, and
    // readSubStreamsInfo needs the folders.
    bool haveSubstreams = false;
    for (;;) {
        const uint8_t id = h.byte();
        if (id == kEnd)
            break;
        if (id == kPackInfo)
            readPackInfo(h, s);
        else if (id == kUnpackInfo)
            readUnpackInfo(h, s);
        else if (id == kSubStreamsInfo) {
            readSubStreamsInfo(h, s);
            haveSubstreams = true;
        } else
            throw corrupt("unknown streams property");
    }
    // Without substream info, each folder is one substream with the folder's full size and CRC.
    if (!haveSubstreams) {
        s.substreamCounts.assign(s.folders.size(), 1);
        s.substreams.clear();
        for (const Folder& f : s.folders)
            s.substreams.push_back(Substream{f.size(), f.hasCrc, f.crc});
    }
}

// Each name is UTF-16LE ending at a zero unit, and names are assigned to entries in order. Because
// h is bounded by the property size, a short list throws.
void readNames(HeaderBytes& h, std::vector<Entry>& entries)
{
    if (h.byte() != 0)
        throw corrupt("external names");
    for (Entry& e : entries) {
        for (;;) {
            const uint8_t* p = h.take(2);
            const char16_t c = char16_t(p[0] | (p[1] << 8));
            if (c == 0)
                break;
            e.name.push_back(c);
        }
    }
}

void readFilesInfo(HeaderBytes& h, std::vector<Entry>& entries)
{
    entries.resize(h.count("files"));
    std::vector<bool> emptyStream(entries.size(), false);
    std::vector<bool> emptyFile, anti;
    size_t emptyCount = 0;
    // Zero entries need no name property.
    bool named = entries.empty();
    for (;;) {
        const uint8_t id = h.byte();
        if (id == kEnd)
            break;
        // Every property is prefixed by its size and parsed in its own bounded HeaderBytes.
        // Unknown ones are skipped whole, and no property can read past its own bytes.
        const uint64_t size = h.number();
        if (size > h.left())
            throw corrupt("a file property runs past the header");
        HeaderBytes p(h.take(size_t(size)), size_t(size));
        switch (id) {
        case kEmptyStream:
            emptyStream = p.bits(entries.size());
            emptyCount = 0;
            for (bool b : emptyStream)
                emptyCount += b;
            break;
        case kEmptyFile:
            // The empty-file and anti vectors index only the empty-stream entries. If kEmptyStream
            // has not come yet, emptyCount is 0 and the vector comes out empty.
            emptyFile = p.bits(emptyCount);
            break;
        case kAnti:
            anti = p.bits(emptyCount);
            break;
        case kName:
            readNames(p, entries);
            named = true;
            break;
        case kMTime: {
            const std::vector<bool> defined = p.definedBits(entries.size());
            if (p.byte() != 0)
                throw corrupt("external times");
            for (size_t i = 0; i < entries.size(); ++i)
                if (defined[i]) {
                    entries[i].hasMTime = true;
                    entries[i].mtime = p.u64();
                }
            break;
        }
        case kWinAttributes: {
            const std::vector<bool> defined = p.definedBits(entries.size());
            if (p.byte() != 0)
                throw corrupt("external attributes");
            for (size_t i = 0; i < entries.size(); ++i)
                if (defined[i]) {
                    entries[i].hasAttributes = true;
                    entries[i].attributes = p.u32();
                }
            break;
        }
        default:
            break; // times we do not restore, comments, padding
        }
    }
    if (!named)
        throw corrupt("files without names");
    // k counts the empty-stream entries. Any entry among them not marked as an empty file is a
    // folder. Example: emptyStream {0,1,1} with emptyFile {1,0} makes entry 1 an empty file and
    // entry 2 a folder.
    size_t k = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (!emptyStream[i])
            continue;
        e.hasStream = false;
        const bool isEmptyFile = k < emptyFile.size() && emptyFile[k];
        e.isAnti = k < anti.size() && anti[k];
        e.isFolder = !isEmptyFile;
        ++k;
    }
}

std::vector<uint8_t> readBlock(ArchiveFile& file, uint64_t offset, uint64_t size, const DecodeLimits& limits)
{
    // offset is checked against the file size before file.size() - offset is computed, so that
    // subtraction cannot wrap.
    if (size > limits.maxHeader || offset > file.size() || size > file.size() - offset)
        throw corrupt("the header lies outside the file");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.readAt(offset, bytes.data(), bytes.size());
    return bytes;
}

void checkPackBounds(ArchiveFile& file, uint64_t start, const StreamsInfo& s)
{
    // The caller has already ensured that the file holds start + 32 bytes. Pack data starts
    // packPos bytes past the signature header, and each size is compared with room - end so the
    // running end never overflows.
    const uint64_t room = file.size() - start - 32;
    uint64_t end = s.packPos;
    bool fits = end <= room;
    for (uint64_t size : s.packSizes) {
        fits = fits && size <= room - end;
        if (!fits)
            break;
        end += size;
    }
    if (!fits)
        throw DecodeError("the archive is truncated: its packed data runs past the end of the file");
}

// The header packed into folder 0 of `s`, unpacked and checked.
std::vector<uint8_t> unpackHeader(ArchiveFile& file, uint64_t start, StreamsInfo s, const DecodeLimits& limits)
{
    if (s.folders.size() != 1)
        throw corrupt("a packed header needs exactly one folder");
    checkPackBounds(file, start, s);
    // A temporary Archive lets openFolder find the pack streams through start and
    // packStreamOffset.
    Archive holder;
    holder.start = start;
    holder.streams = std::move(s);
    const uint64_t size = holder.streams.folders[0].size();
    if (size > limits.maxHeader)
        throw corrupt("the packed header is too large");
    std::unique_ptr<ByteSource> source = openFolder(file, holder, 0, limits);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t done = 0;
    // read may return fewer bytes than asked for. A return of 0 means the stream ended before the
    // folder's declared size.
    while (done < bytes.size()) {
        const size_t got = source->read(bytes.data() + done, bytes.size() - done);
        if (got == 0)
            throw corrupt("the packed header ends too early");
        done += got;
    }
    const Folder& f = holder.streams.folders[0];
    if (f.hasCrc && Crc32::of(bytes.data(), bytes.size()) != f.crc)
        throw corrupt("CRC error in the packed header");
    return bytes;
}

} // namespace

// The folder's final output is the first coder output that no bind pair consumes. Example: outputs
// 0 and 1 with a bind pair of outIndex 1 give main output 0, whose size Folder::size() returns.
uint32_t Folder::mainOutput() const
{
    uint32_t total = 0;
    for (const Coder& c : coders)
        total += c.outStreams;
    for (uint32_t o = 0; o < total; ++o) {
        bool bound = false;
        for (const BindPair& b : bindPairs)
            bound = bound || b.outIndex == o;
        if (!bound)
            return o;
    }
    throw corrupt("a folder without an unbound output");
}

// Pack streams lie back to back after the signature header and packPos. Example: start 0, packPos
// 10 and sizes {100, 50} put index 1 at 0 + 32 + 10 + 100 = 142.
uint64_t Archive::packStreamOffset(uint32_t index) const
{
    uint64_t offset = start + 32 + streams.packPos;
    for (uint32_t i = 0; i < index; ++i)
        offset += streams.packSizes[i];
    return offset;
}

// Makes the same checks as the start of readArchive but returns false instead of throwing, and it
// does not check the version or the next header.
bool signatureHeaderAt(ArchiveFile& file, uint64_t start)
{
    if (start > file.size() || file.size() - start < 32)
        return false;
    uint8_t head[32];
    file.readAt(start, head, sizeof head);
    return std::memcmp(head, kSignature, 6) == 0 && le32(head + 8) == Crc32::of(head + 12, 20);
}

Archive readArchive(ArchiveFile& file, uint64_t start, const DecodeLimits& limits)
{
    // Checked before reading, so that file.size() - start and the later subtractions cannot wrap.
    if (start > file.size() || file.size() - start < 32)
        throw DecodeError("no 7z archive found: the file is too short");
    uint8_t head[32];
    file.readAt(start, head, sizeof head);
    if (std::memcmp(head, kSignature, 6) != 0)
        throw DecodeError("no 7z archive found: the signature is missing");
    if (head[6] != 0)
        throw DecodeError("unsupported 7z version " + std::to_string(head[6]) + "." + std::to_string(head[7]));
    // The start header CRC covers bytes 12 to 31. Those hold the next header's offset (relative to
    // the end of the signature header), its size, and its CRC at byte 28.
    if (le32(head + 8) != Crc32::of(head + 12, 20))
        throw corrupt("CRC error in the start header");
    const uint64_t nextOffset = le64(head + 12);
    const uint64_t nextSize = le64(head + 20);
    const uint64_t headerStart = start + 32;
    if (nextOffset > file.size() - headerStart)
        throw DecodeError("the archive is truncated: its header lies past the end of the file");
    std::vector<uint8_t> bytes = readBlock(file, headerStart + nextOffset, nextSize, limits);
    if (Crc32::of(bytes.data(), bytes.size()) != le32(head + 28))
        throw corrupt("CRC error in the header");

    Archive archive;
    archive.start = start;
    // A zero-size header means an archive with no streams and no entries.
    if (bytes.empty())
        return archive; // an empty archive
    // Each pass parses the current bytes afresh. A packed header replaces bytes and repeats the
    // loop, and at most four unpackings are allowed.
    for (int depth = 0;; ++depth) {
        HeaderBytes h(bytes.data(), bytes.size());
        const uint8_t id = h.byte();
        if (id == kEncodedHeader) {
            if (depth == 4)
                throw corrupt("packed headers nested too deep");
            StreamsInfo s;
            readStreamsInfo(h, s);
            bytes = unpackHeader(file, start, std::move(s), limits);
            continue;
        }
        if (id != kHeader)
            throw corrupt("no header");
        uint8_t next = h.byte();
        // The top-level properties are each optional but must come in this fixed order, and
        // anything else before kEnd throws.
        if (next == kArchiveProperties) {
            for (;;) {
                if (h.byte() == 0)
                    break;
                const uint64_t size = h.number();
                if (size > h.left())
                    throw corrupt("an archive property runs past the header");
                h.take(size_t(size));
            }
            next = h.byte();
        }
        if (next == kAdditionalStreamsInfo) {
            // Additional streams are parsed only to move past them and are then discarded.
            StreamsInfo ignored;
            readStreamsInfo(h, ignored);
            next = h.byte();
        }
        if (next == kMainStreamsInfo) {
            readStreamsInfo(h, archive.streams);
            next = h.byte();
        }
        if (next == kFilesInfo) {
            readFilesInfo(h, archive.entries);
            next = h.byte();
        }
        if (next != kEnd)
            throw corrupt("unexpected property in the header");
        break;
    }
    // Also covers the main pack data of an archive whose header was packed, since unpackHeader
    // checked only the header's own streams.
    checkPackBounds(file, start, archive.streams);
    size_t withStream = 0;
    for (const Entry& e : archive.entries)
        withStream += e.hasStream;
    // Entries with streams pair one-to-one, in order, with substreams across all folders.
    if (withStream != archive.streams.substreams.size())
        throw corrupt("the number of files does not match the number of streams");
    return archive;
}

} // namespace pw::sfx
