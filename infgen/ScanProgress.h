#pragma once
// How a scan reports to whoever shows it: run-log lines, the status text, and a chance
// to keep the window alive during long scans.
#include "shell/UserInterface.h"

#include <string>

namespace pw {

class ScanProgress {
public:
    virtual ~ScanProgress() = default;
    virtual void logLine(const std::string& line) = 0;
    virtual void setStatus(const std::string& text) = 0;
    virtual void processEvents() {}
};

// Passes a scan's progress on to the user seam.
class UserInterfaceScanProgress : public ScanProgress {
public:
    explicit UserInterfaceScanProgress(UserInterface& ui) : ui_(ui) {}
    void logLine(const std::string& line) override { ui_.logLine(line); }
    void setStatus(const std::string& text) override { ui_.setStatus(text); }
    void processEvents() override { ui_.processEvents(); }

private:
    UserInterface& ui_;
};

} // namespace pw
