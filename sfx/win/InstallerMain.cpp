// The installer module: unpacks the archive appended to this file, runs the configured
// commands, never asks anything. Every step and fault goes to %TEMP%\<name>.log.
#include "sfx/core/DecodeError.h"
#include "sfx/core/Extractor.h"
#include "sfx/core/SfxConfig.h"
#include "sfx/core/SfxLayout.h"
#include "sfx/win/InstallLog.h"
#include "sfx/win/ProgressWindow.h"
#include "sfx/win/RunCommand.h"
#include "sfx/win/WinFiles.h"
#include "sfx/win/WinText.h"

#include <windows.h>

#include <memory>

namespace pw::sfx {

namespace {

constexpr unsigned kErrorShownMs = 4000;
constexpr int kInstallerFailed = 1;

std::wstring modulePath()
{
    // 32768 characters holds the longest extended-length path; the string is then cut to the
    // length GetModuleFileNameW reports.
    std::wstring path(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, &path[0], DWORD(path.size()));
    path.resize(n);
    return path;
}

std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/")); }

std::wstring tempFolder()
{
    wchar_t buffer[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
    std::wstring path(buffer, n);
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    return path;
}

std::wstring logPathFor(const std::wstring& self)
{
    // Takes the name after the last separator and drops its last extension, so pkg.setup.exe logs
    // to pkg.setup.log in the temp folder.
    std::wstring name = self.substr(self.find_last_of(L"\\/") + 1);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.resize(dot);
    return tempFolder() + L"\\" + name + L".log";
}

std::string environment(const std::string& text, const std::string& target, const std::string& self)
{
    // A lookup fails when the variable is missing, empty, or too long for the buffer, and the
    // %NAME% text then stays as written.
    return expandSfxText(text, target, self, [](const std::string& name, std::string& value) {
        wchar_t buffer[32767];
        const DWORD n = GetEnvironmentVariableW(wide(name).c_str(), buffer, 32767);
        if (n == 0 || n >= 32767)
            return false;
        value = narrow(std::wstring(buffer, n));
        return true;
    });
}

// A folder of our own under %TEMP% for packages without InstallPath.
std::wstring freshTempFolder()
{
    // Candidate names are 7zS plus eight hex digits of the tick count, stepped by 7919 per
    // attempt. A name that cannot be created moves on to the next candidate, and after 1000
    // failures the last error is thrown.
    const std::wstring base = tempFolder() + L"\\7zS";
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        wchar_t suffix[16];
        wsprintfW(suffix, L"%08X", GetTickCount() + attempt * 7919u);
        const std::wstring path = base + suffix;
        if (CreateDirectoryW(path.c_str(), nullptr))
            return path;
    }
    throw DecodeError(lastError("cannot create a temporary folder"));
}

class Installer {
public:
    // log_ derives its path from self_, so self_ must be declared before log_, as the members
    // below are.
    Installer() : self_(modulePath()), log_(logPathFor(self_)) {}

    // Every exception from install is logged and becomes exit code 1; otherwise install's own code
    // is returned.
    int run()
    {
        log_.line("installer " + narrow(self_));
        try {
            const int code = install();
            log_.line("finished with exit code " + std::to_string(code));
            return code;
        } catch (const std::exception& e) {
            fail(e.what());
        } catch (...) {
            fail("unexpected failure");
        }
        return kInstallerFailed;
    }

private:
    // Shows the message for a few seconds when a window exists, then removes a temporary target
    // folder if one was made.
    void fail(const std::string& message)
    {
        log_.line("error: " + message);
        log_.line("finished with exit code " + std::to_string(kInstallerFailed));
        if (window_)
            window_->showError(wide("Error: " + message), kErrorShownMs);
        cleanUp();
    }

    int install()
    {
        WinArchiveFile file(self_);
        // The search starts at the end of the PE sections, or at offset 0 when the file is not a
        // PE image.
        const SfxLayout layout = findSfxLayout(file, peOverlayStart(file));
        const SfxConfig config = parseSfxConfig(layout.configText);
        for (const std::string& line : config.ignoredLines)
            log_.line("ignored configuration line: " + line);

        const std::string selfFolder = narrow(folderOf(self_));
        // GUIMode 2 runs with no window; window_ then stays null, and each use below checks it.
        if (config.guiMode != 2) {
            const std::string& title = !config.extractTitle.empty() ? config.extractTitle : config.extractPathTitle;
            window_ = std::make_unique<ProgressWindow>(wide(title), wide(config.extractPathText));
        }

        if (config.hasInstallPath) {
            // %%T expands to nothing here because the target is not yet known.
            target_ = wide(environment(config.installPath, "", selfFolder));
            // Stopping at three characters keeps the backslash of a drive root such as C:\.
            while (target_.size() > 3 && (target_.back() == L'\\' || target_.back() == L'/'))
                target_.pop_back();
            createFolders(target_);
        } else {
            target_ = freshTempFolder();
            // Only a fresh temporary folder is marked for removal; an InstallPath target stays.
            removeTarget_ = true;
        }
        log_.line("extracting to " + narrow(target_));

        // A zero total shows the path as text; a nonzero total moves the bar.
        WinExtractSink sink(target_, [this](const std::wstring& path, uint64_t done, uint64_t total) {
            if (!window_)
                return;
            if (total == 0)
                window_->setText(path);
            else
                window_->setProgress(done, total);
        });
        extractArchive(file, layout.archiveStart, sink);
        log_.line("extracted");

        std::vector<std::string> commands = config.runPrograms;
        // When no RunProgram lines are given, a setup.exe found in the target is run instead.
        if (commands.empty() && GetFileAttributesW((target_ + L"\\setup.exe").c_str()) != INVALID_FILE_ATTRIBUTES)
            commands.push_back("setup.exe");
        // Every command runs even after a failure, but the exit code returned is that of the first
        // command that failed.
        int firstFailure = 0;
        for (const std::string& raw : commands) {
            const std::string command = environment(raw, narrow(target_), selfFolder);
            log_.line("running: " + command);
            if (window_)
                window_->setText(wide(command));
            const unsigned long code = runCommand(wide(command), target_, [this]() {
                if (window_)
                    window_->pump();
            });
            log_.line("exit code " + std::to_string(code) + ": " + command);
            if (code != 0 && firstFailure == 0)
                firstFailure = int(code);
        }
        cleanUp();
        return firstFailure;
    }

    void cleanUp()
    {
        if (!removeTarget_)
            return;
        // The flag is cleared first so the removal happens at most once, even if fail calls
        // cleanUp again.
        removeTarget_ = false;
        // Moves the current directory out of the target, because Windows refuses to delete a
        // folder that is a process's current directory.
        SetCurrentDirectoryW(tempFolder().c_str());
        if (!removeTree(target_))
            log_.line("could not remove all of " + narrow(target_));
    }

    std::wstring self_;
    InstallLog log_;
    std::unique_ptr<ProgressWindow> window_;
    std::wstring target_;
    bool removeTarget_ = false;
};

} // namespace

} // namespace pw::sfx

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    pw::sfx::Installer installer;
    return installer.run();
}
