#pragma once
// The subset of makecab's directive language the generators write: one source file
// per line (quoted or bare), ".Set Var=Value" lines, ";" comments and blank lines.
// Anything else is an error that names the line.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pw::cab {

struct DirectiveSetting {
    std::string name;
    std::string value;
    int line = 0;
};

struct DirectiveSource {
    std::string path; // UTF-8, as written (backslashes kept)
    int line = 0;
};

struct Directives {
    std::vector<DirectiveSetting> settings;
    std::vector<DirectiveSource> sources;
};

// `text` is UTF-8; `fileName` names the directive file in messages.
Directives parseDirectives(std::string_view text, const std::string& fileName);

// The same for the bytes of a directive file in the ANSI code page, each line decoded
// on its own, so that bytes the code page cannot read are named with their line.
Directives readDirectiveFile(std::string_view bytes, const std::string& fileName);

// A ".Set" / "/d" value without its enclosing double quotes.
std::string unquoteValue(std::string_view value);

// Splits "Var=Value"; throws UserError naming `where` when there is no name.
std::pair<std::string, std::string> splitAssignment(std::string_view text, const std::string& where);

} // namespace pw::cab
