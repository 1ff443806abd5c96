/*
 * Converts between UTF-8 and wide strings through the UTF-16 codec and turns Win32 error codes
 * into UTF-8 messages that end in the numeric code.
 */
#include "sfx/win/WinText.h"

#include "sfx/core/TextCodec.h"

#include <windows.h>

namespace pw::sfx {

std::wstring wide(const std::string& utf8)
{
    const std::u16string u = utf8ToUtf16(utf8);
    // Each UTF-16 unit becomes one wchar_t, which is 16 bits on Windows.
    return std::wstring(u.begin(), u.end());
}

std::string narrow(const std::wstring& text) { return utf16ToUtf8(std::u16string(text.begin(), text.end())); }

std::string systemMessage(unsigned long code)
{
    wchar_t buffer[512];
    // An unknown code makes FormatMessageW return 0, leaving only "(error N)" after an empty text.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                   buffer, 512, nullptr);
    std::wstring text(buffer, n);
    // System messages end in a line break, which is stripped here.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    return narrow(text) + " (error " + std::to_string(code) + ")";
}

std::string lastError(const std::string& what) { return what + ": " + systemMessage(GetLastError()); }

} // namespace pw::sfx
