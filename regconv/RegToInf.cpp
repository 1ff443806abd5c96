#include "regconv/RegToInf.h"

#include "regconv/AddRegWriter.h"
#include "regconv/RegFileParser.h"
#include "regconv/RegFileText.h"
#include "shell/CodePage.h"

namespace pw::reg {

InfConversion convertRegToInf(std::string_view regBytes, std::string_view what, bool withStrings)
{
    const RegFileText file = decodeRegFile(regBytes, what);
    const AddRegLines section = writeAddRegLines(parseRegFile(file, what));
    InfConversion result;
    result.infBytes = utf8ToAnsi(addRegInfText(section, withStrings), "the converted INF text");
    for (const auto& warning : section.warnings)
        result.warnings.push_back(std::string(what) + ", " + warning);
    return result;
}

} // namespace pw::reg
