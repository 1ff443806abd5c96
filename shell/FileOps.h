#pragma once
// File helpers shared by the generators and the stand-in tools.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pw {

// Writes bytes to `path`, replacing any file there only once the new one is complete.
void writeFileReplacing(const std::filesystem::path& path, std::string_view bytes);

// Converts UTF-8 text to the ANSI code page and writes it (see writeFileReplacing).
// `what` names the file in a conversion error.
void writeAnsiTextFile(const std::filesystem::path& path, std::string_view utf8Text);

std::string readFileBytes(const std::filesystem::path& path);

// Removes a file if present; a missing file is not an error.
void removeFileIfPresent(const std::filesystem::path& path) noexcept;

// A name for a sibling work file that does not exist yet, for write-then-rename. It
// names this process, so a later run can remove it once this process is gone.
std::filesystem::path temporarySibling(const std::filesystem::path& path);

// Copies a file's bytes and mode to `to`, creating or truncating it. The UserError names both
// files and the cause as the system gives it ("No space left on device").
void copyFileContents(const std::filesystem::path& from, const std::filesystem::path& to);

// A source file's size and whether this process may read it; a missing or irregular file
// is unreadable with size 0.
struct SourceFileFacts {
    std::uint64_t size = 0;
    bool readable = false;
};
SourceFileFacts sourceFileFacts(const std::filesystem::path& path);

// Puts a readable regular file `from` at `to` for readers only: a hard link where the file
// system allows one (same file system, a file the user may link), a copy otherwise. Either
// way `to` has the source's bytes, mode and modification time, and the source is only read.
// True where it was linked.
bool linkOrCopyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// A path as UTF-8 text for messages.
std::string displayPath(const std::filesystem::path& path);

// True when `inner` is `outer` or lies below it, links and ".." resolved as far as
// the paths exist.
bool isSameOrWithin(const std::filesystem::path& inner, const std::filesystem::path& outer);

} // namespace pw
