#pragma once
// Where a run stands, as the busy window and the command line show it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace pw {

// The steps of both generators, in the order they run.
enum class RunStep {
    Scan,         // INF pack: the source folders are read
    Copy,         // INF pack: program files copied into the extraction folder
    InnerCabinet, // INF pack: makecab, LZX
    OuterCabinet, // INF pack: makecab, MSZIP
    Packing,      // T-13: 7-Zip packs the programs
    Joining,      // T-13: module, configuration and archive joined into the installer
    FinalArchive, // T-13: the installer and Entries.ini packed into the output
};

struct ProgressSnapshot {
    RunStep step = RunStep::Scan;
    double fraction = 0;          // of the whole run, 0 to 1; never falls
    std::uint64_t stepDone = 0;   // in the step's own unit (bytes; percent for 7-Zip)
    std::uint64_t stepTotal = 0;  // 0: not known
    std::string file;             // being worked on; may be empty
    std::chrono::milliseconds elapsed{0};
    std::optional<std::chrono::milliseconds> remaining; // once an estimate means something
    bool finished = false;

    int percent() const { return static_cast<int>(fraction * 100); }
};

} // namespace pw
