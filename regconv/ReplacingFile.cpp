/*
 * Writes an output file through a temporary sibling so the target is replaced only when the
 * writing has succeeded. The constructor creates the temporary exclusively ("x" fails if it
 * already exists), write appends bytes, and commit flushes, closes and renames it over the path.
 * If commit is never reached, the destructor closes and deletes the temporary, leaving any
 * existing target untouched.
 */
#include "regconv/ReplacingFile.h"

#include "regconv/Reg2infTexts.h"

#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace pw::reg {

namespace {

constexpr TextKey kCannotCreate{"file messages", "cannot create", "无法创建 {1}：{2}。"};
constexpr TextKey kCannotWriteFull{"file messages", "cannot write full", "无法写入 {1}（磁盘满了吗？）。"};
constexpr TextKey kCannotWrite{"file messages", "cannot write", "无法写入 {1}：{2}。"};
constexpr TextKey kWriteFailed{"file messages", "write failed", "无法写入 {1}。"};

} // namespace

ReplacingFile::ReplacingFile(std::filesystem::path path) : path_(std::move(path)), temporary_(temporarySibling(path_))
{
    // The "x" flag makes fopen fail if the temporary already exists, so an existing file is never
    // overwritten.
    file_ = std::fopen(temporary_.c_str(), "wbx");
    if (file_ == nullptr)
        throw UserError(say(kCannotCreate, {displayPath(path_), systemErrorText(errno)}));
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
    // A short write is reported as a full disk.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        throw UserError(say(kCannotWriteFull, {displayPath(path_)}));
}

void ReplacingFile::commit()
{
    const bool flushed = std::fflush(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    // Cleared before anything can throw, so the destructor neither closes the stream again nor
    // deletes a renamed file.
    file_ = nullptr;
    std::error_code ec;
    // The rename runs only after a clean flush and close; otherwise the partial temporary would
    // replace the target.
    if (flushed && closed)
        std::filesystem::rename(temporary_, path_, ec);
    if (!flushed || !closed || ec) {
        removeFileIfPresent(temporary_);
        // A rename failure is reported with its system error; a flush or close failure is reported
        // with the generic message.
        throw UserError(ec ? say(kCannotWrite, {displayPath(path_), systemErrorText(ec)})
                           : say(kWriteFailed, {displayPath(path_)}));
    }
}

} // namespace pw::reg
