/*
 * Locates the parts of a self-extracting file. peOverlayStart reads the PE section table to find
 * where appended data begins. findSfxLayout then searches up to 1 MiB from that point for an
 * optional configuration block, and for the first 7z signature that signatureHeaderAt accepts.
 */
#include "sfx/core/SfxLayout.h"

#include "sfx/core/ArchiveReader.h"
#include "sfx/core/DecodeError.h"

#include <cstring>
#include <vector>

namespace pw::sfx {

namespace {

constexpr size_t kSearchWindow = 1 << 20;

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

uint64_t peOverlayStart(ArchiveFile& file)
{
    uint8_t dos[64];
    if (file.size() < sizeof dos)
        return 0;
    file.readAt(0, dos, sizeof dos);
    if (dos[0] != 'M' || dos[1] != 'Z')
        return 0;
    // Offset 60 of the DOS header holds the file position of the PE header.
    const uint32_t peAt = le32(dos + 60);
    uint8_t pe[24];
    if (uint64_t(peAt) + sizeof pe > file.size())
        return 0;
    file.readAt(peAt, pe, sizeof pe);
    if (std::memcmp(pe, "PE\0\0", 4) != 0)
        return 0;
    // In the 24-byte PE and COFF header, bytes 6-7 give the section count and bytes 20-21 the
    // optional header size; the section table follows the optional header.
    const unsigned sections = pe[6] | (pe[7] << 8);
    const unsigned optionalSize = pe[20] | (pe[21] << 8);
    const uint64_t table = uint64_t(peAt) + 24 + optionalSize;
    uint64_t end = 0;
    for (unsigned i = 0; i < sections; ++i) {
        uint8_t s[40];
        if (table + 40 * (i + 1) > file.size())
            return 0;
        file.readAt(table + 40 * i, s, sizeof s);
        // Each 40-byte section entry has its raw size at 16 and its file offset at 20; the largest
        // offset + size wins, e.g. 0x400 + 0x200 gives 0x600.
        const uint64_t last = uint64_t(le32(s + 20)) + le32(s + 16);
        if (last > end)
            end = last;
    }
    return end;
}

SfxLayout findSfxLayout(ArchiveFile& file, uint64_t from)
{
    if (from > file.size())
        throw DecodeError("no archive is attached to this installer");
    const size_t span = file.size() - from < kSearchWindow ? size_t(file.size() - from) : kSearchWindow;
    std::vector<uint8_t> bytes(span);
    file.readAt(from, bytes.data(), span);
    const std::string text(bytes.begin(), bytes.end());

    SfxLayout layout;
    size_t searchFrom = 0;
    static const std::string begin = ";!@Install@!UTF-8!";
    static const std::string end = ";!@InstallEnd@!";
    const size_t b = text.find(begin);
    // The configuration counts only if it starts within the first 16 bytes, and the signature
    // search then begins after its end marker.
    if (b != std::string::npos && b <= 16) {
        const size_t e = text.find(end, b);
        if (e == std::string::npos)
            throw DecodeError("the installer configuration has no ;!@InstallEnd@! line");
        layout.hasConfig = true;
        layout.configText = text.substr(b + begin.size(), e - b - begin.size());
        searchFrom = e + end.size();
    }
    // find jumps to the next 6-byte signature match, and ++at steps past a match that
    // signatureHeaderAt rejects; the search stops once fewer than 32 bytes remain.
    for (size_t at = searchFrom; at + 32 <= span; ++at) {
        at = text.find(std::string(reinterpret_cast<const char*>(kSignature), 6), at);
        if (at == std::string::npos)
            break;
        if (signatureHeaderAt(file, from + at)) {
            layout.archiveStart = from + at;
            return layout;
        }
    }
    throw DecodeError("no archive is attached to this installer");
}

} // namespace pw::sfx
