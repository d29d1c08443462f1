#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"

namespace slotwise {

// Where the ad controllers and the reward flow write their lines; set once by the app. Without
// one lines are only kept. The most recent lines are kept for the state dump. Thread-safe.
class AdsLog {
  public:
    // Lines kept for the dump; older ones are dropped.
    static constexpr size_t KEPT_LINES = 200;

    static void Use(LogSink* log) {
        std::lock_guard lock(mutex_);
        log_ = log;
    }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    // The kept lines, oldest first, each with its level: "INFO: ...", "WARN: ...", "ERROR: ...".
    static std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return {lines_.begin(), lines_.end()};
    }
    static void ClearLines() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

  private:
    static void Write(LogLevel level, std::string_view line) {
        std::lock_guard lock(mutex_);
        const char* tag = level == LogLevel::Info      ? "INFO: "
                          : level == LogLevel::Warning ? "WARN: "
                                                       : "ERROR: ";
        lines_.push_back(tag + std::string(line));
        if (lines_.size() > KEPT_LINES) {
            lines_.pop_front();
        }
        if (log_ != nullptr) {
            log_->Write(level, line);
        }
    }
    static inline std::mutex mutex_;
    static inline LogSink* log_ = nullptr;
    static inline std::deque<std::string> lines_;
};

}  // namespace slotwise
