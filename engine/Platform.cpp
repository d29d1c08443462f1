/*
 * Provides repeatable random numbers, a log that threads can share and a queue of work for the
 * main loop. Random draws advance one seeded generator, so the order of calls affects the results.
 * The log and the queue each guard their state with their own mutex.
 */
#include "engine/Platform.h"

#include <string>

#include "engine/System.h"

namespace slotwise::engine {

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Own mapping instead of std::uniform_int_distribution, whose output differs between
    // standard libraries: the same seed must give the same game everywhere.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // A multiple of span; draws from here up are repeated, since they would favour the low
    // results. With span 6, the top four 64-bit values are rejected.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t draw = gen_();
    while (draw >= limit) {
        draw = gen_();
    }
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Unit() {
    // A float holds 24 bits exactly, so the largest result is 1 - 2^-24 and rounding cannot
    // produce 1.
    return static_cast<float>(gen_() >> 40) / static_cast<float>(1ull << 24);
}

bool EngineLog::OpenFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_) {
        // Write would lock mutex_ a second time, so the system log is called directly.
        detail::SystemLog(LogLevel::Error, "Cannot write the log file " + path);
        return false;
    }
    return true;
}

void EngineLog::Write(LogLevel level, std::string_view line) {
    const std::string text(line);
    std::lock_guard lock(mutex_);
    detail::SystemLog(level, text);
    if (file_.is_open()) {
        const char* tag = level == LogLevel::Info      ? "INFO"
                          : level == LogLevel::Warning ? "WARN"
                                                       : "ERROR";
        file_ << tag << ": " << text << '\n';
        file_.flush();
    }
}

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

int MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Running the batch outside the lock lets an action call Post; what it posts waits for the
        // next call.
        batch.swap(pending_);
    }
    for (auto& action : batch) {
        if (action) {
            action();
        }
    }
    return static_cast<int>(batch.size());
}

}  // namespace slotwise::engine
