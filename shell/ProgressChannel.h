#pragma once
// The command host's end of the progress channel: the descriptor the runner named in
// PACKWRIGHT_PROGRESS_FD. Without one (a tool run by hand, or by a runner that does not
// listen) every report is dropped and nothing extra is printed anywhere. Byte reports
// are thinned to a few a second; a step's first and last report always go.
#include "shell/ToolProgress.h"

#include <chrono>
#include <cstdint>
#include <string_view>

namespace pw {

class ProgressChannel {
public:
    // The channel this process inherited, opened on first use.
    static ProgressChannel& ofThisProcess();

    bool isOpen() const { return fd_ >= 0; }
    void begin(std::string_view tool);
    void bytes(std::uint64_t done, std::uint64_t total, std::string_view file);
    void sourcesOpen();

    explicit ProgressChannel(int fd);

private:
    void send(const ToolProgress& progress);

    int fd_;
    std::chrono::steady_clock::time_point lastSent_{};
    bool sentSinceBegin_ = false;
};

inline constexpr std::chrono::milliseconds kProgressReportInterval{200};

} // namespace pw
