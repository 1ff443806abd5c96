/*
 * Doubles each percent sign and copies every other byte unchanged, e.g. "50%" becomes "50%%".
 */
#include "shell/InfString.h"

namespace pw {

std::string infStringText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '%')
            out += c;
        out += c;
    }
    return out;
}

} // namespace pw
