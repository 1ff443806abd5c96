#pragma once
// A .reg export as text lines. regedit writes "REGEDIT4" files in the ANSI code page
// and "Windows Registry Editor Version 5.00" files in UTF-16LE with a byte-order
// mark; hand-made version 5 files are often UTF-8, so that is taken too. The version
// matters beyond the text encoding: it says how hex(2) and hex(7) data hold text.
#include <string>
#include <string_view>
#include <vector>

namespace pw::reg {

enum class RegFormat { Regedit4, Version5 };

struct RegFileText {
    RegFormat format = RegFormat::Version5;
    std::vector<std::string> lines; // UTF-8, line ends removed; lines[0] is the header
};

// Throws UserError naming `what` when the bytes are no registry export or do not decode.
RegFileText decodeRegFile(std::string_view bytes, std::string_view what);

} // namespace pw::reg
