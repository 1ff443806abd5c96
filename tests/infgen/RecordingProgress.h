/*
 * Records every logged line and every status text in the order they arrive, and counts
 * processEvents calls, so tests can check what a scan reported.
 */
#pragma once
#include "infgen/ScanProgress.h"

#include <string>
#include <vector>

namespace pwtest {

struct RecordingProgress : pw::ScanProgress {
    std::vector<std::string> lines;
    std::vector<std::string> statuses;
    int eventTurns = 0;
    void logLine(const std::string& line) override { lines.push_back(line); }
    void setStatus(const std::string& text) override { statuses.push_back(text); }
    void processEvents() override { ++eventTurns; }
};

} // namespace pwtest
