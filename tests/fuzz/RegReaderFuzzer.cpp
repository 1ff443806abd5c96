// Feeds arbitrary bytes through the .reg reader and the AddReg writer. Bad input must
// end in a UserError, never a crash or a hang; good input must give an INF whose
// AddReg section the capture can lift out whole.
#include "regconv/RegToInf.h"
#include "shell/UserError.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Lines the capture would treat as section boundaries may only be our own headers.
void checkSection(const std::string& inf)
{
    const std::string_view text = inf;
    const auto start = text.find("[Reg_AddReg]\r\n");
    const auto end = text.rfind("[Strings]\r\n");
    if (start == std::string_view::npos || end == std::string_view::npos || end < start)
        std::abort();
    std::string_view section = text.substr(start + 14, end - start - 14);
    while (!section.empty()) {
        const auto eol = section.find("\r\n");
        if (eol == std::string_view::npos)
            std::abort(); // every line ends in CR LF
        const std::string_view line = section.substr(0, eol);
        if (line.starts_with("[") || line.find_first_of("\r\n") != std::string_view::npos)
            std::abort();
        section.remove_prefix(eol + 2);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        checkSection(pw::reg::convertRegToInf(bytes, "fuzz.reg", true).infBytes);
    } catch (const pw::UserError&) {
    }
    return 0;
}
