// Runs the game: the host, the built-in resources, the first scene and the frame loop, in a window or headless.
// A headless run ends at the login scene (or the scenario's end) with one JSON line; it gives up with a clear
// line and a non-zero exit when start-up stalls.
#pragma once

#include "app/options.h"

namespace app {

// The process's exit code.
int RunGame(const Options& options);

}  // namespace app
