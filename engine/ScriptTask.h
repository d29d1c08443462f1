#pragma once

#include <coroutine>
#include <exception>
#include <string>
#include <utility>

namespace slotwise::engine {

// A script command in progress: a coroutine that runs between frames and gives the frames back
// to the loop while it waits (co_await context.RunFrames(n), a tap, a drag, another task). It
// ends with an empty string on success or an error message. Nothing in it blocks, so the same
// script runs under a desktop loop, the headless loop and a browser's frame callback.
//
// A task starts when it is awaited (or, for the script's own task, on the runner's first turn)
// and is destroyed with its handle; a task that is never finished (the run was ended) is simply
// dropped.
class [[nodiscard]] ScriptTask {
  public:
    struct promise_type {
        std::string result;
        std::coroutine_handle<> continuation;

        ScriptTask get_return_object() {
            return ScriptTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(
                std::coroutine_handle<promise_type> done) noexcept {
                const std::coroutine_handle<> next = done.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_value(std::string value) { result = std::move(value); }
        void unhandled_exception() { std::terminate(); }
    };

    // A task that is already over with this result, for commands that need no frames.
    static ScriptTask Finished(std::string result) { co_return result; }

    ScriptTask(ScriptTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ScriptTask& operator=(ScriptTask&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ScriptTask(const ScriptTask&) = delete;
    ScriptTask& operator=(const ScriptTask&) = delete;
    ~ScriptTask() { Reset(); }

    // Awaiting a task runs it inside the awaiting one and gives its result.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    std::string await_resume() { return handle_ ? std::move(handle_.promise().result) : ""; }

    // For the runner: the coroutine, whether it is over, and its result.
    std::coroutine_handle<promise_type> Handle() const { return handle_; }
    bool Done() const { return !handle_ || handle_.done(); }
    const std::string& Result() const { return handle_.promise().result; }

  private:
    explicit ScriptTask(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace slotwise::engine
