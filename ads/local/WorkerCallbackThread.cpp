/*
 * Hands tasks to one worker thread: Run appends under the mutex, Loop takes from the front, and
 * Settle blocks until the queue is empty and no task is still running.
 */
#include "ads/local/WorkerCallbackThread.h"

#include <utility>

namespace slotwise {

WorkerCallbackThread::WorkerCallbackThread() : worker_([this] { Loop(); }) {}

WorkerCallbackThread::~WorkerCallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void WorkerCallbackThread::Run(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkerCallbackThread::Settle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void WorkerCallbackThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) {
            return;  // stopping, and nothing left to run
        }
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        // Unlocked while the task runs, so the task can itself call Run without deadlocking on
        // mutex_.
        lock.unlock();
        if (task) {
            task();
        }
        // Destroys the task's captures before busy_ clears, so Settle cannot return while they are
        // still alive.
        task = nullptr;
        lock.lock();
        busy_ = false;
        if (tasks_.empty()) {
            idle_.notify_all();
        }
    }
}

}  // namespace slotwise
