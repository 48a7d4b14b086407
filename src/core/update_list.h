// Update lists: objects ticked once per frame (AllUpdate) or every half second of real time (HalfSecondUpdate) by
// the frame pump. Registering and removing are cheap and allowed inside a tick; a removal takes effect at the next
// tick's start, and the removed item is skipped from the moment it is asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/delegate.h"

namespace game {

class IZUpdate {
 public:
  virtual ~IZUpdate() = default;
  virtual void ZUpdate() = 0;
};

// The lists hold their items: an item removed inside a tick stays alive, and its address is not reused, until the
// removal is flushed.
using ZUpdateItem = std::shared_ptr<IZUpdate>;

class UpdateBase {
 public:
  virtual ~UpdateBase() = default;

  // Cancels a pending removal; lists the object unless it is listed already. A null entry may be listed and is
  // never ticked.
  void I_AddUpdate(const ZUpdateItem& update);
  // Skips the object for the rest of this tick; it leaves the list at the next tick's flush.
  void I_RemoveUpdate(const ZUpdateItem& update);
  // The flush: takes out everything whose removal is pending.
  void RemoveUpdate();
  // One tick: the flush, the interval test, then every listed item not pending removal, in order.
  void Tick();

  std::vector<ZUpdateItem> updateList;
  std::vector<ZUpdateItem> removeList;
  float intervalSeconds = 0;  // least real time between ticks; 0 ticks every frame
  float lastTime = 0;         // real time of the last tick

 private:
  bool IsRemoving(const IZUpdate* item) const;
};

// The every-frame list. A list made with the constructor is a further list that the pump does not tick.
class AllUpdate : public UpdateBase {
 public:
  AllUpdate() = default;
  static AllUpdate& s_instance();
  static void AddUpdate(const ZUpdateItem& update);
  static void RemoveUpdate(const ZUpdateItem& update);
  using UpdateBase::RemoveUpdate;
};

// The half-second list, ticked by real time, so it runs on at time scale 0.
class HalfSecondUpdate : public UpdateBase {
 public:
  HalfSecondUpdate() { intervalSeconds = 0.5f; }
  static HalfSecondUpdate& s_instance();
  static void AddUpdate(const ZUpdateItem& update);
  static void RemoveUpdate(const ZUpdateItem& update);
  using UpdateBase::RemoveUpdate;
};

// A multicast callback run every frame: the callbacks in the order added, a callback added twice runs twice.
class ActionUpdate : public IZUpdate {
 public:
  static ActionUpdate& s_instance();
  static void AddAction(const wf::Action& callback);
  // Takes out the last occurrence; an absent callback changes nothing.
  static void RemoveAction(const wf::Action& callback);
  void ZUpdate() override;

  // Replaced, never changed in place, so a tick walks the list as it was when the tick began.
  std::shared_ptr<const std::vector<wf::Action>> actions = std::make_shared<const std::vector<wf::Action>>(1);
};

// The script layer's one per-frame hook.
class ILUpdate : public IZUpdate {
 public:
  // The first call makes the instance and lists it every frame; each call replaces the hook.
  static void SetILUpdate(const wf::Action& callback);
  static ILUpdate* instance();  // null before the first SetILUpdate
  void ZUpdate() override { ilUpdate(); }
  wf::Action ilUpdate;
};

}  // namespace game
