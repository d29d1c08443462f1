#pragma once

#include <string_view>

#include "core/Log.h"

namespace slotwise {

// Where the ad controllers write their lines; set once by the app. Without one lines are dropped.
class AdsLog {
  public:
    static void Use(LogSink* log) { log_ = log; }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

  private:
    static void Write(LogLevel level, std::string_view line) {
        if (log_ != nullptr) {
            log_->Write(level, line);
        }
    }
    static inline LogSink* log_ = nullptr;
};

}  // namespace slotwise
