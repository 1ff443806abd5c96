#pragma once
// Makes cabinets through `packwright makecab` and checks them with three independent
// decoders, cabextract, 7-Zip and our own reader, byte for byte.
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace cabtest {

struct SourceFile {
    std::string name; // UTF-8
    std::string bytes;
};

// Writes the sources into `dir`/src and a directive list (code page 936) naming them by
// absolute path, then runs makecab /f with `defines` (each "Var=Value") in `dir`.
pwtest::ProgramResult makeCabinet(const std::filesystem::path& dir, const std::vector<SourceFile>& files,
                                  const std::vector<std::string>& defines);

// All three decoders extract exactly `files` from `cabinet`, byte for byte.
void expectDecodesTo(const std::filesystem::path& cabinet, const std::vector<SourceFile>& files);

std::string randomBytes(std::size_t n, unsigned seed);

// Files in a folder, recursively (names relative to it).
std::vector<std::string> listFiles(const std::filesystem::path& dir);

} // namespace cabtest
