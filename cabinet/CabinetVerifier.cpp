/*
 * Checks a freshly written cabinet by reading it back with CabinetReader. The file table must list
 * the planned number of files, with the same names and sizes. Each file's decoded bytes must also
 * match the size and CRC-32 recorded while its source was compressed. DigestSink keeps a running
 * digest and an end flag per file index, so a decoding fault can be pinned to the first unfinished
 * file. UserErrors from opening the file pass through unchanged.
 */
#include "cabinet/CabinetVerifier.h"

#include "cabinet/MakecabTexts.h"

#include "cabinet/CabinetFormatError.h"
#include "cabinet/CabinetReader.h"
#include "shell/CodePage.h"
#include "shell/FileOps.h"
#include "shell/UserError.h"

#include <zlib.h>

namespace pw::cab {

namespace {

// Names an entry in messages by its stored name, converted from the ANSI code page to UTF-8, and
// by its source's display path.
std::string describe(const CabinetEntry& e)
{
    return say(text::kEntry, {ansiToUtf8(e.storedName, say(text::kAFileName)), displayPath(e.source)});
}

class DigestSink final : public CabinetSink {
public:
    explicit DigestSink(std::size_t files) : digests_(files), ended_(files, false) {}

    void fileData(std::size_t index, std::span<const std::uint8_t> bytes) override { digests_[index].add(bytes); }
    void fileEnd(std::size_t index) override { ended_[index] = true; }

    const SourceDigest& digest(std::size_t index) const { return digests_[index]; }
    // The first file not read to its end: the one a decoding fault is in, or after.
    std::size_t firstUnfinished() const
    {
        // Files end in index order, because extraction goes folder by folder and each folder holds
        // consecutive entries. For flags {true, true, false} the answer is 2; when every file
        // ended it is the entry count, which selects the message without a file name.
        std::size_t i = 0;
        while (i < ended_.size() && ended_[i])
            ++i;
        return i;
    }

private:
    std::vector<SourceDigest> digests_;
    std::vector<bool> ended_;
};

} // namespace

void SourceDigest::add(std::span<const std::uint8_t> bytes)
{
    // crc starts at 0, zlib's initial value, so successive calls give the CRC of all bytes added
    // so far.
    crc = static_cast<std::uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
    size += bytes.size();
}

void verifyCabinet(const std::filesystem::path& written, const std::string& shownName,
                   const std::vector<CabinetEntry>& entries, const std::vector<SourceDigest>& expected)
{
    const auto notMade = [&](const std::string& why) { return UserError(say(text::kNotMade, {shownName, why})); };
    DigestSink sink(entries.size());
    try {
        CabinetReader reader(written, shownName);
        // The count is checked before extract, so every file index the reader hands the sink is in
        // range of the sink's vectors.
        if (reader.files().size() != entries.size())
            throw notMade(say(text::kFileCount, {std::to_string(reader.files().size()), std::to_string(entries.size())}));
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (reader.files()[i].name != entries[i].storedName || reader.files()[i].size != entries[i].size)
                throw notMade(say(text::kOtherNameOrSize, {std::to_string(i + 1), describe(entries[i])}));
        reader.extract(sink);
    } catch (const CabinetFormatError& e) {
        const std::size_t at = sink.firstUnfinished();
        throw notMade(at < entries.size() ? say(text::kDoesNotReadBackAt, {describe(entries[at]), e.what()})
                                          : say(text::kDoesNotReadBack, {e.what()}));
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SourceDigest& got = sink.digest(i);
        if (got.size != expected[i].size || got.crc != expected[i].crc)
            throw notMade(say(text::kDecodesDifferently,
                              {describe(entries[i]), std::to_string(got.size), std::to_string(got.crc),
                               std::to_string(expected[i].size), std::to_string(expected[i].crc)}));
    }
}

} // namespace pw::cab
