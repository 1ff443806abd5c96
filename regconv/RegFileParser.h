#pragma once
// Reads the statements of a .reg export: key headers [ROOT\path], key deletions
// [-ROOT\path], values "name"=... and @=..., value deletions "name"=-, with the
// escapes \\ and \", continuation lines ending in \, comments and blank lines. The
// reader checks form only; what INF can express is the writer's business.
#include "regconv/RegFileLines.h"
#include "regconv/RegistryEntry.h"

#include <functional>
#include <string_view>

namespace pw::reg {

// Hands each statement to `emit` in file order as soon as it is complete, reading the
// lines that follow the header. Throws UserError naming `what` and the line number for
// malformed input. A key header followed by no values yields a KeyCreate; otherwise
// its values create it.
void parseRegFile(RegFileLines& lines, std::string_view what, const std::function<void(Entry&&)>& emit);

} // namespace pw::reg
