/*
 * Appends one line, prefixed with the local date and time, to the log file on each call. The file
 * is opened for append, created if absent, and closed again. If the open fails, the line is
 * silently dropped.
 */
#include "sfx/win/InstallLog.h"

#include <windows.h>

#include <cstdio>

namespace pw::sfx {

void InstallLog::line(const std::string& text)
{
    HANDLE file = CreateFileW(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    SYSTEMTIME t;
    GetLocalTime(&t);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u ", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond);
    const std::string all = stamp + text + "\r\n";
    DWORD written = 0;
    WriteFile(file, all.data(), DWORD(all.size()), &written, nullptr);
    CloseHandle(file);
}

} // namespace pw::sfx
