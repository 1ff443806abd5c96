/*
 * Runs the tasks handed to it one at a time on a single worker thread started in the constructor.
 * start stores the task and sets busy_ under the mutex, run takes the task, runs it with the mutex
 * released and then records any exception and clears busy_, and wait blocks until busy_ is clear
 * and rethrows what was recorded. One condition variable carries every change of busy_ and
 * stopping_, in both directions.
 */
#include "cabinet/LzxSearchThread.h"

namespace pw::cab::lzx {

SearchThread::SearchThread() : thread_([this] { run(); }) {}

SearchThread::~SearchThread()
{
    {
        std::unique_lock lock(mutex_);
        // A task still running is allowed to finish before the worker is told to stop, so a task
        // never outlives the thread it runs on.
        changed_.wait(lock, [this] { return !busy_; });
        stopping_ = true;
    }
    // notify_all rather than notify_one because the same condition variable also wakes callers
    // blocked in wait.
    changed_.notify_all();
    thread_.join();
}

void SearchThread::start(std::function<void()> task)
{
    {
        std::lock_guard lock(mutex_);
        task_ = std::move(task);
        // Clears an exception left by a task whose failure was never waited for, so wait reports
        // only this task's outcome.
        failed_ = nullptr;
        busy_ = true;
    }
    changed_.notify_all();
}

void SearchThread::wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    if (failed_) {
        // The pointer is copied and failed_ cleared before rethrowing, so a second wait after a
        // failure returns normally.
        std::exception_ptr failed = failed_;
        failed_ = nullptr;
        std::rethrow_exception(failed);
    }
}

void SearchThread::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stopping_; });
        if (stopping_)
            return;
        // Moving the task out leaves task_ empty, and unlocking lets start's next caller or wait
        // proceed without blocking on the running task.
        std::function<void()> task = std::move(task_);
        lock.unlock();
        std::exception_ptr failed;
        try {
            task();
        } catch (...) {
            failed = std::current_exception();
        }
        lock.lock();
        // Stored even when null, so a success overwrites nothing stale: start has already cleared
        // failed_.
        failed_ = failed;
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace pw::cab::lzx
