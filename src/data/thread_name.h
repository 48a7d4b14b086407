// Names the calling thread as debuggers and the system show it (at most 15 characters are kept), and asks for the
// most processor time the process may give it.
#pragma once

#include <string_view>

namespace game {
void SetCurrentThreadName(std::string_view name);
// Best effort: a process without the right to raise priorities keeps the thread at its normal level.
void RaiseCurrentThreadPriority();
}  // namespace game
