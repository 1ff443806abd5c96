#include "regconv/ReplacingFile.h"

#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace pw::reg {

ReplacingFile::ReplacingFile(std::filesystem::path path) : path_(std::move(path)), temporary_(temporarySibling(path_))
{
    file_ = std::fopen(temporary_.c_str(), "wbx");
    if (file_ == nullptr)
        throw UserError("Cannot create " + displayPath(path_) + ": " + systemErrorText(errno) + ".");
}

ReplacingFile::~ReplacingFile()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        removeFileIfPresent(temporary_);
    }
}

void ReplacingFile::write(std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        throw UserError("Cannot write " + displayPath(path_) + " (is the disk full?).");
}

void ReplacingFile::commit()
{
    const bool flushed = std::fflush(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    std::error_code ec;
    if (flushed && closed)
        std::filesystem::rename(temporary_, path_, ec);
    if (!flushed || !closed || ec) {
        removeFileIfPresent(temporary_);
        throw UserError("Cannot write " + displayPath(path_) + (ec ? ": " + systemErrorText(ec) : std::string()) + ".");
    }
}

} // namespace pw::reg
