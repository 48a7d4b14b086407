// The application log: what the platform itself reports (caught errors, missing assets) and what the game's logger
// copies in. A headless run fails when this log saw an error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/delegate.h"

namespace wf {

enum class LogType : std::uint8_t { Error, Assert, Warning, Log, Exception };

const char* LogTypeName(LogType type);

class AppLog {
 public:
  static AppLog& Instance();

  // Writes a line. Hooks run on the main thread; from another thread the line is queued for the next frame.
  void Write(LogType type, std::string_view message, std::string_view stack = {});
  void Error(std::string_view message) { Write(LogType::Error, message); }
  void Warning(std::string_view message) { Write(LogType::Warning, message); }
  void Info(std::string_view message) { Write(LogType::Log, message); }

  using Hook = Delegate<void(const std::string& message, const std::string& stack, LogType type)>;
  void AddHook(const Hook& hook);
  void RemoveHook(const Hook& hook);

  // Delivers lines queued by other threads; the frame loop calls it once per frame.
  void Flush();

  // Errors, assertions and exceptions seen since start-up or the last reset.
  int errorCount() const { return errorCount_; }
  void ResetErrorCount() { errorCount_ = 0; }
  // Also print lines to standard error (on by default for the desktop program, off in tests).
  void set_echo(bool echo) { echo_ = echo; }

 private:
  std::vector<Hook> hooks_;
  int errorCount_ = 0;
  bool echo_ = false;
};

}  // namespace wf
