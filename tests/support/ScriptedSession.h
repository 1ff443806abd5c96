#pragma once
// A generator run without a person: a user whose answers are scripted and who keeps
// what was shown, and the real command runner (packwright cmd) behind a recorder.
#include "shell/ProcessCommandRunner.h"
#include "shell/UserInterface.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pwtest {

struct ScriptedUser : pw::UserInterface {
    struct Shown {
        std::string text;
        std::string title;
        pw::MessageIcon icon = pw::MessageIcon::None;
    };
    std::optional<std::string> saveAnswer;
    bool yesAnswer = true;
    std::vector<Shown> messages;
    std::vector<std::string> questions;
    std::vector<std::string> saveDefaults;
    std::vector<std::string> saveFilters;
    std::vector<std::string> log;
    std::vector<std::string> statuses;
    int registryConversions = 0;
    std::vector<bool> busyChanges;
    std::function<void(const std::string&)> onStatus; // acts on a status text when it is shown
    std::vector<pw::ProgressSnapshot> progress;
    std::function<void(const pw::ProgressSnapshot&)> onProgress; // acts on a progress report
    int cancellations = 0;

    void message(const std::string& text, const std::string& title, pw::MessageIcon icon) override
    {
        messages.push_back({text, title, icon});
    }
    bool askYesNo(const std::string& text, const std::string&) override
    {
        questions.push_back(text);
        return yesAnswer;
    }
    std::optional<std::string> chooseSaveFile(const std::string& filter, const std::string& defaultName) override
    {
        saveFilters.push_back(filter);
        saveDefaults.push_back(defaultName);
        return saveAnswer;
    }
    void logLine(const std::string& line) override { log.push_back(line); }
    void setStatus(const std::string& text) override
    {
        statuses.push_back(text);
        if (onStatus)
            onStatus(text);
    }
    void registryConverted() override { ++registryConversions; }
    void setBusy(bool busy) override { busyChanges.push_back(busy); }
    void showProgress(const pw::ProgressSnapshot& snapshot) override
    {
        progress.push_back(snapshot);
        if (onProgress)
            onProgress(snapshot);
    }
    void runCancelled() override { ++cancellations; }
};

// Records every command line; `before` may act on one (or throw) before it really runs.
struct RecordingRunner : pw::CommandRunner {
    explicit RecordingRunner(const std::filesystem::path& folder) : real(folder, {}, PACKWRIGHT_EXE) {}
    pw::ProcessCommandRunner real;
    std::vector<std::string> lines;
    std::function<bool(const std::string&)> before; // false: skip the real run

    void runAndWait(const std::string& line, pw::WindowMode mode) override
    {
        lines.push_back(line);
        if (!before || before(line))
            real.runAndWait(line, mode);
    }
    void startCommand(const std::string& line, pw::WindowMode mode) override
    {
        lines.push_back(line);
        if (!before || before(line))
            real.startCommand(line, mode);
    }
    void setRunOutput(const std::filesystem::path& output) override { real.setRunOutput(output); }
    void setWorkFolder(const std::filesystem::path& folder) override
    {
        workFolder = folder;
        real.setWorkFolder(folder);
    }
    void waitForStartedCommands() override { real.waitForStartedCommands(); }
    std::string lastErrorOutput() const override { return real.lastErrorOutput(); }
    void setProgressListener(ProgressListener listener) override { real.setProgressListener(std::move(listener)); }
    // the extraction folder is removed by a command nobody waits for
    void settle() { real.waitForStartedCommands(); }
    std::filesystem::path workFolder; // the run's, while it lasts
};

// Every file (path -> bytes) and folder (path -> "<dir>") under a folder.
inline std::map<std::string, std::string> treeOf(const std::filesystem::path& root)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string rel = std::filesystem::relative(entry.path(), root).generic_string();
        tree[rel] = entry.is_directory() ? "<dir>" : readFile(entry.path());
    }
    return tree;
}

} // namespace pwtest
