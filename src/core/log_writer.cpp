#include "core/log_writer.h"

#include "core/persist_path_mgr.h"
#include "platform/base/date.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/base/threads.h"

namespace game {

namespace {

// One lock for every writer. Made once and never destroyed, so a worker thread that logs while the process ends
// never meets a dead lock.
wf::RecursiveLock& Locker() {
  static wf::RecursiveLock* lock = new wf::RecursiveLock();
  return *lock;
}

thread_local bool t_reportingFailure = false;

}  // namespace

bool LogWriter::ReportingFailure() { return t_reportingFailure; }

void LogWriter::ReportFailure(const std::string& message) {
  t_reportingFailure = true;
  wf::AppLog::Instance().Error(message);
  t_reportingFailure = false;
}

LogWriter::LogWriter() {
  m_logWriter = [this](const std::string& msg, LogLevel level, bool writeEditorLog) {
    Write(msg, level, writeEditorLog);
  };
  std::string root = PersistPathMgr::GetPersistentDataPath();
  m_logPath = root + "/log/";
  m_logFilePath = m_logPath + wf::ReplaceAll(m_logFileName, "{0}", wf::FormatDate(wf::NowLocal(), "yyyyMMdd"));
  try {
    // With no data folder the path would name a folder at the file system's root: write nothing instead.
    if (root.empty()) throw wf::FileError("no persistent data path for the log file");
    if (!wf::DirectoryExists(m_logPath) && !wf::CreateDirectories(m_logPath))
      throw wf::FileError("cannot create the log folder " + m_logPath);
    m_fs = std::make_unique<wf::FileStream>(m_logFilePath, wf::FileMode::Append, wf::FileAccess::Write);
  } catch (const std::exception& e) {
    m_fs.reset();
    ReportFailure(e.what());
  }
}

LogWriter::~LogWriter() { Release(); }

bool LogWriter::hasFile() const {
  wf::RecursiveGuard lock(Locker());
  return m_fs != nullptr;
}

void LogWriter::WriteLog(const std::string& msg, LogLevel level, bool writeEditorLog) {
  m_logWriter(msg, level, writeEditorLog);
}

void LogWriter::Write(const std::string& msg, LogLevel level, bool writeEditorLog) {
  (void)level;
  if (writeEditorLog) wf::AppLog::Instance().Info(msg);
  std::string failure;
  {
    wf::RecursiveGuard lock(Locker());
    if (!m_fs) return;
    try {
      m_fs->Write(msg + "\n");
      m_fs->Flush();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  if (!failure.empty()) ReportFailure(failure);  // outside the lock, so the caller goes on
}

void LogWriter::Release() {
  wf::RecursiveGuard lock(Locker());
  if (m_fs) m_fs->Close();
  m_fs.reset();
}

}  // namespace game
