/*
 * Runs named detached threads and keeps one process-wide atomic count of the work still held.
 */
#include "platform/base/threads.h"

#include <pthread.h>

#include <atomic>
#include <thread>

#include "platform/base/error.h"

namespace wf {

void StartBackgroundThread(std::string name, std::function<void()> body) {
  std::thread worker([name = std::move(name), body = std::move(body)] {
    std::string shortName = name.substr(0, 15);
    pthread_setname_np(pthread_self(), shortName.c_str());
    Guard("thread " + name, body);
  });
  worker.detach();
}

namespace {
std::atomic<int> g_heldWork{0};
}

HeldWork HeldWork::Take() {
  HeldWork work;
  g_heldWork.fetch_add(1);
  // The pointer is null, yet its deleter still runs when the last copy goes, taking back the one
  // added above.
  work.token_ = std::shared_ptr<void>(nullptr, [](void*) { g_heldWork.fetch_sub(1); });
  return work;
}

int HeldWork::Count() { return g_heldWork.load(); }

}  // namespace wf
