// Names the calling thread as debuggers and the system show it (at most 15 characters are kept).
#pragma once

#include <string_view>

namespace game {
void SetCurrentThreadName(std::string_view name);
}
