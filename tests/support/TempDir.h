/*
 * Gives each test its own folder under the system temp folder, made by mkdtemp and removed with
 * everything in it when the TempDir goes out of scope; writeFile and readFile move raw bytes in
 * and out of such folders.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace pwtest {

class TempDir {
public:
    // mkdtemp replaces the six X's with a unique suffix and creates the folder, so two tests never
    // share one.
    TempDir()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "pwtest-XXXXXX").string();
        path_ = ::mkdtemp(templ.data());
    }
    ~TempDir()
    {
        // Errors land in ec, so a failed clean-up never throws from the destructor.
        std::error_code ec;
        // read-only fixtures must not block the clean-up
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened yields an empty string rather than an error.
inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace pwtest
