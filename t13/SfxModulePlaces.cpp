/*
 * Lists the candidate places for the SFX module in search order and picks the first one that holds
 * a regular file.
 */
#include "t13/SfxModulePlaces.h"

#include "t13/T13WorkFiles.h"

#include "shell/ProgramFolder.h"

#include <string>

namespace pw::t13 {

namespace fs = std::filesystem;

std::vector<fs::path> defaultSfxModulePlaces(const fs::path& programFolder)
{
    const fs::path name{std::string(kSfxModule)};
    std::vector<fs::path> places{programFolder / name};
    // The user data folder is skipped when it is empty, so the list holds two or three places.
    if (const fs::path user = userDataFolder(); !user.empty())
        places.push_back(user / name);
    places.push_back(installedDataFolder() / name);
    return places;
}

fs::path firstSfxModule(const std::vector<fs::path>& places)
{
    for (const fs::path& place : places) {
        std::error_code ec;
        if (fs::is_regular_file(place, ec))
            return place;
    }
    return {};
}

} // namespace pw::t13
