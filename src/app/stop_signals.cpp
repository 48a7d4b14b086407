#include "app/stop_signals.h"

#include <csignal>

#include <atomic>

namespace app {

namespace {
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

void OnStopSignal(int signal) {
  g_stopSignal.store(signal, std::memory_order_relaxed);
  // Whichever comes next, the same signal or the other, takes the default action: the process ends.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGINT, &byDefault, nullptr);
  sigaction(SIGTERM, &byDefault, nullptr);
}
}  // namespace

void CatchStopSignals() {
  struct sigaction stop {};
  stop.sa_handler = &OnStopSignal;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = SA_RESTART;
  // Taken before the window opens, so that the window's own library finds them taken and leaves them alone.
  for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &stop, nullptr);
}

int StopSignal() { return g_stopSignal.load(std::memory_order_relaxed); }

}  // namespace app
