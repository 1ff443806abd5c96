#pragma once

#include "infgen/GenerationWorkLists.h"
#include "shell/FileOps.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <thread>
#include <vector>

namespace pw {

class RunProgress;
class UserInterface;

// Puts the program files into the extraction folder under their packed names. A helper
// thread starts as soon as the folder is made and places the first file: where that was
// a link (the cabinet writer only reads them), it links on while Generate checks the
// scan and makes the texts, and `finish` joins in, as the file system enters one name at
// a time per folder but the look-ups overlap. Where it was a copy, `finish` copies the rest on one thread,
// so that a full disk names the file that filled it. Leaving scope stops the helper and
// waits for it.
class ProgramFilePlacement {
public:
    ProgramFilePlacement(const GenerationWorkLists& lists, std::filesystem::path extractFolder);
    ProgramFilePlacement(const ProgramFilePlacement&) = delete;
    ProgramFilePlacement& operator=(const ProgramFilePlacement&) = delete;

    // Places what is left as the copy step, checking for a cancel often enough to stop
    // within a moment; throws the first failure, the helper's included.
    void finish(UserInterface& ui, RunProgress& progress);

private:
    enum class Mode { Starting, Linking, Copying, Failed };

    void runHelper(std::stop_token stop);
    bool place(std::size_t index);
    void finishLinking(UserInterface& ui, RunProgress& progress);
    void finishCopying(UserInterface& ui, RunProgress& progress);

    std::vector<const PackedFile*> files_;
    std::filesystem::path extractFolder_;
    std::vector<SourceFileFacts> facts_; // each looked up by the thread that places its file
    std::atomic<Mode> mode_{Mode::Starting};
    std::atomic<std::size_t> next_{1}; // the helper places the first file itself
    std::atomic<std::size_t> linkedFiles_{0};
    std::atomic<bool> helperEnded_{false};
    std::exception_ptr helperFailure_; // set before `helperEnded_`
    std::jthread helper_;              // last: goes first, before what it uses
};

} // namespace pw
