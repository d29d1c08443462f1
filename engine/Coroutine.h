#pragma once

// The coroutine support types under one name: the standard header where the library has it, else
// the earlier experimental one (the web toolchain's library).

#if __has_include(<coroutine>)
#include <coroutine>
namespace slotwise::engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace slotwise::engine::coro
#else
#include <experimental/coroutine>
#if defined(__clang__)
// That toolchain's compiler warns that it will drop the experimental names; this is the library
// it has. The warning is off for the rest of the file that includes this.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace slotwise::engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace slotwise::engine::coro
#endif
