/*
 * File helpers for the shell: replacing writes through a temporary sibling and a rename,
 * whole-file reads, copies that keep the source's mode, and hard links with a copying fallback
 * that keeps the modification time. Failures become UserError texts built from the text keys, the
 * path and the system's wording. Descriptor owns one POSIX descriptor and closes it when it goes
 * out of scope unless released; release lets the copy close it itself and check the result of
 * close.
 */
#include "shell/FileOps.h"

#include "shell/CodePage.h"
#include "shell/UserError.h"
#include "shell/UserText.h"
#include "shell/WorkFileOwnership.h"
#include "shell/SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <system_error>
#include <vector>

#if defined(__linux__)
#include <linux/fs.h>
#endif

namespace pw {

namespace fs = std::filesystem;

namespace {

constexpr TextKey kCannotCreate{"file messages", "cannot create", "无法创建 {1}：{2}。"};
constexpr TextKey kCannotWriteFull{"file messages", "cannot write full", "无法写入 {1}（磁盘满了吗？）。"};
constexpr TextKey kCannotWrite{"file messages", "cannot write", "无法写入 {1}：{2}。"};
constexpr TextKey kCannotRead{"file messages", "cannot read", "无法读取 {1}：{2}。"};
constexpr TextKey kReadFailed{"file messages", "read failed", "无法读取 {1}。"};
constexpr TextKey kCannotCopy{"file messages", "cannot copy", "无法把 {1} 复制到 {2}：{3}。"};
constexpr TextKey kNothingWritten{"file messages", "nothing written", "无法再写入任何内容"};
constexpr TextKey kCannotReadSource{"file messages", "cannot read source", "无法读取它：{1}"};

} // namespace

std::string displayPath(const fs::path& path)
{
    // The native string form, unchanged.
    return path.string();
}

fs::path temporarySibling(const fs::path& path)
{
    // Draws suffixes until a name that does not exist; an error from exists() counts as absent.
    for (;;) {
        fs::path candidate = path;
        candidate += ownedTemporarySuffix();
        std::error_code ec;
        if (!fs::exists(candidate, ec))
            return candidate;
    }
}

void writeFileReplacing(const fs::path& path, std::string_view bytes)
{
    // Writing a sibling first and renaming it over the target leaves either the old contents or
    // the whole new ones, never a half-written file.
    const fs::path tmp = temporarySibling(path);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            throw UserError(say(kCannotCreate, {displayPath(path), systemErrorText(errno)}));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing makes a write error such as a full disk show in the stream state while the
        // temporary file can still be removed.
        out.flush();
        if (!out) {
            out.close();
            removeFileIfPresent(tmp);
            throw UserError(say(kCannotWriteFull, {displayPath(path)}));
        }
    }
    std::error_code ec;
    // rename replaces an existing target; the sibling lies in the same folder as the target.
    fs::rename(tmp, path, ec);
    if (ec) {
        removeFileIfPresent(tmp);
        throw UserError(say(kCannotWrite, {displayPath(path), systemErrorText(ec)}));
    }
}

void writeAnsiTextFile(const fs::path& path, std::string_view utf8Text)
{
    // Converting first means an unrepresentable character fails before the file is touched; the
    // error names the text of that file name.
    writeFileReplacing(path, utf8ToAnsi(utf8Text, textOf(displayPath(path.filename()))));
}

std::string readFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw UserError(say(kCannotRead, {displayPath(path), systemErrorText(errno)}));
    // Reading to the end sets failbit at end of file, so only bad() means a real read error.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw UserError(say(kReadFailed, {displayPath(path)}));
    return bytes;
}

void removeFileIfPresent(const fs::path& path) noexcept
{
    std::error_code ec;
    // A missing file and a failed removal are both ignored, which lets cleanup run inside error
    // paths.
    fs::remove(path, ec);
}

} // namespace pw

namespace pw {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

} // namespace

void copyFileContents(const fs::path& from, const fs::path& to)
{
    const auto fail = [&](const std::string& cause) {
        return UserError(say(kCannotCopy, {displayPath(from), displayPath(to), cause}));
    };
    // O_CLOEXEC keeps these descriptors out of commands started while the copy runs.
    Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        throw fail(say(kCannotReadSource, {systemErrorText(errno)}));
    struct stat source {};
    if (::fstat(in.get(), &source) != 0)
        throw fail(say(kCannotReadSource, {systemErrorText(errno)}));
    // An existing target is truncated; a new one starts as 0600 until the source's mode is applied
    // below.
    Descriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (out.get() < 0)
        throw fail(systemErrorText(errno));
    // The mode goes with the bytes: a read-only file stays read-only in the cabinet.
    // Only a regular file takes it; a device stays as it is.
    struct stat target {};
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type.
    if (::fstat(out.get(), &target) == 0 && S_ISREG(target.st_mode) &&
        ::fchmod(out.get(), source.st_mode & 07777) != 0)
        throw fail(systemErrorText(errno));
#if defined(__linux__)
    // Where the file system shares blocks between files (btrfs, XFS) the copy costs
    // nothing; elsewhere the kernel copies without the bytes passing through here. The
    // source is only read either way.
    if (S_ISREG(source.st_mode) && S_ISREG(target.st_mode)) {
        // A clone shares the source's blocks; only the result of close still needs checking.
        if (::ioctl(out.get(), FICLONE, in.get()) == 0) {
            if (::close(out.release()) != 0)
                throw fail(systemErrorText(errno));
            return;
        }
        bool copied = false;
        for (;;) {
            // With null offsets both files' positions advance; each call moves at most 1 GiB, and
            // 0 means the source has ended.
            const ssize_t got = ::copy_file_range(in.get(), nullptr, out.get(), nullptr, std::size_t(1) << 30, 0);
            if (got > 0) {
                copied = true;
                continue;
            }
            if (got == 0) {
                if (::close(out.release()) != 0)
                    throw fail(systemErrorText(errno));
                return;
            }
            if (errno == EINTR)
                continue;
            // not between these file systems: the plain way below, unless some went over
            if (!copied && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL))
                break;
            throw fail(systemErrorText(errno));
        }
    }
#endif
    // The fallback is reached only while nothing has been copied, so both file positions are still
    // at the start.
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw fail(say(kCannotReadSource, {systemErrorText(errno)}));
        }
        // Loops over short writes; a write of 0 bytes fails so the loop cannot spin.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.get(), buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                throw fail(put < 0 ? systemErrorText(errno) : say(kNothingWritten));
            done += put;
        }
    }
    // A full disk may only show when the data is flushed.
    if (::close(out.release()) != 0)
        throw fail(systemErrorText(errno));
}

SourceFileFacts sourceFileFacts(const fs::path& path)
{
    struct stat st {};
    // A missing path or one that is not a regular file gives default facts.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // Where the owner's bits or root's rights settle it, no second look is needed: a
    // second path lookup per file is a tenth of the copy step's time.
    const uid_t me = ::geteuid();
    // Root reads anything; for the owner the owner's read bit decides; anyone else is checked with
    // faccessat using the effective ids, as AT_EACCESS asks.
    const bool readable = me == 0            ? true
                          : st.st_uid == me  ? (st.st_mode & S_IRUSR) != 0
                                             : ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
    return {static_cast<std::uint64_t>(st.st_size), readable};
}

bool linkOrCopyFile(const fs::path& from, const fs::path& to)
{
    // A hard link comes first; AT_SYMLINK_FOLLOW links to the file a symbolic link points at. True
    // means linked.
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Never copy through whatever is at `to`: were it a link, the bytes would land in its source.
    removeFileIfPresent(to);
    copyFileContents(from, to);
    // A link carries the source's date into the cabinet, so a copy must as well.
    struct stat source {};
    if (::stat(from.c_str(), &source) == 0 && S_ISREG(source.st_mode)) {
        // UTIME_OMIT leaves the access time; only the modification time is copied, nanoseconds
        // included.
        const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
        if (::utimensat(AT_FDCWD, to.c_str(), times, 0) != 0)
            throw UserError(say(kCannotCopy, {displayPath(from), displayPath(to), systemErrorText(errno)}));
    }
    // False tells the caller the file was copied, not linked.
    return false;
}

bool isSameOrWithin(const std::filesystem::path& inner, const std::filesystem::path& outer)
{
    std::error_code ec;
    std::string in = std::filesystem::weakly_canonical(inner, ec).generic_string();
    std::string out = std::filesystem::weakly_canonical(outer, ec).generic_string();
    // Strips trailing slashes but keeps a lone "/".
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    if (!in.ends_with('/'))
        in += '/';
    // Both sides end in "/", so "/a/bc" is not within "/a/b" ("/a/bc/" lacks "/a/b/"), while
    // "/a/b" is within itself; a root of "/" holds every absolute path.
    return in.starts_with(out == "/" ? out : out + "/");
}

} // namespace pw
