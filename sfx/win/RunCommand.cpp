#include "sfx/win/RunCommand.h"

#include "sfx/core/DecodeError.h"
#include "sfx/win/WinText.h"

#include <windows.h>

#include <vector>

namespace pw::sfx {

unsigned long runCommand(const std::wstring& commandLine, const std::wstring& folder,
                         const std::function<void()>& idle)
{
    // A bare program name is looked up in the current folder of this process, not in
    // the child's, so both point at the extraction folder.
    SetCurrentDirectoryW(folder.c_str());
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        throw DecodeError(lastError("cannot start \"" + narrow(commandLine) + "\""));
    CloseHandle(process.hThread);
    for (;;) {
        const DWORD r = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, INFINITE, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0)
            break;
        if (r == WAIT_FAILED) {
            CloseHandle(process.hProcess);
            throw DecodeError(lastError("cannot wait for \"" + narrow(commandLine) + "\""));
        }
        if (idle)
            idle();
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    return code;
}

} // namespace pw::sfx
