/*
 * Shows a small centred popup with a caption, a status line and a progress bar on a 0-1000 scale.
 * After each update it drains the thread's message queue, so the window repaints while work runs
 * on the same thread. showError replaces the status with wrapping error text and keeps the window
 * responsive for a given time. WM_CLOSE is ignored, so only the destructor removes the window.
 */
#include "sfx/win/ProgressWindow.h"

#include <commctrl.h>

namespace pw::sfx {

namespace {

const wchar_t kClassName[] = L"PackwrightInstallerProgress";

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Closing would leave an unattended setup half done: the window stays until the end.
    if (message == WM_CLOSE)
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

ProgressWindow::ProgressWindow(const std::wstring& title, const std::wstring& text)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)); // IDC_APPSTARTING
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);

    const int width = 420, height = 130;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    window_ = CreateWindowExW(0, kClassName, title.c_str(), WS_POPUP | WS_CAPTION | WS_VISIBLE, x, y, width,
                              height, nullptr, nullptr, instance, nullptr);
    // Without the main window no child controls are made; setText and setProgress check those
    // handles before using them.
    if (!window_)
        return;
    HFONT font = HFONT(GetStockObject(DEFAULT_GUI_FONT));
    text_ = CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 12,
                            12, width - 30, 36, window_, nullptr, instance, nullptr);
    SendMessageW(text_, WM_SETFONT, WPARAM(font), TRUE);
    bar_ = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 12, 56, width - 30, 18, window_, nullptr,
                           instance, nullptr);
    SendMessageW(bar_, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
    pump();
}

ProgressWindow::~ProgressWindow()
{
    if (window_)
        DestroyWindow(window_);
}

void ProgressWindow::pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void ProgressWindow::setText(const std::wstring& text)
{
    if (text_)
        SetWindowTextW(text_, text.c_str());
    pump();
}

void ProgressWindow::setProgress(uint64_t done, uint64_t total)
{
    // Progress is kept in thousandths, so 3 of 8 MB gives 375; the bar is sent a new position only
    // when that value changes.
    const int permille = total == 0 ? 0 : int(done * 1000 / total);
    if (permille != lastPermille_ && bar_) {
        lastPermille_ = permille;
        SendMessageW(bar_, PBM_SETPOS, WPARAM(permille), 0);
    }
    pump();
}

void ProgressWindow::showError(const std::wstring& text, unsigned milliseconds)
{
    if (!window_)
        return;
    if (text_) {
        // Replacing the style switches the status line from single-line text to word wrapping, so
        // a long error message can wrap.
        SetWindowLongW(text_, GWL_STYLE, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX);
        SetWindowTextW(text_, text.c_str());
    }
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps; each pass waits
    // up to 100 ms or until input arrives, then pumps messages.
    while (GetTickCount() - start < milliseconds) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        pump();
    }
}

} // namespace pw::sfx
