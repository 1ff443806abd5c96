#pragma once
// A command host running in a fresh folder, its output and messages captured.
#include "cmdhost/CommandHost.h"
#include "support/TempDir.h"

#include <sstream>

namespace pwtest {

struct HostFixture {
    TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
    pw::cmd::HostContext ctx{dir.path(), {}, out, err};

    int run(std::string_view line) { return pw::cmd::runCommandLine(line, ctx); }
};

} // namespace pwtest
