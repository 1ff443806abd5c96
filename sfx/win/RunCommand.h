#pragma once

#include <functional>
#include <string>

namespace pw::sfx {

// Starts the command line in `folder`, waits for it and returns its exit code; throws
// DecodeError when it cannot start. `idle` runs while waiting (the window's messages).
unsigned long runCommand(const std::wstring& commandLine, const std::wstring& folder,
                         const std::function<void()>& idle);

} // namespace pw::sfx
