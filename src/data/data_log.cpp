/*
 * Forwards each message to a logger: the levelled calls first copy the view into a string, while
 * Engine passes it straight to the engine log.
 */
#include "data/data_log.h"

#include <string>

#include "core/edebug.h"
#include "platform/base/log.h"

namespace game::datalog {

void Error(std::string_view message) { EDebug::LogError(std::string(message), false); }
// Differs from Error only in the flag.
void ErrorWithStack(std::string_view message) { EDebug::LogError(std::string(message), true); }
void Info(std::string_view message) { EDebug::Log(std::string(message), false); }
void Debug(std::string_view message) { EDebug::Debug(std::string(message), false); }
void Engine(std::string_view message) { wf::AppLog::Instance().Write(wf::LogType::Log, message); }
void Prepare() { (void)EDebug::CurrentLogLevels(); }

}  // namespace game::datalog
