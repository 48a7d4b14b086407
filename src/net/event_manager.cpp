/*
 * Buffers network messages under a lock and hands them to the socket client on the frame tick.
 * Each pass of ZUpdate swaps the whole queue out, delivers it unlocked and lets Settle recycle the
 * entries, until the queue is empty or the manager is disposed. Instances must be owned by a
 * shared_ptr, since Register and Dispose call shared_from_this.
 */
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
  if (draining_) return;  // a callback that ticks the frame again: the running drain goes on with the queue
  draining_ = true;
  // Resets the flag on return and on a throw alike; left set, it would make every later tick
  // return at once.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{draining_};
  while (true) {
    std::shared_ptr<VeskarClient> pc;
    {
      std::lock_guard lock(msgLock_);
      if (disposed_ || msgList_.empty()) return;
      pc = pc_.lock();
      if (!pc) return;
      taken_.swap(msgList_);  // the queue keeps the emptied buffer of the last drain: no allocation per frame
    }
    std::size_t delivered = 0;
    try {
      // The flag is tested before each entry, so a callback that disposes the manager stops the
      // rest of the batch.
      for (; delivered < taken_.size() && !disposed_; ++delivered) {
        const MsgEvent& e = *taken_[delivered];
        if (e.msgType == 1)
          pc->OnPushMsg(e.route, e.msgString);
        else if (e.msgType == 2)
          pc->OnResponseMsg(e.id, e.code, e.msgString);
      }
    } catch (...) {
      // The increment was skipped by the throw, so `delivered` is the index of the entry that
      // failed.
      Settle(delivered, true);
      throw;
    }
    Settle(delivered, false);
  }
}

void EventManager::Settle(std::size_t delivered, bool failed) {
  std::lock_guard lock(msgLock_);
  if (!disposed_) {
    for (std::size_t i = 0; i < delivered; ++i) pool_.PushObj(std::move(taken_[i]));
    // With 5 entries taken and a failure at index 2, entries 0 and 1 are pooled, 2 is dropped, and
    // 3 and 4 go ahead of newer arrivals.
    if (failed && delivered + 1 < taken_.size())
      msgList_.insert(msgList_.begin(),
                      std::make_move_iterator(taken_.begin() + static_cast<std::ptrdiff_t>(delivered) + 1),
                      std::make_move_iterator(taken_.end()));
  }
  // The swap in ZUpdate relies on this being empty; leftovers would be queued and delivered again.
  taken_.clear();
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
