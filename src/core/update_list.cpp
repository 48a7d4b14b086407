/*
 * Runs registered objects from the frame pump through two lists, each made and subscribed on first
 * use. Both share UpdateBase: an add goes straight into the list, while a removal waits in
 * removeList for the next Tick, so positions do not shift under a running walk. ActionUpdate and
 * ILUpdate are themselves items of the every-frame list and turn its tick into calls of plain
 * callbacks.
 */
#include "core/update_list.h"

#include <algorithm>

#include "core/frame_pump.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"

namespace game {

namespace {

// Set up on first use: made, then subscribed to the pump, so the every-frame list ticks before the half-second one.
struct AllUpdateState {
  std::shared_ptr<AllUpdate> list = std::make_shared<AllUpdate>();
  // Binds the list's raw address, so the list must not be replaced while it is subscribed.
  AllUpdateState() { ZAllUpdate::SubscribeUpdate(wf::Action::Bind<&UpdateBase::Tick>(list.get())); }
};

struct HalfSecondState {
  std::shared_ptr<HalfSecondUpdate> list;
  HalfSecondState() {
    wf::Lazy<AllUpdateState>();  // keeps the documented order even if this list is used first
    list = std::make_shared<HalfSecondUpdate>();
    ZAllUpdate::SubscribeUpdate(wf::Action::Bind<&UpdateBase::Tick>(list.get()));
  }
};

struct ActionUpdateState {
  std::shared_ptr<ActionUpdate> instance = std::make_shared<ActionUpdate>();
  ActionUpdateState() { AllUpdate::AddUpdate(instance); }
};

struct ILUpdateState {
  std::shared_ptr<ILUpdate> instance;
};

}  // namespace

bool UpdateBase::IsRemoving(const IZUpdate* item) const {
  for (const auto& r : removeList)
    if (r.get() == item) return true;
  return false;
}

void UpdateBase::I_AddUpdate(const ZUpdateItem& update) {
  auto pending = std::find(removeList.begin(), removeList.end(), update);
  // The item still has its old place in updateList, so removing and re-adding it between two
  // flushes does not move it to the end.
  if (pending != removeList.end()) removeList.erase(pending);
  if (std::find(updateList.begin(), updateList.end(), update) == updateList.end()) updateList.push_back(update);
}

void UpdateBase::I_RemoveUpdate(const ZUpdateItem& update) {
  if (std::find(removeList.begin(), removeList.end(), update) == removeList.end()) removeList.push_back(update);
}

void UpdateBase::RemoveUpdate() {
  while (!removeList.empty()) {
    auto listed = std::find(updateList.begin(), updateList.end(), removeList.front());
    if (listed != updateList.end()) updateList.erase(listed);
    removeList.erase(removeList.begin());
  }
}

void UpdateBase::Tick() {
  // Flushing ahead of the interval test lets removed items go at the next frame, even from the
  // half-second list.
  RemoveUpdate();
  float now = wf::Clock::Instance().realtimeSinceStartup();
  if (intervalSeconds > 0 && now - lastTime < intervalSeconds) return;
  // The interval counts from the actual tick: after one at 10.0 s, a frame at 10.4 is skipped, one
  // at 10.6 ticks, and the next is due from 11.1.
  lastTime = now;
  // By position, re-reading the length: items appended during the walk run in it.
  for (std::size_t i = 0; i < updateList.size(); ++i) {
    ZUpdateItem item = updateList[i];  // held: the item may remove itself or grow the list
    if (!item || IsRemoving(item.get())) continue;
    item->ZUpdate();
  }
}

AllUpdate& AllUpdate::s_instance() { return *wf::Lazy<AllUpdateState>().list; }
void AllUpdate::AddUpdate(const ZUpdateItem& update) { s_instance().I_AddUpdate(update); }
void AllUpdate::RemoveUpdate(const ZUpdateItem& update) { s_instance().I_RemoveUpdate(update); }

HalfSecondUpdate& HalfSecondUpdate::s_instance() { return *wf::Lazy<HalfSecondState>().list; }
void HalfSecondUpdate::AddUpdate(const ZUpdateItem& update) { s_instance().I_AddUpdate(update); }
void HalfSecondUpdate::RemoveUpdate(const ZUpdateItem& update) { s_instance().I_RemoveUpdate(update); }

ActionUpdate& ActionUpdate::s_instance() { return *wf::Lazy<ActionUpdateState>().instance; }

void ActionUpdate::AddAction(const wf::Action& callback) {
  auto& self = s_instance();
  auto next = std::make_shared<std::vector<wf::Action>>(*self.actions);
  next->push_back(callback);
  self.actions = std::move(next);
}

void ActionUpdate::RemoveAction(const wf::Action& callback) {
  auto& self = s_instance();
  const auto& current = *self.actions;
  // Searches from the back and stops before index 0: with A, B, A added at 1, 2 and 3, removing A
  // takes out index 3.
  for (std::size_t i = current.size(); i-- > 1;)  // the empty first callback stays
    if (current[i] == callback) {
      auto next = std::make_shared<std::vector<wf::Action>>(current);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      self.actions = std::move(next);
      return;
    }
}

void ActionUpdate::ZUpdate() {
  // The copied pointer keeps this list alive if a callback swaps in another, so a callback removed
  // during the walk may still run this frame.
  auto snapshot = actions;
  for (const auto& action : *snapshot) action();
}

void ILUpdate::SetILUpdate(const wf::Action& callback) {
  auto& s = wf::Lazy<ILUpdateState>();
  if (!s.instance) {
    s.instance = std::make_shared<ILUpdate>();
    AllUpdate::AddUpdate(s.instance);
  }
  s.instance->ilUpdate = callback;
}

ILUpdate* ILUpdate::instance() {
  auto* s = wf::Application::Current().Find<ILUpdateState>();
  return s ? s->instance.get() : nullptr;
}

}  // namespace game
