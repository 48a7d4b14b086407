// The logger's levels, one bit each; a mask of them chooses what is written.
#pragma once

#include <cstdint>

namespace game {

enum class LogLevel : std::int32_t {
  NONE = 1,
  DEBUG = 2,
  INFO = 4,
  WARNING = 8,
  ERROR = 16,
  EXCEPT = 32,
  CRITICAL = 64,
};

constexpr LogLevel operator|(LogLevel a, LogLevel b) {
  return static_cast<LogLevel>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr LogLevel operator&(LogLevel a, LogLevel b) {
  return static_cast<LogLevel>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr LogLevel operator~(LogLevel a) { return static_cast<LogLevel>(~static_cast<std::int32_t>(a)); }
constexpr bool HasLevel(LogLevel mask, LogLevel level) {
  return (static_cast<std::int32_t>(mask) & static_cast<std::int32_t>(level)) != 0;
}

const char* LogLevelName(LogLevel level);  // "INFO"; a mask of several levels gives "INFO, DEBUG"-style text

}  // namespace game
