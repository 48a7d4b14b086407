// The application log: what the platform itself reports (caught errors, missing assets) and what the game's logger
// copies in. A headless run fails when this log saw an error.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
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

  // Errors, assertions and exceptions seen since start-up or the last reset; counted on any thread.
  int errorCount() const { return errorCount_.load(); }
  int lineCount() const { return lineCount_.load(); }
  void ResetErrorCount() { errorCount_ = 0; }
  // Also print lines to standard error (on by default for the desktop program, off in tests).
  void set_echo(bool echo) { echo_ = echo; }
  // The thread whose lines reach the hooks at once: the one that first used the log, or the last to reset it.
  void BindMainThread() { mainThread_ = std::this_thread::get_id(); }
  bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }

  AppLog();

 private:
  struct Line {
    LogType type;
    std::string message;
    std::string stack;
  };
  void Deliver(LogType type, const std::string& message, const std::string& stack);
  void ResetForNewGame();

  std::vector<Hook> hooks_;
  std::atomic<int> errorCount_{0};
  std::atomic<int> lineCount_{0};
  std::atomic<bool> echo_{false};
  std::thread::id mainThread_;
  std::mutex queueLock_;
  std::vector<Line> queued_;
};

}  // namespace wf
