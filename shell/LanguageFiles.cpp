/*
 * Locates the language folder, lists and finds .lng files in it, and reads the index that maps a
 * system language identifier to a name. Listing and lookup share one scan, languageFileNames,
 * which keeps regular files with a case-blind .lng ending. findLanguageFile tries the exact name
 * first and scans only when that fails. Folder errors go through error codes, so a missing folder
 * yields no names and no file.
 */
#include "shell/LanguageFiles.h"

#include "shell/AsciiText.h"
#include "shell/ProfileString.h"
#include "shell/ProgramFolder.h"

#include <algorithm>

namespace pw {

namespace {

bool hasLanguageExtension(const std::string& fileName)
{
    // The size check comes first so substr never starts before the name, and the ending is lowered
    // before comparing, so "French.LNG" matches.
    return fileName.size() >= kLanguageFileExtension.size() &&
           asciiLower(std::string_view(fileName).substr(fileName.size() - kLanguageFileExtension.size())) ==
               kLanguageFileExtension;
}

// Regular files (or links to them) of the folder whose names end in .lng.
std::vector<std::string> languageFileNames(const std::filesystem::path& lngFolder)
{
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(lngFolder, ec);
    // A missing or unopenable folder gives an empty list instead of an exception.
    if (ec)
        return names;
    for (const auto& entry : it) {
        std::error_code typeError;
        // is_regular_file follows links, so a link to a file counts; an entry whose type cannot be
        // read is skipped, as is a folder named like "x.lng".
        if (!entry.is_regular_file(typeError))
            continue;
        std::string name = entry.path().filename().string();
        if (hasLanguageExtension(name))
            names.push_back(std::move(name));
    }
    return names;
}

bool isPlainFileName(std::string_view name)
{
    // The view is given length 3 so it holds the NUL too; a plain literal would end before it.
    return name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace

std::filesystem::path languageFolder(const std::filesystem::path& programFolder)
{
    const std::filesystem::path beside = programFolder / std::string(kLanguageFolderName);
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec))
        return beside;
    const std::filesystem::path installed = installedDataFolder() / std::string(kLanguageFolderName);
    // When neither folder exists the one beside the program is still returned, so later lookups
    // simply find no files.
    return std::filesystem::is_directory(installed, ec) ? installed : beside;
}

std::vector<std::string> listLanguageNames(const std::filesystem::path& lngFolder)
{
    std::vector<std::string> files = languageFileNames(lngFolder);
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        const std::string la = asciiLower(a);
        const std::string lb = asciiLower(b);
        // Case-blind order with byte order as tie-break, so "A.lng" and "a.lng" always come out as
        // "A" then "a".
        return la != lb ? la < lb : a < b;
    });
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const std::string& file : files)
        names.push_back(file.substr(0, file.size() - kLanguageFileExtension.size()));
    return names;
}

std::optional<std::filesystem::path> findLanguageFile(const std::filesystem::path& lngFolder, std::string_view name)
{
    if (!isPlainFileName(name))
        return std::nullopt;
    const std::string wanted = std::string(name) + std::string(kLanguageFileExtension);
    std::error_code ec;
    const std::filesystem::path exact = lngFolder / wanted;
    if (std::filesystem::is_regular_file(exact, ec))
        return exact;
    std::vector<std::string> files = languageFileNames(lngFolder);
    std::sort(files.begin(), files.end()); // the same pick whatever order the folder lists
    const std::string lowered = asciiLower(wanted);
    // Sorting in byte order means that of "ENGLISH.lng" and "English.lng" the first is always
    // picked.
    for (const std::string& file : files)
        if (asciiLower(file) == lowered)
            return lngFolder / file;
    return std::nullopt;
}

std::string languageNameForId(const std::filesystem::path& lngFolder, std::string_view languageId)
{
    return readProfileString(lngFolder / std::string(kLanguageIndexFileName), kLanguageIndexSection, languageId);
}

} // namespace pw
