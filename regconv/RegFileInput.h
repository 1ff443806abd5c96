#pragma once
// The export named on reg2inf's command line, opened for reading. Only a regular file
// (or a link to one) is taken: the open never waits, as it would on a FIFO with no
// writer, and anything that is not a file is refused by name before a byte is read.
#include <cstddef>
#include <filesystem>

namespace pw::reg {

class RegFileInput {
public:
    // Throws UserError naming the path when it cannot be opened or is no regular file.
    explicit RegFileInput(const std::filesystem::path& path);
    ~RegFileInput();
    RegFileInput(const RegFileInput&) = delete;
    RegFileInput& operator=(const RegFileInput&) = delete;

    // Up to `size` bytes; 0 at the end. Throws UserError when reading fails.
    std::size_t read(char* buffer, std::size_t size);

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

} // namespace pw::reg
