/*
 * Opens a .reg export for reading and hands out its bytes. The constructor opens without waiting,
 * uses fstat to refuse anything that is not a regular file (naming its kind), and then clears
 * O_NONBLOCK so later reads behave normally. The object owns the descriptor and closes it on
 * destruction. read retries reads cut short by a signal and reports any other failure with the
 * path.
 */
#include "regconv/RegFileInput.h"

#include "regconv/Reg2infTexts.h"

#include "shell/FileOps.h"
#include "shell/UserError.h"
#include "shell/SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw::reg {

namespace {

constexpr TextKey kCannotRead{"file messages", "cannot read", "无法读取 {1}：{2}。"};

// Maps a file mode to the word used in the refusal message. Folders, FIFOs, sockets and devices
// each get their own word; anything else gets the generic one.
std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return say(text::kKindFolder);
    if (S_ISFIFO(mode))
        return say(text::kKindFifo);
    if (S_ISSOCK(mode))
        return say(text::kKindSocket);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return say(text::kKindDevice);
    return say(text::kKindOther);
}

} // namespace

RegFileInput::RegFileInput(const std::filesystem::path& path) : path_(path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0)
        throw UserError(say(kCannotRead, {displayPath(path), systemErrorText(errno)}));
    // Zero-initialised so that if fstat fails, kindOf sees mode 0 and falls through to the generic
    // kind.
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::string kind = kindOf(st.st_mode);
        ::close(fd_);
        fd_ = -1;
        throw UserError(say(text::kCannotConvertKind, {displayPath(path), kind}));
    }
    // Regular files never block; the flag only kept the open from waiting.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

RegFileInput::~RegFileInput()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// A return of 0 from ::read means end of file and is passed on as is.
std::size_t RegFileInput::read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        // EINTR only means a signal arrived before any data, so the read is simply tried again.
        if (errno != EINTR)
            throw UserError(say(kCannotRead, {displayPath(path_), systemErrorText(errno)}));
    }
}

} // namespace pw::reg
