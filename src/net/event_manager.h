// The delivery queue of one socket client: responses and pushes queued on the receive thread, handed to the
// script layer's callbacks on the main thread once a frame, in arrival order.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/update_list.h"

namespace game {

class VeskarClient;

struct MsgEvent {
  std::string msgString;
  std::string route;
  std::uint32_t id = 0;
  std::uint32_t code = 0;
  std::int32_t msgType = 0;  // 1 push, 2 response
  void Dispose() { *this = MsgEvent(); }
};

template <class T>
class ObjPool {
 public:
  explicit ObjPool(std::int32_t max) : maxNum(max) {}
  std::unique_ptr<T> PopObj() {
    if (idleList.empty()) return std::make_unique<T>();
    auto obj = std::move(idleList.back());
    idleList.pop_back();
    return obj;
  }
  void PushObj(std::unique_ptr<T> obj) {
    obj->Dispose();
    if (static_cast<std::int32_t>(idleList.size()) < maxNum) idleList.push_back(std::move(obj));
  }
  void Dispose() { idleList.clear(); }
  std::vector<std::unique_ptr<T>> idleList;
  std::int32_t maxNum;
};

class EventManager : public IZUpdate, public std::enable_shared_from_this<EventManager> {
 public:
  explicit EventManager(std::weak_ptr<VeskarClient> owner) : pc_(std::move(owner)) {}
  // On the main thread: lists the queue with the every-frame list.
  void Register();
  void AddResponse(std::uint32_t id, std::uint32_t code, std::string text);
  void AddPush(std::string route, std::string text);
  // Delivers everything queued, in arrival order, also what arrives meanwhile. The queue is taken whole under the
  // lock and delivered outside it: the receive thread seldom waits for a frame, and a callback may log out, which
  // ends the drain. A callback that throws leaves the entries after its own for the next frame.
  void ZUpdate() override;
  // Any thread: drops what is undelivered; the update list lets go of it on the main thread.
  void Dispose();
  std::size_t Queued() const;
  std::size_t Idle() const;

 private:
  // Returns the first `delivered` entries taken to the pool; after a failure the failed entry is dropped and the
  // rest go back to the head of the queue.
  void Settle(std::size_t delivered, bool failed);

  mutable std::recursive_mutex msgLock_;
  std::vector<std::unique_ptr<MsgEvent>> msgList_;
  ObjPool<MsgEvent> pool_{50};
  std::weak_ptr<VeskarClient> pc_;
  std::atomic<bool> disposed_{false};
  // Main thread only: the entries being delivered, taken from the queue in one piece.
  std::vector<std::unique_ptr<MsgEvent>> taken_;
  bool draining_ = false;
};

}  // namespace game
