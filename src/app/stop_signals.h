// Ctrl-C (SIGINT) and SIGTERM ask a run to stop: the frame loop ends after the frame in progress, as when the window
// is closed, and the run finishes as usual (a headless run still prints its line). A second one ends the process
// at once, should that shutdown hang.
#pragma once

namespace app {

// Takes both signals for the run, also when it was started with them ignored: a script that starts the game in the
// background hands it SIGINT ignored, and a signal sent to the game on purpose must still end it. Only SIGINT and
// SIGTERM: the script runtime's signals (its collector's thread suspension, its crash handlers) stay its own.
void CatchStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();

}  // namespace app
