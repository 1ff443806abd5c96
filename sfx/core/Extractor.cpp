/*
 * Turns a parsed archive into calls on an ExtractSink. extractArchive reads the header and checks
 * every entry name first. It then walks the entries in header order and asks StreamWalker for the
 * next substream whenever an entry has data. StreamWalker opens one folder decoder at a time and
 * advances through the folders in step with the entries, so substreams line up with files only
 * while entries are visited in order. Folder metadata is applied in a second pass, and testArchive
 * runs the same path with a sink that drops everything.
 */
#include "sfx/core/Extractor.h"

#include "sfx/core/ArchiveReader.h"
#include "sfx/core/Crc32.h"
#include "sfx/core/DecodeError.h"
#include "sfx/core/EntryPath.h"
#include "sfx/core/FolderDecoder.h"
#include "sfx/core/TextCodec.h"

#include <memory>
#include <vector>

namespace pw::sfx {

namespace {

constexpr uint32_t kAttributeDirectory = 0x10;

// Copies only the attribute and time fields; flags the entry lacks stay false with zero values.
EntryMeta metaOf(const Entry& e)
{
    EntryMeta m;
    m.hasAttributes = e.hasAttributes;
    m.attributes = e.attributes;
    m.hasMTime = e.hasMTime;
    m.mtime = e.mtime;
    return m;
}

// Drops every call, and progress keeps the base class's empty body.
class NullSink : public ExtractSink {
public:
    void makeFolder(const std::u16string&) override {}
    void beginFile(const std::u16string&) override {}
    void write(const uint8_t*, size_t) override {}
    void endFile(const EntryMeta&) override {}
    void finishFolder(const std::u16string&, const EntryMeta&) override {}
};

// Hands out the substreams of the folders one after another.
class StreamWalker {
public:
    StreamWalker(ArchiveFile& file, const Archive& archive, const DecodeLimits& limits)
        : file_(file), archive_(archive), limits_(limits), buffer_(1 << 16)
    {
    }

    // Copies the next substream to the sink, checking its CRC.
    void next(ExtractSink& sink, const std::u16string& name, uint64_t& done, uint64_t total)
    {
        const StreamsInfo& s = archive_.streams;
        // Skips folders whose substream count is zero and drops the previous decoder first. It
        // throws if entries still want data after the last folder.
        while (left_ == 0) {
            if (folder_ == s.folders.size())
                throw DecodeError("the archive header is corrupt (more files than streams)");
            left_ = s.substreamCounts[folder_];
            source_.reset();
            if (left_ != 0)
                source_ = openFolder(file_, archive_, uint32_t(folder_), limits_);
            ++folder_;
        }
        // substream_ indexes the flat substream list across all folders, so it advances in step
        // with left_.
        const Substream& sub = s.substreams[substream_++];
        --left_;
        Crc32 crc;
        uint64_t remaining = sub.size;
        // Example: a 100000-byte substream with the 65536-byte buffer asks for 65536 bytes, then
        // 34464, reading again whenever the source returns less.
        while (remaining > 0) {
            const size_t want = remaining < buffer_.size() ? size_t(remaining) : buffer_.size();
            const size_t got = source_->read(buffer_.data(), want);
            // A zero read before sub.size bytes arrived means the folder stream is shorter than
            // the header claims.
            if (got == 0)
                throw DecodeError("the archive is corrupt: the data of \"" + utf16ToUtf8(name) + "\" ends early");
            crc.update(buffer_.data(), got);
            sink.write(buffer_.data(), got);
            remaining -= got;
            done += got;
            sink.progress(done, total);
        }
        // The CRC is compared only after every byte went to the sink, so the caller reaches
        // endFile only when it matched.
        if (sub.hasCrc && crc.value() != sub.crc)
            throw DecodeError("the archive is corrupt: CRC error in \"" + utf16ToUtf8(name) + "\"");
    }

private:
    ArchiveFile& file_;
    const Archive& archive_;
    const DecodeLimits& limits_;
    std::vector<uint8_t> buffer_;
    std::unique_ptr<ByteSource> source_;
    size_t folder_ = 0;
    size_t substream_ = 0;
    // Substreams still to hand out from the folder opened last.
    uint32_t left_ = 0;
};

} // namespace

void extractArchive(ArchiveFile& file, uint64_t start, ExtractSink& sink, const DecodeLimits& limits)
{
    const Archive archive = readArchive(file, start, limits);

    // Every name is validated before any sink call, so a bad name throws before anything is
    // created. Anti entries get an empty path, which is never used.
    std::vector<std::u16string> paths;
    uint64_t total = 0;
    for (const Entry& e : archive.entries) {
        paths.push_back(e.isAnti ? std::u16string() : safeEntryPath(e.name));
    }
    for (const Substream& sub : archive.streams.substreams)
        total += sub.size;

    StreamWalker walker(file, archive, limits);
    uint64_t done = 0;
    for (size_t i = 0; i < archive.entries.size(); ++i) {
        const Entry& e = archive.entries[i];
        if (e.isAnti)
            continue;
        // An entry without a stream whose directory attribute bit is set is treated as a folder
        // even when isFolder is false.
        const bool folder = e.isFolder || (!e.hasStream && e.hasAttributes && (e.attributes & kAttributeDirectory));
        if (folder) {
            sink.makeFolder(paths[i]);
            continue;
        }
        sink.beginFile(paths[i]);
        // A file without a stream gets beginFile and endFile with no data and does not consume a
        // substream.
        if (e.hasStream)
            walker.next(sink, e.name, done, total);
        sink.endFile(metaOf(e));
    }
    // Second pass, so folder times and attributes are set only after everything inside them was
    // written.
    for (size_t i = 0; i < archive.entries.size(); ++i) {
        const Entry& e = archive.entries[i];
        if (e.isFolder && !e.isAnti)
            sink.finishFolder(paths[i], metaOf(e));
    }
}

void testArchive(ArchiveFile& file, uint64_t start, const DecodeLimits& limits)
{
    NullSink sink;
    extractArchive(file, start, sink, limits);
}

} // namespace pw::sfx
