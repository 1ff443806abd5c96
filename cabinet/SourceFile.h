#pragma once
// What a cabinet records about a source file: size, DOS date and time of its last
// change (local time), and attributes (archive always; read-only when the owner may
// not write it).
#include "cabinet/CabinetWriter.h"

#include <ctime>

#include <sys/stat.h>

namespace pw::cab {

// Throws UserError when the source is missing, not a regular file or unreadable.
CabinetEntry describeSourceFile(std::string source, std::string storedName);

// Opens a source for reading without ever blocking (a FIFO would wait for a writer) and
// refuses anything but a regular file, a link to one included. Returns the descriptor;
// `info` receives its status. Throws UserError.
int openSourceFile(const std::filesystem::path& source, struct stat& info);

struct DosDateTime {
    std::uint16_t date = 0;
    std::uint16_t time = 0;
};

// Clamped to the DOS range 1980..2107.
DosDateTime toDosDateTime(std::time_t when);

inline constexpr std::uint16_t kAttributeReadOnly = 0x01;
inline constexpr std::uint16_t kAttributeArchive = 0x20;

} // namespace pw::cab
