/*
 * Builds log lines, stamps them and hands them to the file writer, and turns application log
 * messages into overlay entries, crash reports and lines of their own. The templates in the header
 * test the level and then call Plain, WithStack, ExceptLine, Numbered or Filtered, which all end
 * in WriteStamped. The shared state is made on first use under a lock and published through an
 * atomic pointer. ProcessExceptionReport is the entry for the application log and tests the level
 * itself, after reporting.
 */
#include "core/edebug.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>

#include "core/crash_report.h"
#include "core/estring.h"
#include "core/log_writer.h"
#include "core/show_error.h"
#include "platform/base/application.h"
#include "platform/base/codec.h"
#include "platform/base/date.h"
#include "platform/base/error.h"
#include "platform/base/log.h"

namespace game {

namespace {

// All of the logger's state. Made on first use; worker threads reach it through an atomic pointer, since the
// application's registry is for the main thread.
struct EDebugState {
  std::atomic<std::int32_t> mask{126};
  std::mutex filterLock;
  // Read and written under filterLock, since a string must not be read while another thread
  // assigns it.
  std::string filter;
  std::atomic<std::uint64_t> index{0};  // atomic: worker threads log too
  std::unique_ptr<LogWriter> writer;
  // Never null: set_crashReporter swaps a null for the default, so ProcessExceptionReport calls it
  // without a test.
  std::shared_ptr<CrashReporter> crashReporter = std::make_shared<CrashReporter>();
  wf::AppLog::Hook hook;

  EDebugState();
  ~EDebugState();
  void OnEngineLog(const std::string& message, const std::string& stack, wf::LogType type) {
    EDebug::ProcessExceptionReport(message, stack, type);
  }
};

std::atomic<EDebugState*> g_state{nullptr};
std::mutex g_creation;  // two threads that log first must not both make the state

// The first load is the lock-free path once the state exists; its acquire pairs with the release
// store in the constructor. The second load catches a thread that waited on the lock while another
// made the state. The constructor runs with g_creation held and the pointer still null, so nothing
// in it may log on the same thread: State would lock the same mutex again.
EDebugState& State() {
  if (EDebugState* s = g_state.load(std::memory_order_acquire)) return *s;
  std::lock_guard lock(g_creation);
  if (EDebugState* s = g_state.load(std::memory_order_acquire)) return *s;
  return wf::Lazy<EDebugState>();
}

EDebugState::EDebugState() {
  writer = std::make_unique<LogWriter>();
  hook = wf::AppLog::Hook::Bind<&EDebugState::OnEngineLog>(this);
  wf::AppLog::Instance().AddHook(hook);
  g_state.store(this, std::memory_order_release);  // last: other threads see the state only once it is whole
}

EDebugState::~EDebugState() {
  // Unhooked first, so that the application log no longer calls into a state being torn down; the
  // pointer is cleared before the writer is released.
  wf::AppLog::Instance().RemoveHook(hook);
  g_state.store(nullptr, std::memory_order_release);
  if (writer) writer->Release();
}

std::string Tag(LogLevel level) { return std::string(" [") + LogLevelName(level) + "]: "; }

// "void game::Hero::Die(int)" -> ("Hero", "Die"). A free function takes its file's name as the type.
std::pair<std::string, std::string> TypeAndMethod(const std::source_location& where) {
  std::string_view f = where.function_name();
  int depth = 0;
  std::size_t open = std::string_view::npos;
  // Walks back to the parenthesis that opens the parameter list, counting depth because parameters
  // may hold parentheses too. In "A::B(void (*)(int))" the depth goes 1, 2, 1, 2, 1, 0 and stops
  // right after "B".
  for (std::size_t i = f.size(); i-- > 0;) {
    if (f[i] == ')') ++depth;
    if (f[i] == '(' && --depth == 0) {
      open = i;
      break;
    }
  }
  std::string_view head = open == std::string_view::npos ? f : f.substr(0, open);
  // Drops the return type and anything else before the last blank, leaving the qualified name.
  if (auto blank = head.rfind(' '); blank != std::string_view::npos) head = head.substr(blank + 1);
  std::string method(head), type;
  if (auto colons = head.rfind("::"); colons != std::string_view::npos) {
    method = std::string(head.substr(colons + 2));
    std::string_view scope = head.substr(0, colons);
    // Keeps the innermost scope alone: "game::Hero" becomes "Hero".
    if (auto prev = scope.rfind("::"); prev != std::string_view::npos) scope = scope.substr(prev + 2);
    type = std::string(scope);
  }
  // A namespace in place of a class marks a free function. The file name loses its folders and
  // everything from its first dot, so "src/core/date_util.cpp" gives "date_util".
  if (type.empty() || type == "game" || type == "wf" || type == "{anonymous}") {
    std::string_view file = where.file_name();
    if (auto slash = file.rfind('/'); slash != std::string_view::npos) file = file.substr(slash + 1);
    if (auto dot = file.find('.'); dot != std::string_view::npos) file = file.substr(0, dot);
    type = std::string(file);
  }
  return {type, method};
}

std::string EndLines(std::string stack) {
  // An empty stack stays empty, so no blank line is added for it.
  if (!stack.empty() && stack.back() != '\n') stack += '\n';
  return stack;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::NONE: return "NONE";
    case LogLevel::DEBUG: return "DEBUG";
    case LogLevel::INFO: return "INFO";
    case LogLevel::WARNING: return "WARNING";
    case LogLevel::ERROR: return "ERROR";
    case LogLevel::EXCEPT: return "EXCEPT";
    case LogLevel::CRITICAL: return "CRITICAL";
  }
  return "NONE";
}

LogLevel EDebug::CurrentLogLevels() { return static_cast<LogLevel>(State().mask.load()); }
void EDebug::set_CurrentLogLevels(LogLevel mask) { State().mask.store(static_cast<std::int32_t>(mask)); }

std::string EDebug::DebugFilterStr() {
  auto& s = State();
  std::lock_guard lock(s.filterLock);
  return s.filter;
}

void EDebug::set_DebugFilterStr(std::string filter) {
  auto& s = State();
  std::lock_guard lock(s.filterLock);
  s.filter = std::move(filter);
}

std::uint64_t EDebug::index() { return State().index.load(); }

bool EDebug::Enabled(LogLevel level) { return HasLevel(CurrentLogLevels(), level); }

LogWriter& EDebug::writer() { return *State().writer; }

void EDebug::set_crashReporter(std::shared_ptr<CrashReporter> reporter) {
  State().crashReporter = reporter ? std::move(reporter) : std::make_shared<CrashReporter>();
}

void EDebug::Release() { State().writer->Release(); }

bool EDebug::UploadLogFile(std::string_view date, std::string_view toAddress) {
  return State().writer->SendEmail(date, toAddress);
}

std::string EDebug::Caller(const Where& where) {
  auto [type, method] = TypeAndMethod(where);
  return EString::EFormat("{0}.{1}(): ", type, method);
}

std::string EDebug::GetStackInfo() { return EndLines(wf::CaptureStack(3)); }

std::string EDebug::GetStacksInfo(const std::exception& ex) {
  // The stack of the innermost inner exception: where the failure began.
  const wf::Error* innermost = dynamic_cast<const wf::Error*>(&ex);
  // An exception that is not a wf::Error has no stack or inner exception to read here, so the loop
  // is skipped and the result is empty.
  std::exception_ptr inner = innermost ? innermost->inner() : nullptr;
  std::string stack = innermost ? innermost->stack() : std::string();
  while (inner) {
    try {
      // Rethrowing is how the object behind an exception_ptr is reached. Each wf::Error found
      // replaces the stack of the one around it: for A holding B holding C, the result is C's
      // stack.
      std::rethrow_exception(inner);
    } catch (const wf::Error& e) {
      stack = e.stack();
      inner = e.inner();
    } catch (...) {
      // An innermost exception of another type brings no stack, and the outer one is dropped
      // rather than shown as the origin.
      stack.clear();
      inner = nullptr;
    }
  }
  return stack;
}

namespace {

// The game's clock is main-thread state (a fixed-step run's wall clock follows its frames), so a line written on
// another thread (a socket, a loader) takes the system's wall clock, in the device's time zone, for its stamp.
wf::DateTime StampNow() {
  if (wf::AppLog::Instance().OnMainThread()) return wf::NowLocal();
  std::int64_t ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  std::time_t at = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  // localtime_r fills the caller's own buffer, whereas localtime may share one between threads.
  localtime_r(&at, &local);
  // tm_gmtoff is in seconds east of UTC: at UTC+2 it is 7200, so 7200000 ms are added before the
  // change to ticks.
  std::int64_t offsetMs = static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
  return wf::DateFromTicks(wf::kUnixEpochTicks + (ms + offsetMs) * wf::kTicksPerMillisecond, wf::DateKind::Local);
}

}  // namespace

void EDebug::WriteStamped(const std::string& message, LogLevel level, bool writeEditorLog) {
  // No separator is needed, as the message starts with the blank that Tag puts before the bracket.
  std::string line = wf::FormatDate(StampNow(), "yyyy-MM-dd HH:mm:ss,fff") + message;
  State().writer->WriteLog(line, level, writeEditorLog);
}

void EDebug::Plain(LogLevel level, const std::string& message, bool isShowStack, const Where& where) {
  WriteStamped(Tag(level) + (isShowStack ? Caller(where) : std::string()) + message, level, false);
}

void EDebug::WithStack(LogLevel level, const std::string& message, bool isShowStack) {
  // The line break after the message is written even when no stack follows.
  WriteStamped(Tag(level) + message + "\n" + (isShowStack ? GetStackInfo() : std::string()), level, false);
}

void EDebug::ExceptLine(const std::exception& ex, const std::string* message) {
  std::string text = Tag(LogLevel::EXCEPT);
  if (message) text += *message + "\n";
  text += ex.what();
  text += GetStacksInfo(ex);
  WriteStamped(text, LogLevel::EXCEPT, false);
}

void EDebug::Numbered(const std::string& message, bool isShowStack, const Where& where) {
  auto& s = State();
  {
    // The lock covers the test alone and is released before the slower formatting and writing.
    std::lock_guard lock(s.filterLock);
    if (!s.filter.empty()) return;
  }
  // Taken after the filter test, so suppressed lines use up no number. fetch_add returns the value
  // before the addition, which makes the first line Index = 0.
  std::uint64_t number = s.index.fetch_add(1);
  WriteStamped(Tag(LogLevel::DEBUG) + (isShowStack ? Caller(where) : std::string()) + message +
                   " Index = " + std::to_string(number),
               LogLevel::DEBUG, false);
}

void EDebug::Filtered(std::string_view filter, const std::string& message, bool isShowStack, const Where& where) {
  auto& s = State();
  {
    std::lock_guard lock(s.filterLock);
    // The match is exact: with the filter "net" a line under "net" is written and one under
    // "network" is not.
    if (!s.filter.empty() && s.filter != filter) return;
  }
  WriteStamped(Tag(LogLevel::DEBUG) + (isShowStack ? Caller(where) : std::string()) + message, LogLevel::DEBUG, false);
}

void EDebug::ProcessExceptionReport(const std::string& message, const std::string& stackTrace, wf::LogType type) {
  auto& s = State();
  // Runs ahead of the level test, so masking a level silences its log line but not the overlay or
  // the crash report.
  if (type == wf::LogType::Error || type == wf::LogType::Exception) {
    ShowError::AddShow(message);
    ShowError::AddShow(stackTrace);
    // The stack's checksum becomes part of the reported name, which lets reports with the same
    // message but different stacks be told apart.
    s.crashReporter->ReportException(message + wf::FormatArg(wf::TextArg::UInt(wf::Crc32(stackTrace)), "x2"),
                                     wf::LogTypeName(type), stackTrace);
  }
  LogLevel level;
  switch (type) {
    case wf::LogType::Error: level = LogLevel::ERROR; break;
    case wf::LogType::Warning: level = LogLevel::WARNING; break;
    case wf::LogType::Exception: level = LogLevel::EXCEPT; break;
    case wf::LogType::Assert:
    case wf::LogType::Log: level = LogLevel::NONE; break;
    default: level = LogLevel::DEBUG; break;
  }
  if (!Enabled(level)) return;
  if (LogWriter::ReportingFailure()) return;  // the writer's own failure report: the file is what failed
  WriteStamped(std::string(" [SYS_") + LogLevelName(level) + "]: " + message + "\n" + stackTrace, level, false);
}

}  // namespace game
