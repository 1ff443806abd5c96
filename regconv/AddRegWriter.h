#pragma once
// Turns .reg statements into INF AddReg lines, the form setup reads:
//   ROOT,"subkey","value name",FLAGS,data...
// Text fields are quoted with inner quotes doubled and % doubled (setup would take
// %name% for a string substitution). The flags are the documented AddReg ones: text
// 0x00000000, expandable text 0x00020000, multi-string 0x00010000 (one quoted field
// per string), DWORD 0x00010001, binary 0x00000001, REG_NONE 0x00020001 and any
// other type as binary with the type in the high word; 0x00000010 creates a key and
// 0x00000004 deletes a value. Long data is split over continuation lines.
//
// AddReg cannot delete a key, and a few text values have no INF form (a NUL inside a
// REG_SZ, a line break, bytes that are no text). Such statements become ';' comment
// lines plus a warning, never a silent loss. Every line must fit the ANSI code page;
// a character that does not is a UserError naming the key and value.
#include "regconv/RegistryEntry.h"

#include <string>
#include <vector>

namespace pw::reg {

struct AddRegLines {
    std::vector<std::string> lines;    // UTF-8, without line ends
    std::vector<std::string> warnings; // one per statement that became a comment
};

AddRegLines writeAddRegLines(const std::vector<Entry>& entries);

// The whole INF file as UTF-8 with CR LF line ends: [Version], the AddReg section
// and, when `withStrings`, an empty [Strings] section after it.
std::string addRegInfText(const AddRegLines& section, bool withStrings);

} // namespace pw::reg
