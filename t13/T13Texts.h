#pragma once
// The three texts a T-13 generation writes: the integration tools' Entries.ini, the
// 7-Zip SFX configuration config.txt and the packing batch file. Pure functions of
// their inputs, returned as UTF-8; the caller converts them to the ANSI code page.
#include "t13/T13Package.h"
#include "t13/T13WorkFiles.h"

#include <string>
#include <string_view>
#include <vector>

namespace pw::t13 {

// A program entry as the batch file adds it: a folder's contents or one file.
struct ProgramSource {
    std::string path;
    bool isFolder = true;
};

std::string entriesIniText(const Package& package, std::string_view buildDate);

std::string configText(const Package& package);

// `archive` is the path the last two lines pack into; `sfxModule` the copy line's first
// operand, written as given (quote it when it may hold blanks).
std::string batchText(const std::vector<ProgramSource>& sources, Compression compression,
                         std::string_view name, std::string_view archive,
                         std::string_view sfxModule = kSfxModule);

// A value as the SFX configuration must hold it to be read back as typed: the module
// reads \\ \" \n and \t as escapes, so every backslash is doubled and a quote escaped.
std::string sfxConfigEscaped(std::string_view text);


} // namespace pw::t13
