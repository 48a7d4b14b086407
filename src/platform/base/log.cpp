/*
 * Counts log lines, optionally echoes them and passes them to hooks. A line written on the main
 * thread reaches the hooks inside Write; one from another thread waits in a locked queue until
 * Flush. The hook list has no lock of its own, so hooks should be added, removed and run on the
 * main thread only.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <mutex>

#include "platform/base/application.h"

namespace wf {

namespace {
std::once_flag g_logOnce;
AppLog* g_log = nullptr;  // lives for the process: worker threads may write while a game is torn down
}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "?";
}

AppLog::AppLog() : mainThread_(std::this_thread::get_id()) {}

AppLog& AppLog::Instance() {
  std::call_once(g_logOnce, [] {
    g_log = new AppLog();
    Application::Current().OnReset([] { g_log->ResetForNewGame(); });
  });
  return *g_log;
}

// Lines still queued are dropped, and the calling thread becomes the main thread.
void AppLog::ResetForNewGame() {
  hooks_.clear();
  errorCount_ = 0;
  lineCount_ = 0;
  std::lock_guard lock(queueLock_);
  queued_.clear();
  BindMainThread();
}

void AppLog::Write(LogType type, std::string_view message, std::string_view stack) {
  if (type == LogType::Error || type == LogType::Assert || type == LogType::Exception) ++errorCount_;
  ++lineCount_;
  // The precision argument is needed because a string_view need not end in a NUL.
  if (echo_) std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
  if (!OnMainThread()) {
    std::lock_guard lock(queueLock_);
    queued_.push_back({type, std::string(message), std::string(stack)});
    return;
  }
  Deliver(type, std::string(message), std::string(stack));
}

void AppLog::Deliver(LogType type, const std::string& message, const std::string& stack) {
  // By index: a hook may write again, or add and remove hooks.
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    // Copied because a hook that adds another may reallocate the vector during the call.
    Hook hook = hooks_[i];
    hook(message, stack, type);
  }
}

void AppLog::AddHook(const Hook& hook) {
  for (const auto& h : hooks_)
    if (h == hook) return;
  hooks_.push_back(hook);
}

void AppLog::RemoveHook(const Hook& hook) {
  for (auto it = hooks_.begin(); it != hooks_.end(); ++it)
    if (*it == hook) {
      hooks_.erase(it);
      return;
    }
}

void AppLog::Flush() {
  std::vector<Line> lines;
  {
    std::lock_guard lock(queueLock_);
    if (queued_.empty()) return;
    // Swapping the queue out lets hooks run without the lock, so other threads can keep writing.
    // Flush does not check its thread: hooks run on whichever one calls it.
    lines.swap(queued_);
  }
  for (const auto& line : lines) Deliver(line.type, line.message, line.stack);
}

}  // namespace wf
