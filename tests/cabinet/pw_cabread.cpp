// A third cabinet decoder for tests and round-trip scripts, beside cabextract and 7-Zip:
//   pw_cabread CABINET OUTDIR   extracts every file (names from the ANSI code page, or
//                               UTF-8 when so flagged; backslashes make folders)
//   pw_cabread -t CABINET       decodes everything and writes nothing
// Exit status 0 only when the whole cabinet decoded.
#include "cabinet/CabinetReader.h"
#include "shell/CodePage.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using namespace pw::cab;

namespace {

// Decodes the stored name from the ANSI code page unless the UTF-8 attribute bit is set, and turns
// backslashes into separators. It throws for an absolute name or for any '.' or '..' part, so the
// result always stays below the output folder. Example: docs\a.txt becomes docs/a.txt, and a\..\b
// throws.
fs::path safeRelativePath(const CabinetFileRecord& f)
{
    std::string name = (f.attributes & kAttributeNameIsUtf8) ? f.name : pw::ansiToUtf8(f.name, "a stored file name");
    for (char& c : name)
        if (c == '\\')
            c = '/';
    const fs::path p(name);
    if (p.is_absolute())
        throw std::runtime_error("the stored name " + name + " is absolute");
    for (const fs::path& part : p)
        if (part == ".." || part == ".")
            throw std::runtime_error("the stored name " + name + " leaves its folder");
    return p;
}

// Takes decoded bytes by file index from the reader and keeps one open handle for each file that
// has started but not ended; with no output folder it discards everything, which is what -t relies
// on.
class ExtractSink final : public CabinetSink {
public:
    ExtractSink(const CabinetReader& reader, std::optional<fs::path> outDir) : reader_(reader), outDir_(std::move(outDir)) {}
    // Closes the handles of files that never got fileEnd, for example when extraction throws
    // partway.
    ~ExtractSink() override
    {
        for (auto& [index, file] : open_)
            std::fclose(file);
    }

    // Each call appends to the file's handle, which fileFor opens on first use.
    void fileData(std::size_t index, std::span<const std::uint8_t> bytes) override
    {
        std::FILE* f = fileFor(index);
        if (f && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
            throw std::runtime_error("cannot write " + pathFor(index).string());
    }
    // fileFor opens the file here if no data came, so a zero-length file is still created. The
    // handle leaves open_ before fclose, so the destructor never closes it a second time, even
    // when this throws.
    void fileEnd(std::size_t index) override
    {
        std::FILE* f = fileFor(index);
        if (f) {
            open_.erase(index);
            if (std::fclose(f) != 0)
                throw std::runtime_error("cannot write " + pathFor(index).string());
        }
    }

private:
    // Only reached after fileFor has checked that outDir_ holds a folder.
    fs::path pathFor(std::size_t index) const { return *outDir_ / safeRelativePath(reader_.files()[index]); }

    std::FILE* fileFor(std::size_t index)
    {
        if (!outDir_)
            return nullptr;
        if (auto it = open_.find(index); it != open_.end())
            return it->second;
        const fs::path path = pathFor(index);
        // Stored names can hold folders, so the parent folders are made first.
        fs::create_directories(path.parent_path());
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            throw std::runtime_error("cannot create " + path.string());
        open_[index] = f;
        return f;
    }

    const CabinetReader& reader_;
    std::optional<fs::path> outDir_;
    std::map<std::size_t, std::FILE*> open_;
};

} // namespace

int main(int argc, char** argv)
{
    // testOnly is worked out before the count check; any count other than 3 gets the usage line.
    const bool testOnly = argc == 3 && std::string(argv[1]) == "-t";
    if (argc != 3) {
        std::fputs("usage: pw_cabread CABINET OUTDIR | pw_cabread -t CABINET\n", stderr);
        return 2;
    }
    try {
        // With -t the cabinet is the second argument; otherwise it is the first and the output
        // folder the second.
        const fs::path cabinet = testOnly ? argv[2] : argv[1];
        CabinetReader reader(cabinet);
        std::optional<fs::path> outDir;
        if (!testOnly) {
            outDir = fs::path(argv[2]);
            fs::create_directories(*outDir);
        }
        ExtractSink sink(reader, outDir);
        reader.extract(sink);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pw_cabread: %s\n", e.what());
        return 1;
    }
}
