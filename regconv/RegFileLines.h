#pragma once
// A .reg export as text lines, read a piece at a time so that a large export never
// sits in memory whole. regedit writes "REGEDIT4" files in the ANSI code page and
// "Windows Registry Editor Version 5.00" files in UTF-16LE with a byte-order mark;
// hand-made version 5 files are often UTF-8, so that is taken too. The version
// matters beyond the text encoding: it says how hex(2) and hex(7) data hold text.
//
// Lines end as text-mode reading on Windows sees them: at CR LF, a lone CR or a lone
// LF, in code units of the file's encoding; each line is decoded on its own, so bytes
// that do not decode are reported with their line.
#include "shell/TextConverter.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pw::reg {

enum class RegFormat { Regedit4, Version5 };

// Fills `buffer` with up to `size` bytes of the export; 0 only at its end.
using ReadBytes = std::function<std::size_t(char* buffer, std::size_t size)>;

class RegFileLines {
public:
    // Reads and checks the header line. Throws UserError naming `what` when the bytes
    // are no registry export.
    RegFileLines(ReadBytes read, std::string_view what);

    RegFormat format() const { return format_; }

    // The next line as UTF-8 without its line end; false at the end of the export.
    // Throws UserError naming the line when its bytes do not decode.
    bool next(std::string& line);

    // The 1-based number of the line `next` returned last (the header is line 1).
    int lineNumber() const { return lineNumber_; }

private:
    bool nextRaw(std::string_view& raw);
    bool fill();

    ReadBytes read_;
    std::string what_;
    std::size_t unit_ = 1; // 2 in UTF-16LE
    std::unique_ptr<TextConverter> decoder_;
    std::string encodingReason_; // why decoder_ reads the encoding it reads
    std::string buffer_;
    std::size_t start_ = 0; // where the next line begins in buffer_
    bool atEnd_ = false;
    int lineNumber_ = 0;
    RegFormat format_ = RegFormat::Version5;
};

} // namespace pw::reg
