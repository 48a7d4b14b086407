#include "platform/base/threads.h"

#include <pthread.h>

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

}  // namespace wf
