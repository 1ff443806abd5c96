/*
 * Builds .reg file bytes in a chosen encoding and runs the reg2inf command in-process on a
 * temporary copy. It then reads back the INF that was written, converting it from ANSI to UTF-8,
 * and pulls out its AddReg lines.
 */
#include "Conversion.h"

#include "AddRegReader.h"
#include "regconv/Reg2infCommand.h"
#include "shell/CodePage.h"
#include "support/TempDir.h"

namespace regtest {

std::string regFileBytes(const std::string& text, Encoding encoding)
{
    // Each \n becomes CR LF, as regedit writes it.
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    switch (encoding) {
    case Encoding::Utf16Bom: {
        // utf16z appends a NUL that the file does not end with, so its two bytes are cut before
        // the FF FE byte-order mark is put in front.
        std::string bytes = utf16z(crlf);
        bytes.resize(bytes.size() - 2);
        return "\xFF\xFE" + bytes;
    }
    case Encoding::Utf8Bom:
        return "\xEF\xBB\xBF" + crlf;
    case Encoding::Utf8:
        return crlf;
    case Encoding::Ansi:
        return pw::utf8ToAnsi(crlf, "test export");
    }
    return crlf;
}

Converted convertInProcess(const std::string& regBytes)
{
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "in.reg", regBytes);
    Converted result;
    // Passes -w and -t as a user would; the output is read only if it exists, so a failed run
    // leaves infUtf8 empty.
    result.exitCode = pw::runReg2infCommand({"-w", "-t", (dir / "in.reg").string(), (dir / "out.inf").string()});
    if (std::filesystem::exists(dir / "out.inf"))
        result.infUtf8 = pw::ansiToUtf8(pwtest::readFile(dir / "out.inf"), "out.inf");
    return result;
}

std::vector<std::string> crlfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find("\r\n", start);
        if (end == std::string::npos) {
            // A last line without CR LF is kept, and a trailing CR LF adds no empty line.
            if (start < text.size())
                lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

std::vector<std::string> addRegSection(const std::string& infUtf8)
{
    std::vector<std::string> section;
    bool inside = false;
    for (const auto& line : crlfLines(infUtf8)) {
        if (!line.empty() && line.front() == '[') {
            // A header ending in _AddReg] opens the section, and any other header closes it again.
            inside = line.size() >= 8 && line.ends_with("_AddReg]");
            continue;
        }
        if (inside)
            section.push_back(line);
    }
    return section;
}

} // namespace regtest
