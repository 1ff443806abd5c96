#pragma once
// With SOURCE_DATE_EPOCH set, files the run made itself (the installer, Entries.ini)
// must not carry the moment they were made into an archive: before 7-Zip packs them
// their times become that moment. Operands outside the current folder are the user's
// sources, which are only read, so they are left alone.
#include "cmdhost/HostContext.h"

#include <string>
#include <vector>

namespace pw::cmd {

// `operands`: the 7-Zip operands after the archive, as the batch file names them.
void settleWorkFileTimes(const std::vector<std::string>& operands, const HostContext& ctx);

} // namespace pw::cmd
