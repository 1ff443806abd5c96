#pragma once
// Shared steps of the regconv tests: make .reg files in each export encoding, run the
// converter in-process on them, and take the AddReg section out of its INF.
#include <string>
#include <vector>

namespace regtest {

enum class Encoding { Utf16Bom, Utf8Bom, Utf8, Ansi };

// `text` is UTF-8 with \n line ends; the file gets CR LF like regedit's.
std::string regFileBytes(const std::string& text, Encoding encoding);

struct Converted {
    int exitCode = -1;
    std::string infUtf8; // empty when no output was written
};

Converted convertInProcess(const std::string& regBytes);

// The lines of the section whose header ends in "_AddReg]", up to the next header.
std::vector<std::string> addRegSection(const std::string& infUtf8);

std::vector<std::string> crlfLines(const std::string& text);

} // namespace regtest
