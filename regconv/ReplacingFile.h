#pragma once
// An output written piece by piece under a temporary name beside its path, which takes
// the path only once it is complete: an existing file there is replaced by a finished
// one or not at all, and an output given up on leaves nothing behind.
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace pw::reg {

class ReplacingFile {
public:
    // Throws UserError when the temporary file cannot be made.
    explicit ReplacingFile(std::filesystem::path path);
    // Removes the temporary file unless commit() renamed it.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void write(std::string_view bytes);
    // Gives the finished file its name. Throws UserError when it cannot.
    void commit();

private:
    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
};

} // namespace pw::reg
