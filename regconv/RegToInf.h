#pragma once
// The converter behind `packwright reg2inf`: a .reg export in, the bytes of an INF
// file with its AddReg section out, in the ANSI code page with CR LF line ends.
#include <string>
#include <string_view>
#include <vector>

namespace pw::reg {

struct InfConversion {
    std::string infBytes;
    std::vector<std::string> warnings; // statements kept only as comments
};

// `what` names the export in messages. Throws UserError on bad input.
InfConversion convertRegToInf(std::string_view regBytes, std::string_view what, bool withStrings);

} // namespace pw::reg
