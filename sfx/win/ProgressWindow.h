#pragma once

#include <string>

#include <windows.h>

namespace pw::sfx {

// The unattended installer's only window: a caption, a line of text, a bar. It never
// asks anything; messages are pumped from the installer's own thread between steps.
class ProgressWindow {
public:
    ProgressWindow(const std::wstring& title, const std::wstring& text);
    ~ProgressWindow();

    void setText(const std::wstring& text);
    void setProgress(uint64_t done, uint64_t total);
    // Shows the error and keeps the window up for `milliseconds`, then returns.
    void showError(const std::wstring& text, unsigned milliseconds);
    void pump();

private:
    HWND window_ = nullptr;
    HWND text_ = nullptr;
    HWND bar_ = nullptr;
    int lastPermille_ = -1;
};

} // namespace pw::sfx
