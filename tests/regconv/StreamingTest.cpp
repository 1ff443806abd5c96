// The converter reads an export in pieces: where the pieces end must not matter, even
// inside a CR LF pair or a UTF-16 code unit, and an export is never read whole.
#include "AddRegReader.h"
#include "regconv/RegToInf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace regtest {
namespace {

// Line ends of every kind, a wrapped hex value, text of more than one byte per character.
const std::string kExport = "Windows Registry Editor Version 5.00\n"
                            "\n"
                            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme]\r"
                            "\"Name\"=\"值 50%\"\r\n"
                            "\"Path\"=hex(2):25,00,53,00,79,00,73,00,74,00,65,00,6d,00,52,00,6f,00,6f,00,74,00,\\\r\n"
                            "  25,00,00,00\n"
                            "[HKEY_CURRENT_USER\\Software\\Acme\\Empty]\r"
                            "\r"
                            "[-HKEY_CURRENT_USER\\Software\\Old]\r\n";

std::string convertInPieces(const std::string& bytes, std::size_t pieceSize, std::vector<std::string>& warnings)
{
    std::string_view rest = bytes;
    std::string inf;
    warnings = pw::reg::convertRegFile(
        [&](char* buffer, std::size_t size) {
            const std::size_t n = std::min({size, pieceSize, rest.size()});
            if (n > 0)
                std::memcpy(buffer, rest.data(), n);
            rest.remove_prefix(n);
            return n;
        },
        [&](std::string_view piece) { inf += piece; }, "in.reg", true);
    return inf;
}

TEST(Streaming, PieceBoundariesDoNotChangeTheResult)
{
    // Raw bytes, so that the mixed line ends above stay as written.
    std::string utf16 = utf16z(kExport);
    utf16.resize(utf16.size() - 2);
    for (const std::string& bytes : {kExport, "\xEF\xBB\xBF" + kExport, "\xFF\xFE" + utf16}) {
        const pw::reg::InfConversion whole = pw::reg::convertRegToInf(bytes, "in.reg", true);
        ASSERT_NE(whole.infBytes.find("0x00020000,\"%%SystemRoot%%\""), std::string::npos) << whole.infBytes;
        ASSERT_EQ(whole.warnings.size(), 1u);
        for (std::size_t pieceSize : {1u, 2u, 3u, 7u, 64u}) {
            std::vector<std::string> warnings;
            EXPECT_EQ(convertInPieces(bytes, pieceSize, warnings), whole.infBytes) << "pieces of " << pieceSize;
            EXPECT_EQ(warnings, whole.warnings);
        }
    }
}

} // namespace
} // namespace regtest
