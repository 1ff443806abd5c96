#pragma once
// What one program entry puts into the installer, found before 7-Zip runs. 7-Zip
// follows links: a link to a file packs that file under the link's name, a link to a
// folder that folder's contents. The walk here does the same, so the items it expects
// are the items 7-Zip packs, and it refuses up front what 7-Zip would only warn about
// and leave out: a link to nothing, a file or folder that cannot be read, something
// that is neither (a FIFO, a socket, a device), and a link back to a folder that holds
// it, which 7-Zip would follow until the paths grow too long.
#include "t13/InstallerContents.h"
#include "t13/T13Texts.h"

#include <vector>

namespace pw::t13 {

// The items of one entry, folders included, in walk order. Throws UserError naming
// the entry and the item that cannot be packed.
std::vector<ExpectedItem> programEntryItems(const ProgramSource& source);

} // namespace pw::t13
