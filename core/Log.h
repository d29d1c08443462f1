#pragma once

#include <string_view>

namespace slotwise {

enum class LogLevel { Info, Warning, Error };

// Where diagnostic lines go: the platform log in the game, a recorder in tests.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

}  // namespace slotwise
