#include "shell/FileOps.h"

#include "shell/CodePage.h"
#include "shell/UserError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace pw {

namespace fs = std::filesystem;

std::string displayPath(const fs::path& path)
{
    return path.string();
}

fs::path temporarySibling(const fs::path& path)
{
    static std::mt19937_64 rng{std::random_device{}()};
    for (;;) {
        fs::path candidate = path;
        candidate += ".pwtmp" + std::to_string(rng() % 1000000000ULL);
        std::error_code ec;
        if (!fs::exists(candidate, ec))
            return candidate;
    }
}

void writeFileReplacing(const fs::path& path, std::string_view bytes)
{
    const fs::path tmp = temporarySibling(path);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            throw UserError("Cannot create " + displayPath(path) + ": " + std::strerror(errno) + ".");
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            removeFileIfPresent(tmp);
            throw UserError("Cannot write " + displayPath(path) + " (is the disk full?).");
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        removeFileIfPresent(tmp);
        throw UserError("Cannot write " + displayPath(path) + ": " + ec.message() + ".");
    }
}

void writeAnsiTextFile(const fs::path& path, std::string_view utf8Text)
{
    writeFileReplacing(path, utf8ToAnsi(utf8Text, "the text of " + displayPath(path.filename())));
}

std::string readFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw UserError("Cannot read " + displayPath(path) + ": " + std::strerror(errno) + ".");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw UserError("Cannot read " + displayPath(path) + ".");
    return bytes;
}

void removeFileIfPresent(const fs::path& path) noexcept
{
    std::error_code ec;
    fs::remove(path, ec);
}

} // namespace pw
