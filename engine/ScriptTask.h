#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/Coroutine.h"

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
        coro::coroutine_handle<> continuation;  // the task that awaits this one
        bool starting = false;                  // running inside the awaiting task's co_await

        ScriptTask get_return_object() {
            return ScriptTask(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // A task that ends while it is being started hands back to its awaiting task by simply
        // returning; one that ends later (after waiting for frames) resumes it. No tail calls:
        // the web toolchain has none.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> done) noexcept {
                const promise_type& promise = done.promise();
                if (promise.starting || !promise.continuation) {
                    return;
                }
                // The awaiting task may finish and free this one: nothing of it is used after.
                coro::coroutine_handle<> next = promise.continuation;
                next.resume();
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
    bool await_suspend(coro::coroutine_handle<> awaiting) noexcept {
        promise_type& promise = handle_.promise();
        promise.continuation = awaiting;
        promise.starting = true;
        handle_.resume();
        promise.starting = false;
        return !handle_.done();  // over already: the awaiting task goes straight on
    }
    std::string await_resume() { return handle_ ? std::move(handle_.promise().result) : ""; }

    // For the runner: the coroutine, whether it is over, and its result.
    coro::coroutine_handle<promise_type> Handle() const { return handle_; }
    bool Done() const { return !handle_ || handle_.done(); }
    const std::string& Result() const { return handle_.promise().result; }

  private:
    explicit ScriptTask(coro::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    coro::coroutine_handle<promise_type> handle_;
};

}  // namespace slotwise::engine
