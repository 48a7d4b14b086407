/*
 * Passes each text on unchanged to the application log's one shared instance.
 */
#include "startup/script_host_log.h"

#include "platform/base/log.h"

namespace game::script_host {

void LogDebug(std::string_view text) { wf::AppLog::Instance().Info(text); }
void LogError(std::string_view text) { wf::AppLog::Instance().Error(text); }

}  // namespace game::script_host
