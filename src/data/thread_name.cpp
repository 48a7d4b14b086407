#include "data/thread_name.h"

#include <pthread.h>

#include <string>

namespace game {
void SetCurrentThreadName(std::string_view name) {
  std::string shortName(name.substr(0, 15));
  pthread_setname_np(pthread_self(), shortName.c_str());
}
}  // namespace game
