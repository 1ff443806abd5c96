#pragma once
// The lines one generation accumulates while it scans its source folders, in scan
// order over all folders. Disk paths stay native paths; everything that ends up in
// INF text is a string with backslashes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pw {

struct GenerationWorkLists {
    std::vector<std::string> runLog;

    // One entry per scanned folder, all four parallel: the folder on disk, its copy
    // section reference, its [DestinationDirs] line and its removal line.
    std::vector<std::filesystem::path> scanFolders;
    std::vector<std::string> copySectionRefs;
    std::vector<std::string> destinationDirLines;
    std::vector<std::string> folderPathLines;

    std::vector<std::string> copySectionLines;
    std::vector<std::string> sourceFileLines;

    // One entry per file, parallel: where it is read from, and "/" + its packed name.
    std::vector<std::filesystem::path> cabinetSourcePaths;
    std::vector<std::string> cabinetFileNames;

    std::int32_t fileCount = 0;

    // Source folders that were not there when scanned; such a pack is refused.
    std::vector<std::filesystem::path> missingSourceFolders;

    // Every copy section reference joined, as CopyFiles and DelFiles take them.
    std::string copyFilesList() const
    {
        std::string joined;
        for (const auto& ref : copySectionRefs)
            joined += ref;
        return joined;
    }
};

} // namespace pw
