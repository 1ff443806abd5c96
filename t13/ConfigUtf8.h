#pragma once
// ConvertConfigToUtf8: the 7-Zip installer reads its configuration as UTF-8, while the
// generator writes it in the ANSI code page like every other work file.
#include <filesystem>

namespace pw::t13 {

// Re-encodes <programFolder>/config.txt from the ANSI code page to UTF-8 with a
// byte-order mark. A missing file is skipped. The file is replaced only by a complete
// new one; a text that cannot be converted is a UserError and leaves it as it was.
void convertConfigToUtf8(const std::filesystem::path& programFolder);

} // namespace pw::t13
