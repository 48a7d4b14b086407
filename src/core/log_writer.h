// The log file: one per start day under the persistent data path's "log/" folder, opened once for appending and
// kept open; each line is written and flushed under one lock shared by all writers, so lines never interleave and
// the file is complete when the process dies. No size limit, no rotation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/log_level.h"

namespace wf {
class FileStream;
}

namespace game {

class LogWriter {
 public:
  LogWriter();
  ~LogWriter();

  void WriteLog(const std::string& msg, LogLevel level, bool writeEditorLog);
  void Write(const std::string& msg, LogLevel level, bool writeEditorLog);
  void Release();
  void UploadTodayLog() {}
  // Mail is not sent from this client; the answer is always true.
  bool SendEmail(std::string_view date, std::string_view toAddress) {
    (void)date;
    (void)toAddress;
    return true;
  }

  const std::string& logPath() const { return m_logPath; }
  const std::string& logFilePath() const { return m_logFilePath; }
  bool hasFile() const;

  // True on a thread while it reports a failed write to the application log: that report must not come back
  // into the file through the logger's own hook.
  static bool ReportingFailure();

 private:
  void ReportFailure(const std::string& message);
  std::string m_logPath;
  std::string m_logFileName = "log_{0}.txt";
  std::string m_logFilePath;
  std::unique_ptr<wf::FileStream> m_fs;
  std::function<void(const std::string&, LogLevel, bool)> m_logWriter;
};

}  // namespace game
