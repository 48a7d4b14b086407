// Named background threads and re-entrant locks. A background thread is detached: it never blocks the process
// from ending, and an exception escaping its body is written to the application log and ends that thread only.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace wf {

// The name is what a debugger shows (cut to 15 bytes).
void StartBackgroundThread(std::string name, std::function<void()> body);

// Work handed to another thread whose answer the game waits for: taken on the main thread as the work is handed
// over and carried with it; the hold ends when the last copy goes, once the worker is done. A headless run lets no
// frame pass while any is held, so the frame the answer is seen on does not hang on how busy the machine is.
class HeldWork {
 public:
  HeldWork() = default;  // holds nothing
  static HeldWork Take();
  // How many holds are open, from any thread.
  static int Count();

 private:
  std::shared_ptr<void> token_;
};

// Re-entrant for the thread that holds it: a logger may log while it writes.
using RecursiveLock = std::recursive_mutex;
using RecursiveGuard = std::lock_guard<std::recursive_mutex>;

}  // namespace wf
