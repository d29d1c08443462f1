#pragma once

#include <functional>

#include "engine/Platform.h"

namespace slotwise {

// The thread on which the built-in test network calls back, as a real network's library does
// from threads of its own. Whatever runs there must not touch game state: it hands its work to
// the main thread (engine::MainThreadQueue), or only keeps values of its own.
class CallbackThread {
  public:
    virtual ~CallbackThread() = default;
    // Runs the task later, in order, on the callback thread. Thread-safe.
    virtual void Run(std::function<void()> task) = 0;
    // Main thread: returns once every task handed over so far has run. Only a run on the
    // virtual clock calls it, so that a replayed script sees each callback in the same frame.
    virtual void Settle() = 0;
};

// Without threads (the web build): a task runs on the main thread at the start of the next
// frame, between frames.
class BetweenFramesCallbacks final : public CallbackThread {
  public:
    explicit BetweenFramesCallbacks(engine::MainThreadQueue& mainThread)
        : mainThread_(mainThread) {}
    void Run(std::function<void()> task) override { mainThread_.Post(std::move(task)); }
    void Settle() override {}

  private:
    engine::MainThreadQueue& mainThread_;
};

}  // namespace slotwise
