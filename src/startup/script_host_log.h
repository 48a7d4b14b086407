// The host's log lines: debug lines as information, error lines as errors of the application log.
#pragma once

#include <string_view>

namespace game::script_host {

void LogDebug(std::string_view text);
void LogError(std::string_view text);

}  // namespace game::script_host
