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
#include "shell/TextConverter.h"

#include <string>
#include <vector>

namespace pw::reg {

// A statement AddReg cannot express is named twice: in the INF comment, whose bytes
// are fixed, and in the warning, in the user's language.
struct Wording {
    std::string comment;
    std::string said;
};

class AddRegWriter {
public:
    AddRegWriter();

    // Appends the AddReg lines of one statement to `ansi`, in the ANSI code page, each
    // ended by CR LF.
    void write(const Entry& entry, std::string& ansi);

    // One per statement that became a comment, naming its line.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    void notConverted(int line, const Wording& what, const Wording& problem);
    void lines(int line, const KeyCreate& s);
    void lines(int line, const KeyDelete& s);
    void lines(int line, const ValueDelete& s);
    void lines(int line, const ValueSet& s);

    std::vector<std::string> lines_; // UTF-8, of the statement being written
    std::vector<std::string> warnings_;
    TextConverter codePage_;
    std::string converted_;
};

// The INF file around the AddReg lines, UTF-8 with CR LF line ends: [Version] up to
// the section header, and after the lines, when `withStrings`, an empty [Strings]
// section.
std::string addRegInfHead();
std::string addRegInfTail(bool withStrings);

} // namespace pw::reg
