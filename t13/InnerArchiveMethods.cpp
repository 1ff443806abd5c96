#include "t13/InnerArchiveMethods.h"

#include "sfx/core/ArchiveReader.h"
#include "sfx/core/DecodeError.h"
#include "sfx/core/FolderDecoder.h"

#include <fstream>
#include <set>

namespace pw::t13 {

namespace {

class InputFile : public sfx::ArchiveFile {
public:
    explicit InputFile(const std::filesystem::path& path) : in_(path, std::ios::binary), size_(std::filesystem::file_size(path)) {}
    uint64_t size() const override { return size_; }
    void readAt(uint64_t offset, uint8_t* out, size_t size) override
    {
        if (offset > size_ || size > size_ - offset)
            throw sfx::DecodeError("it is truncated");
        in_.seekg(std::streamoff(offset));
        in_.read(reinterpret_cast<char*>(out), std::streamsize(size));
        if (!in_)
            throw sfx::DecodeError("it cannot be read");
    }

private:
    std::ifstream in_;
    uint64_t size_;
};

} // namespace

std::optional<std::string> innerArchiveMethodProblem(const std::filesystem::path& innerArchive)
{
    try {
        InputFile file(innerArchive);
        const sfx::Archive archive = sfx::readArchive(file, 0);
        std::set<std::string> unknown;
        for (const sfx::Folder& folder : archive.streams.folders)
            for (const sfx::Coder& coder : folder.coders)
                if (!sfx::methodSupported(coder.method))
                    unknown.insert(sfx::methodName(coder.method));
        if (unknown.empty())
            return std::nullopt;
        std::string names;
        for (const std::string& name : unknown)
            names += (names.empty() ? "" : ", ") + name;
        return "7-Zip packed the programs with " + names +
               ", which the installer module cannot unpack; choose a module that can with --sfx.";
    } catch (const std::exception& e) {
        return "The installer module could not read the archive 7-Zip made: " + std::string(e.what()) + ".";
    }
}

} // namespace pw::t13
