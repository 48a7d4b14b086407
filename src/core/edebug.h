// The levelled logger every subsystem and the script layer write through. A line is written only when its level's
// bit is set in CurrentLogLevels, and that test comes before any text is built. Lines go to the daily log file as
// "yyyy-MM-dd HH:mm:ss,fff [LEVEL]: text". The logger also hears the application log: its errors and exceptions
// reach the error overlay and the crash-report service, and are written as " [SYS_...]" lines.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/log_level.h"
#include "core/text_arg.h"
#include "platform/base/log.h"

namespace game {

class CrashReporter;
class LogWriter;

class EDebug {
 public:
  using Where = std::source_location;
  static constexpr bool SHOW_STACK = true;

  static LogLevel CurrentLogLevels();
  static void set_CurrentLogLevels(LogLevel mask);
  static std::string DebugFilterStr();
  static void set_DebugFilterStr(std::string filter);
  static std::uint64_t index();

  template <class M>
  static void Log(const M& message, bool isShowStack = SHOW_STACK, Where where = Where::current()) {
    if (Enabled(LogLevel::INFO)) Plain(LogLevel::INFO, ToText(message), isShowStack, where);
  }
  template <class M>
  static void LogWarning(const M& message, bool isShowStack = SHOW_STACK, Where where = Where::current()) {
    if (Enabled(LogLevel::WARNING)) Plain(LogLevel::WARNING, ToText(message), isShowStack, where);
  }
  template <class M>
  static void LogError(const M& message, bool isShowStack = SHOW_STACK) {
    if (Enabled(LogLevel::ERROR)) WithStack(LogLevel::ERROR, ToText(message), isShowStack);
  }
  template <class M>
  static void Critical(const M& message, bool isShowStack = SHOW_STACK) {
    if (Enabled(LogLevel::CRITICAL)) WithStack(LogLevel::CRITICAL, ToText(message), isShowStack);
  }
  static void Except(const std::exception& ex) {
    if (Enabled(LogLevel::EXCEPT)) ExceptLine(ex, nullptr);
  }
  template <class M>
  static void Except(const std::exception& ex, const M& message) {
    if (!Enabled(LogLevel::EXCEPT)) return;
    wf::TextArg arg = ToTextArg(message);
    if (arg.kind == wf::TextArg::Kind::None) return ExceptLine(ex, nullptr);
    std::string text = wf::FormatArg(arg, "");
    ExceptLine(ex, &text);
  }

  // A numbered line, written only while no filter is set. The second argument must be a bool, so that
  // Debug("filter", "message") always means the filtered form.
  template <class M, class B = bool>
  requires std::is_same_v<B, bool>
  static void Debug(const M& message, B isShowStack = SHOW_STACK, int user = 0, Where where = Where::current()) {
    (void)user;
    if (Enabled(LogLevel::DEBUG)) Numbered(ToText(message), isShowStack, where);
  }
  // A line under a filter word: written while no filter is set or the filter equals it.
  template <class M>
  static void Debug(std::string_view filter, const M& message, bool isShowStack = SHOW_STACK,
                    Where where = Where::current()) {
    if (Enabled(LogLevel::DEBUG)) Filtered(filter, ToText(message), isShowStack, where);
  }

  static void Release();
  static bool UploadLogFile(std::string_view date = "none", std::string_view toAddress = {});

  // The crash-report service (the default sends nothing).
  static void set_crashReporter(std::shared_ptr<CrashReporter> reporter);
  // The file writer; made, with the hook, on first use of the logger.
  static LogWriter& writer();

  // The hook on the application log. Public for the frame loop's tests; the application log calls it.
  static void ProcessExceptionReport(const std::string& message, const std::string& stackTrace, wf::LogType type);

 private:
  static bool Enabled(LogLevel level);
  static void Plain(LogLevel level, const std::string& message, bool isShowStack, const Where& where);
  static void WithStack(LogLevel level, const std::string& message, bool isShowStack);
  static void ExceptLine(const std::exception& ex, const std::string* message);
  static void Numbered(const std::string& message, bool isShowStack, const Where& where);
  static void Filtered(std::string_view filter, const std::string& message, bool isShowStack, const Where& where);
  // Stamps a line with the local time and hands it to the writer.
  static void WriteStamped(const std::string& message, LogLevel level, bool writeEditorLog);
  static std::string Caller(const Where& where);
  static std::string GetStackInfo();
  static std::string GetStacksInfo(const std::exception& ex);
};

}  // namespace game
