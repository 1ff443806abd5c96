#pragma once
// Reads the statements of a .reg export: key headers [ROOT\path], key deletions
// [-ROOT\path], values "name"=... and @=..., value deletions "name"=-, with the
// escapes \\ and \", continuation lines ending in \, comments and blank lines. The
// reader checks form only; what INF can express is the writer's business.
#include "regconv/RegFileText.h"
#include "regconv/RegistryEntry.h"

#include <string_view>
#include <vector>

namespace pw::reg {

// Throws UserError naming `what` and the line number for malformed input. A key
// header followed by no values yields a KeyCreate; otherwise its values create it.
std::vector<Entry> parseRegFile(const RegFileText& file, std::string_view what);

} // namespace pw::reg
