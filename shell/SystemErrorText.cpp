/*
 * Maps errno values to texts in the run's language: knownCause picks a TextKey for the common
 * causes, and systemErrorText says it or falls back to strerror for any other number. The
 * error_code overload sends the generic and system categories through the same table, since their
 * values are errno numbers here. Any other category uses its own message.
 */
#include "shell/SystemErrorText.h"

#include "shell/UserText.h"

#include <cerrno>
#include <cstring>

namespace pw {

namespace {

// The second part of each key is the name of the errno constant that knownCause maps to it.
constexpr TextKey kNotPermitted{"system errors", "EPERM", "不允许的操作"};
constexpr TextKey kNoSuchFile{"system errors", "ENOENT", "没有那个文件或目录"};
constexpr TextKey kInputOutput{"system errors", "EIO", "输入/输出错误"};
constexpr TextKey kAccessDenied{"system errors", "EACCES", "权限不够"};
constexpr TextKey kBusy{"system errors", "EBUSY", "设备或资源忙"};
constexpr TextKey kExists{"system errors", "EEXIST", "文件已存在"};
constexpr TextKey kNotFolder{"system errors", "ENOTDIR", "不是目录"};
constexpr TextKey kIsFolder{"system errors", "EISDIR", "是一个目录"};
constexpr TextKey kTooManyOpen{"system errors", "EMFILE", "打开的文件过多"};
constexpr TextKey kFileTooLarge{"system errors", "EFBIG", "文件过大"};
constexpr TextKey kDiskFull{"system errors", "ENOSPC", "设备上没有空间"};
constexpr TextKey kReadOnly{"system errors", "EROFS", "只读文件系统"};
constexpr TextKey kNameTooLong{"system errors", "ENAMETOOLONG", "文件名过长"};
constexpr TextKey kNotEmpty{"system errors", "ENOTEMPTY", "目录非空"};
constexpr TextKey kQuota{"system errors", "EDQUOT", "超出磁盘限额"};
constexpr TextKey kTextBusy{"system errors", "ETXTBSY", "文本文件忙"};
constexpr TextKey kCrossDevice{"system errors", "EXDEV", "无效的跨设备链接"};
constexpr TextKey kLoop{"system errors", "ELOOP", "符号连接的层数过多"};
constexpr TextKey kExecFormat{"system errors", "ENOEXEC", "可执行文件格式错误"};

// Returns nullptr for any number not listed, which sends the caller to strerror.
const TextKey* knownCause(int errorNumber)
{
    switch (errorNumber) {
    case EPERM: return &kNotPermitted;
    case ENOENT: return &kNoSuchFile;
    case EIO: return &kInputOutput;
    case EACCES: return &kAccessDenied;
    case EBUSY: return &kBusy;
    case EEXIST: return &kExists;
    case ENOTDIR: return &kNotFolder;
    case EISDIR: return &kIsFolder;
    case EMFILE: return &kTooManyOpen;
    case EFBIG: return &kFileTooLarge;
    case ENOSPC: return &kDiskFull;
    case EROFS: return &kReadOnly;
    case ENAMETOOLONG: return &kNameTooLong;
    case ENOTEMPTY: return &kNotEmpty;
    case EDQUOT: return &kQuota;
    case ETXTBSY: return &kTextBusy;
    case EXDEV: return &kCrossDevice;
    case ELOOP: return &kLoop;
    case ENOEXEC: return &kExecFormat;
    default: return nullptr;
    }
}

} // namespace

std::string systemErrorText(int errorNumber)
{
    if (const TextKey* cause = knownCause(errorNumber))
        return say(*cause);
    // For example, ECONNRESET is not listed and keeps the C library's wording.
    return std::strerror(errorNumber);
}

std::string systemErrorText(const std::error_code& error)
{
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return systemErrorText(error.value());
    // Other categories, such as iostream or future errors, keep their own message.
    return error.message();
}

} // namespace pw
