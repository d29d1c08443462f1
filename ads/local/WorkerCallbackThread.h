#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "ads/local/CallbackThread.h"

namespace slotwise {

// The desktop's callback thread: one worker that runs the tasks in order. The only place in the
// ads code that makes a thread. Stopping (the destructor) runs what is queued, then joins.
class WorkerCallbackThread final : public CallbackThread {
  public:
    WorkerCallbackThread();
    ~WorkerCallbackThread() override;
    WorkerCallbackThread(const WorkerCallbackThread&) = delete;
    WorkerCallbackThread& operator=(const WorkerCallbackThread&) = delete;

    void Run(std::function<void()> task) override;
    void Settle() override;
    // The worker's id, for tests.
    std::thread::id Id() const { return worker_.get_id(); }

  private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace slotwise
