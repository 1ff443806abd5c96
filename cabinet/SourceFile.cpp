#include "cabinet/SourceFile.h"

#include "cabinet/MakecabTexts.h"

#include "shell/FileOps.h"
#include "shell/SourceDateEpoch.h"
#include "shell/UserError.h"
#include "shell/SystemErrorText.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw::cab {

DosDateTime toDosDateTime(std::time_t when)
{
    std::tm local{};
    // When localtime_r cannot convert the time, the earliest DOS stamp is used: the date word
    // (0<<9)|(1<<5)|1 is 0x0021 and the time is 0.
    if (!::localtime_r(&when, &local))
        return {static_cast<std::uint16_t>((0 << 9) | (1 << 5) | 1), 0};
    int year = local.tm_year + 1900;
    if (year < 1980)
        return {static_cast<std::uint16_t>((0 << 9) | (1 << 5) | 1), 0};
    // Past 2107 the stamp clamps to the last DOS value: year field 127 (1980+127), month 12, day
    // 31, and the time (23<<11)|(59<<5)|29, which is 23:59:58 because seconds are stored in
    // two-second steps.
    if (year > 2107)
        return {static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31), static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29)};
    DosDateTime out;
    out.date = static_cast<std::uint16_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    // Worked example: 14:37:45 packs as (14<<11)|(37<<5)|22 = 28672+1184+22 = 29878. The min keeps
    // a leap second (tm_sec 60) at field value 29.
    out.time = static_cast<std::uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | std::min(local.tm_sec, 59) / 2);
    return out;
}

int openSourceFile(const std::filesystem::path& source, struct stat& st)
{
    const std::string shown = displayPath(source);
    // O_CLOEXEC keeps the descriptor out of spawned children.
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            throw UserError(say(text::kNoSuchFile, {shown}));
        if (errno == ENXIO)
            throw UserError(say(text::kNotRegular, {shown}));
        throw UserError(say(text::kCannotRead, {shown, systemErrorText(errno)}));
    }
    const int rc = ::fstat(fd, &st);
    // errno is saved before close, which could overwrite it.
    const int err = errno;
    if (rc != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (rc != 0)
            throw UserError(say(text::kCannotRead, {shown, systemErrorText(err)}));
        // A directory opens fine read-only, so it is told apart only here, after fstat.
        if (S_ISDIR(st.st_mode))
            throw UserError(say(text::kIsFolder, {shown}));
        throw UserError(say(text::kNotRegular, {shown}));
    }
    return fd;
}

CabinetEntry describeSourceFile(std::string source, std::string storedName)
{
    struct stat st {};
    ::close(openSourceFile(source, st));

    CabinetEntry entry;
    entry.source = std::move(source);
    entry.storedName = std::move(storedName);
    entry.size = static_cast<std::uint64_t>(st.st_size);
    entry.device = static_cast<std::uint64_t>(st.st_dev);
    entry.inode = static_cast<std::uint64_t>(st.st_ino);
    const DosDateTime when = toDosDateTime(recordedFileTime(st.st_mtime));
    entry.dosDate = when.date;
    entry.dosTime = when.time;
    entry.attributes = kAttributeArchive;
    // Only the owner's write bit counts; group and other bits never set read-only.
    if ((st.st_mode & S_IWUSR) == 0)
        entry.attributes |= kAttributeReadOnly;
    return entry;
}

} // namespace pw::cab
