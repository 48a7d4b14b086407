#include "platform/java/host_messages.h"

#include <utility>

#include "platform/base/application.h"

namespace wf {

HostMessages& HostMessages::Instance() {
  // Never destroyed: host threads may still post while the process exits. A new game starts with an empty queue,
  // whether or not the last one ever delivered.
  static auto* queue = [] {
    auto* made = new HostMessages;
    Application::Current().OnReset([made] { made->Clear(); });
    return made;
  }();
  return *queue;
}

void HostMessages::Post(HostMessage message) {
  std::lock_guard hold(lock_);
  queue_.push_back(std::move(message));
}

std::vector<HostMessage> HostMessages::Take() {
  std::lock_guard hold(lock_);
  return std::exchange(queue_, {});
}

std::size_t HostMessages::pending() const {
  std::lock_guard hold(lock_);
  return queue_.size();
}

void HostMessages::Clear() {
  std::lock_guard hold(lock_);
  queue_.clear();
}

}  // namespace wf
