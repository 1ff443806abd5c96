/*
 * Converts an export to INF text by streaming. The INF head is converted to ANSI and placed in
 * pending, parseRegFile passes each entry to AddRegWriter to append to pending, and pending goes
 * to write whenever it reaches 64 KiB. The tail is appended and written last. The in-memory
 * variant feeds a string through the same path.
 */
#include "regconv/RegToInf.h"

#include "regconv/Reg2infTexts.h"

#include "regconv/AddRegWriter.h"
#include "regconv/RegFileParser.h"
#include "shell/CodePage.h"

#include <algorithm>
#include <cstring>

namespace pw::reg {

namespace {

// Output is handed on in pieces of about this size rather than line by line.
constexpr std::size_t kWriteSize = 64 * 1024;

} // namespace

std::vector<std::string> convertRegFile(const ReadBytes& read, const WriteBytes& write, std::string_view what,
                                        bool withStrings)
{
    RegFileLines lines(read, what);
    AddRegWriter writer;
    std::string pending = utf8ToAnsi(addRegInfHead(), say(text::kConvertedText));
    parseRegFile(lines, what, [&](Entry&& entry) {
        writer.write(entry, pending);
        // Output is written only at or above the threshold, so a small export is written in a
        // single call.
        if (pending.size() >= kWriteSize) {
            write(pending);
            pending.clear();
        }
    });
    pending += utf8ToAnsi(addRegInfTail(withStrings), say(text::kConvertedText));
    // Always called, even when pending holds only the tail.
    write(pending);

    std::vector<std::string> warnings;
    // Each warning is prefixed with the export's name.
    for (const auto& warning : writer.warnings())
        warnings.push_back(say(text::kInFile, {what, warning}));
    return warnings;
}

InfConversion convertRegToInf(std::string_view regBytes, std::string_view what, bool withStrings)
{
    InfConversion result;
    // regBytes is captured by reference and shortened on each call, so repeated reads walk through
    // it and return 0 once it is used up.
    const ReadBytes read = [&regBytes](char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, regBytes.size());
        if (n > 0)
            std::memcpy(buffer, regBytes.data(), n);
        regBytes.remove_prefix(n);
        return n;
    };
    result.warnings =
        convertRegFile(read, [&result](std::string_view bytes) { result.infBytes += bytes; }, what, withStrings);
    return result;
}

} // namespace pw::reg
