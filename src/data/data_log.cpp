#include "data/data_log.h"

#include "platform/base/error.h"
#include "platform/base/log.h"

namespace game::datalog {

void Error(std::string_view message) { wf::AppLog::Instance().Write(wf::LogType::Error, message); }
void ErrorWithStack(std::string_view message) {
  wf::AppLog::Instance().Write(wf::LogType::Error, message, wf::CaptureStack(2));
}
void Info(std::string_view message) { wf::AppLog::Instance().Write(wf::LogType::Log, message); }
void Debug(std::string_view message) { wf::AppLog::Instance().Write(wf::LogType::Log, message); }
void Engine(std::string_view message) { wf::AppLog::Instance().Write(wf::LogType::Log, message); }

}  // namespace game::datalog
