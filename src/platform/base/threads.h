// Named background threads and re-entrant locks. A background thread is detached: it never blocks the process
// from ending, and an exception escaping its body is written to the application log and ends that thread only.
#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace wf {

// The name is what a debugger shows (cut to 15 bytes).
void StartBackgroundThread(std::string name, std::function<void()> body);

// Re-entrant for the thread that holds it: a logger may log while it writes.
using RecursiveLock = std::recursive_mutex;
using RecursiveGuard = std::lock_guard<std::recursive_mutex>;

}  // namespace wf
