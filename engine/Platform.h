#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <string_view>
#include <vector>

#include "core/Log.h"

namespace slotwise::engine {

// The game's one source of randomness, seeded from --seed so that a run can be repeated.
class Random {
  public:
    explicit Random(uint64_t seed) : gen_(seed) {}

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // A uniform float in [0, 1).
    float Unit();
    // Starts the sequence again from the given seed.
    void Reseed(uint64_t seed) { gen_.seed(seed); }

  private:
    std::mt19937_64 gen_;
};

// The platform log: every line goes to SDL's log (application category) and, when a file was
// given, also to that file. Safe to call from any thread.
class EngineLog : public LogSink {
  public:
    EngineLog() = default;
    // Opens (truncates) the copy file; false when it cannot be written (logged).
    bool OpenFile(const std::string& path);
    void Write(LogLevel level, std::string_view line) override;

    void Info(std::string_view line) { Write(LogLevel::Info, line); }
    void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    void Error(std::string_view line) { Write(LogLevel::Error, line); }

  private:
    std::mutex mutex_;
    std::ofstream file_;
};

// Hands callbacks that arrive on other threads to the main loop, which runs them at the start of
// the next frame in the order they were posted.
class MainThreadQueue {
  public:
    // Thread-safe.
    void Post(std::function<void()> action);
    // Main thread only: runs and removes everything posted so far; returns how many ran.
    int RunPending();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace slotwise::engine
