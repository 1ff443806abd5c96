#pragma once
// The converter behind `packwright reg2inf`: a .reg export in, the bytes of an INF
// file with its AddReg section out, in the ANSI code page with CR LF line ends. It
// streams: the export is read, converted and written statement by statement, so a
// large export costs no more memory than its longest statement.
#include "regconv/RegFileLines.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::reg {

// Takes the INF bytes piece by piece, in order.
using WriteBytes = std::function<void(std::string_view bytes)>;

// `what` names the export in messages. Throws UserError on bad input; what was
// written before then is no INF. Returns the warnings about statements kept only as
// comments.
std::vector<std::string> convertRegFile(const ReadBytes& read, const WriteBytes& write, std::string_view what,
                                        bool withStrings);

struct InfConversion {
    std::string infBytes;
    std::vector<std::string> warnings; // statements kept only as comments
};

// The same for an export in memory.
InfConversion convertRegToInf(std::string_view regBytes, std::string_view what, bool withStrings);

} // namespace pw::reg
