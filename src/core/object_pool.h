// Pools of reusable objects, one per type: the object given back last is handed out first. Handing out resets an
// object; giving it back cleans it. The pool holds its objects, so one handed out stays valid memory whoever drops
// it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/error.h"

namespace game {

class IObject {
 public:
  virtual ~IObject() = default;
  virtual void Reset() = 0;    // each time the pool hands the object out
  virtual void Cleanup() = 0;  // each time it comes back
};

template <class T>
class ObjectPool {
 public:
  static std::shared_ptr<T> GetObj() {
    auto& s = State();
    std::shared_ptr<T> obj;
    if (!s.pool.empty()) {
      obj = std::move(s.pool.back());
      s.pool.pop_back();
    } else {
      obj = std::make_shared<T>();
      ++s.totalCreated;
    }
    obj->Reset();
    return obj;
  }

  // Cleans the object, then keeps it while the stack holds fewer than maxCount. Giving one back twice would hand
  // it out twice; callers give back once.
  static void Recycle(std::shared_ptr<T> obj) {
    if (!obj) throw wf::Error("an empty object given back to a pool");
    obj->Cleanup();
    auto& s = State();
    if (static_cast<std::int32_t>(s.pool.size()) < s.maxCount) s.pool.push_back(std::move(obj));
  }

  // Lowering the cap does not shrink the stack; it only refuses later returns.
  static std::int32_t maxCount() { return State().maxCount; }
  static void set_maxCount(std::int32_t count) { State().maxCount = count; }
  static std::int32_t GetTotalCreated() { return State().totalCreated; }
  static std::int32_t GetSize() { return static_cast<std::int32_t>(State().pool.size()); }
  // Empties the stack without cleaning again (that ran when the objects came back) and restarts the count.
  static void Cleanup() {
    auto& s = State();
    s.pool.clear();
    s.totalCreated = 0;
  }

 private:
  struct PoolState {
    std::vector<std::shared_ptr<T>> pool;
    std::int32_t maxCount = 50;
    std::int32_t totalCreated = 0;
  };
  static PoolState& State() { return wf::Lazy<PoolState>(); }
};

}  // namespace game
