/*
 * Places each scanned file into the extraction folder, sharing the work between a helper thread
 * started by the constructor and the caller's finish. The helper places the first file and
 * publishes through mode_ whether that was a link or a copy. finish waits for that answer. After a
 * link, both threads draw the remaining indices from next_; after a copy, finish places the rest
 * alone.
 */
#include "infgen/ProgramFilePlacement.h"

#include "shell/RunCancellation.h"
#include "shell/RunProgress.h"
#include "shell/UserInterface.h"

#include <chrono>

namespace fs = std::filesystem;

namespace pw {

namespace {

// Lets the window repaint and a cancel stop the step within a moment.
class Responsiveness {
public:
    explicit Responsiveness(UserInterface& ui) : ui_(ui) {}
    void keep()
    {
        // Work happens at most once every 30 ms, so calling this on every file costs little in a
        // tight loop.
        if (const auto now = std::chrono::steady_clock::now(); now - last_ > std::chrono::milliseconds(30)) {
            last_ = now;
            ui_.processEvents();
            stopIfCancelled();
        }
    }

private:
    UserInterface& ui_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

} // namespace

ProgramFilePlacement::ProgramFilePlacement(const GenerationWorkLists& lists, fs::path extractFolder)
    : extractFolder_(std::move(extractFolder))
{
    // files_ points into lists, which must outlive this object. facts_ is sized once here, so the
    // two threads only ever write different elements.
    files_.reserve(lists.fileCount());
    for (const auto& folder : lists.folders)
        for (const auto& file : folder.files)
            files_.push_back(&file);
    facts_.resize(files_.size());
    // The thread starts last, once everything it reads is ready.
    helper_ = std::jthread([this](std::stop_token stop) { runHelper(stop); });
}

// True where the file was linked.
bool ProgramFilePlacement::place(std::size_t index)
{
    const PackedFile& file = *files_[index];
    const fs::path target = extractFolder_ / file.packedName;
    if (facts_[index].readable)
        return linkOrCopyFile(file.source, target);
    // the copy names an unreadable source and the cause
    copyFileContents(file.source, target);
    return false;
}

void ProgramFilePlacement::runHelper(std::stop_token stop)
{
    try {
        // With no files, the mode becomes Copying and finishCopying has nothing left to do.
        Mode mode = Mode::Copying;
        if (!files_.empty() && !stop.stop_requested()) {
            facts_[0] = sourceFileFacts(files_[0]->source);
            if (place(0))
                mode = Mode::Linking;
        }
        // The release store wakes finish from mode_.wait. The first file has already been placed
        // by now, which is why next_ starts at 1.
        mode_.store(mode, std::memory_order_release);
        mode_.notify_all();
        if (mode == Mode::Linking) {
            linkedFiles_.fetch_add(1, std::memory_order_relaxed);
            // Each index is claimed by fetch_add, so the helper and finishLinking never place the
            // same file.
            for (std::size_t k = 0; !stop.stop_requested() && (k = next_.fetch_add(1)) < files_.size();) {
                facts_[k] = sourceFileFacts(files_[k]->source);
                place(k);
                linkedFiles_.fetch_add(1, std::memory_order_relaxed);
            }
        }
    } catch (...) {
        helperFailure_ = std::current_exception();
        // before the first file is placed, `finish` learns of it at once
        Mode starting = Mode::Starting;
        // Only a failure before the mode is published becomes Failed. A later failure waits in
        // helperFailure_ until finishLinking rethrows it.
        if (mode_.compare_exchange_strong(starting, Mode::Failed))
            mode_.notify_all();
    }
    helperEnded_.store(true, std::memory_order_release);
}

void ProgramFilePlacement::finish(UserInterface& ui, RunProgress& progress)
{
    mode_.wait(Mode::Starting, std::memory_order_acquire);
    switch (mode_.load(std::memory_order_acquire)) {
    case Mode::Failed:
        std::rethrow_exception(helperFailure_);
    case Mode::Linking:
        finishLinking(ui, progress);
        break;
    default:
        finishCopying(ui, progress);
        break;
    }
}

// A link costs the same whatever the file's size, so this step counts files.
void ProgramFilePlacement::finishLinking(UserInterface& ui, RunProgress& progress)
{
    progress.enter(RunStep::Copy, files_.size());
    Responsiveness responsiveness(ui);
    for (std::size_t k = 0; (k = next_.fetch_add(1)) < files_.size();) {
        facts_[k] = sourceFileFacts(files_[k]->source);
        place(k);
        // The shared count includes the helper's files. For example, a count of 7 before this file
        // advances the progress to 8.
        progress.advance(linkedFiles_.fetch_add(1, std::memory_order_relaxed) + 1, files_[k]->packedName);
        responsiveness.keep();
    }
    // The helper may still be placing a claimed file, so this polls every 2 ms, keeping progress
    // and the window alive, until the helper ends.
    while (!helperEnded_.load(std::memory_order_acquire)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        progress.advance(linkedFiles_.load(std::memory_order_relaxed));
        responsiveness.keep();
    }
    if (helperFailure_)
        std::rethrow_exception(helperFailure_);
}

// A copy costs its bytes; the helper has ended after the first file.
void ProgramFilePlacement::finishCopying(UserInterface& ui, RunProgress& progress)
{
    // File 0 is already placed, so its size starts both total and done. For sizes 10, 20 and 30,
    // total is 60 and done begins at 10.
    std::uint64_t total = files_.empty() ? 0 : facts_[0].size;
    for (std::size_t k = 1; k < files_.size(); ++k) {
        facts_[k] = sourceFileFacts(files_[k]->source);
        total += facts_[k].size;
    }
    progress.enter(RunStep::Copy, total);
    Responsiveness responsiveness(ui);
    std::uint64_t done = files_.empty() ? 0 : facts_[0].size;
    for (std::size_t k = 1; k < files_.size(); ++k) {
        place(k);
        done += facts_[k].size;
        progress.advance(done, files_[k]->packedName);
        responsiveness.keep();
    }
}

} // namespace pw
