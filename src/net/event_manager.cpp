#include "net/event_manager.h"

#include "core/wait_main_thread.h"
#include "net/veskar_client.h"

namespace game {

void EventManager::Register() { AllUpdate::AddUpdate(shared_from_this()); }

void EventManager::AddResponse(std::uint32_t id, std::uint32_t code, std::string text) {
  std::lock_guard lock(msgLock_);
  if (disposed_) return;
  auto e = pool_.PopObj();
  e->msgType = 2;
  e->id = id;
  e->code = code;
  e->msgString = std::move(text);
  msgList_.push_back(std::move(e));
}

void EventManager::AddPush(std::string route, std::string text) {
  std::lock_guard lock(msgLock_);
  if (disposed_) return;
  auto e = pool_.PopObj();
  e->msgType = 1;
  e->route = std::move(route);
  e->msgString = std::move(text);
  msgList_.push_back(std::move(e));
}

void EventManager::ZUpdate() {
  while (true) {
    std::unique_ptr<MsgEvent> e;
    std::shared_ptr<VeskarClient> pc;
    {
      std::lock_guard lock(msgLock_);
      if (disposed_ || msgList_.empty()) return;
      e = std::move(msgList_.front());
      msgList_.pop_front();
      pc = pc_.lock();
    }
    if (!pc) return;
    // A callback that throws leaves its entry out of the pool; the rest wait for the next frame.
    if (e->msgType == 1)
      pc->OnPushMsg(e->route, e->msgString);
    else if (e->msgType == 2)
      pc->OnResponseMsg(e->id, e->code, e->msgString);
    std::lock_guard lock(msgLock_);
    if (!disposed_) pool_.PushObj(std::move(e));
  }
}

void EventManager::Dispose() {
  {
    std::lock_guard lock(msgLock_);
    if (disposed_) return;
    disposed_ = true;
    msgList_.clear();
    pool_.Dispose();
    pc_.reset();
  }
  // The update list is the main thread's; it holds this until the removal is flushed.
  WaitMainThread::Wait([self = shared_from_this()] { AllUpdate::RemoveUpdate(self); });
}

std::size_t EventManager::Queued() const {
  std::lock_guard lock(msgLock_);
  return msgList_.size();
}

std::size_t EventManager::Idle() const {
  std::lock_guard lock(msgLock_);
  return pool_.idleList.size();
}

}  // namespace game
