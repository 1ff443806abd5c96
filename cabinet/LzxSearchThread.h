#pragma once
// One thread kept for an encoder's whole life that runs one task at a time beside the
// caller: starting a thread per 32 KiB frame cost about 0.2 s of system time per 20 MB.
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace pw::cab::lzx {

class SearchThread {
public:
    SearchThread();
    ~SearchThread();
    SearchThread(const SearchThread&) = delete;
    SearchThread& operator=(const SearchThread&) = delete;

    // Starts `task`; the one before must have been waited for.
    void start(std::function<void()> task);
    // Waits for the task started last and rethrows what it threw.
    void wait();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> task_;
    bool busy_ = false;
    bool stopping_ = false;
    std::exception_ptr failed_;
    std::thread thread_; // last: starts once the rest is ready
};

} // namespace pw::cab::lzx
