// The delivery queue of one socket client: responses and pushes queued on the receive thread, handed to the
// script layer's callbacks on the main thread once a frame, in arrival order.
#pragma once

#include <cstdint>
#include <deque>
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
  // Each entry is taken under the lock and delivered outside it, so a callback may log out.
  void ZUpdate() override;
  // Any thread: drops what is undelivered; the update list lets go of it on the main thread.
  void Dispose();
  std::size_t Queued() const;
  std::size_t Idle() const;

 private:
  mutable std::recursive_mutex msgLock_;
  std::deque<std::unique_ptr<MsgEvent>> msgList_;
  ObjPool<MsgEvent> pool_{50};
  std::weak_ptr<VeskarClient> pc_;
  bool disposed_ = false;
};

}  // namespace game
