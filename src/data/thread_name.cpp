#include "data/thread_name.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace game {
void SetCurrentThreadName(std::string_view name) {
  std::string shortName(name.substr(0, 15));
  pthread_setname_np(pthread_self(), shortName.c_str());
}

void RaiseCurrentThreadPriority() {
  // On Linux a thread's nice value is its own: lower is more processor time. Without the right to go below the
  // current value the call fails and the thread stays as it is.
  auto tid = static_cast<id_t>(syscall(SYS_gettid));
  for (int nice = -20; nice < 0; nice += 5)
    if (setpriority(PRIO_PROCESS, tid, nice) == 0) return;
}
}  // namespace game
