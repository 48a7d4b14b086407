#include "platform/java/host_messages.h"

#include <utility>

#include "platform/base/application.h"

namespace wf {

namespace {
// Made with the game on the main thread; at a reset it empties the queue.
struct QueueOwner {
  ~QueueOwner() { HostMessages::Instance().Clear(); }
};
}  // namespace

HostMessages& HostMessages::Instance() {
  // Never destroyed: host threads may still post while the process exits.
  static auto* queue = new HostMessages;
  return *queue;
}

void HostMessages::Post(HostMessage message) {
  std::lock_guard hold(lock_);
  queue_.push_back(std::move(message));
}

std::vector<HostMessage> HostMessages::Take() {
  Lazy<QueueOwner>();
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
