#pragma once
// What one generation learns while it scans its source folders, in scan order over all
// folders. These are facts, not INF text: the component INF writer alone decides how a
// folder or a file is spelt in the INF, so a check or the cabinet step never has to
// take a line apart again. Disk paths stay native paths; the names are as the INF and
// the cabinet will carry them.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace pw {

// One program file: where it is read from, and the flattened name it is packed under
// (<root>_<sub>_<file>), which the inner cabinet and setup's file lists share.
struct PackedFile {
    std::filesystem::path source;
    std::string packedName;

    bool operator==(const PackedFile&) const = default;
};

// One folder of a source tree, with the files directly in it in name order.
struct ScannedFolder {
    std::filesystem::path path;
    std::string section;      // its copy section: <root>[.<sub>...].copyfile
    std::string code;         // the destination code of its source folder row
    std::string targetFolder; // below that destination, with backslashes: <root>[\<sub>...]
    std::vector<PackedFile> files;

    bool operator==(const ScannedFolder&) const = default;
};

struct GenerationWorkLists {
    std::vector<std::string> runLog;

    // Breadth-first within each source folder, source folders in row order.
    std::vector<ScannedFolder> folders;

    // Source folders that were not there when scanned; such a pack is refused.
    std::vector<std::filesystem::path> missingSourceFolders;

    std::size_t fileCount() const
    {
        std::size_t count = 0;
        for (const auto& folder : folders)
            count += folder.files.size();
        return count;
    }
};

} // namespace pw
