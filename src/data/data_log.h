// Where the game data writes its log lines: the levelled game logger, plus the engine log for load timings.
#pragma once

#include <string_view>

namespace game::datalog {

void Error(std::string_view message);
void ErrorWithStack(std::string_view message);
void Info(std::string_view message);
void Debug(std::string_view message);
// The engine's own log (load timings).
void Engine(std::string_view message);
// Makes the logger's state on the calling (main) thread, so the loader threads only ever find it.
void Prepare();

}  // namespace game::datalog
