// Where the game data writes its log lines: one small place, so that the levelled game logger can take them over.
#pragma once

#include <string_view>

namespace game::datalog {

void Error(std::string_view message);
void ErrorWithStack(std::string_view message);
void Info(std::string_view message);
void Debug(std::string_view message);
// The engine's own log (load timings).
void Engine(std::string_view message);

}  // namespace game::datalog
