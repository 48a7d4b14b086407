#include "core/frame_pump.h"

#include "core/edebug.h"
#include "core/event_bus.h"
#include "core/global_object.h"
#include "platform/scene/scene.h"

namespace game {

namespace {
struct PumpState {
  // Starts with one empty callback, so the event is never empty.
  std::shared_ptr<const std::vector<wf::Action>> update = std::make_shared<const std::vector<wf::Action>>(1);
  wf::Ref<ZAllUpdate> component;
};
}  // namespace

ZAllUpdate* ZAllUpdate::allUpdate() {
  auto& s = wf::Lazy<PumpState>();
  if (!s.component) {
    try {
      // The pump runs before the timer host and every other component: lists tick first in a frame.
      wf::SceneWorld::Instance().SetExecutionOrder(typeid(ZAllUpdate), -2000);
      s.component = GlobalObject::AddComponent<ZAllUpdate>();
    } catch (const std::exception& e) {
      EDebug::LogError(e.what());
      return nullptr;
    }
  }
  return s.component.Alive();
}

void ZAllUpdate::SubscribeUpdate(const wf::Action& callback) {
  allUpdate();
  auto& s = wf::Lazy<PumpState>();
  auto next = std::make_shared<std::vector<wf::Action>>(*s.update);
  next->push_back(callback);
  s.update = std::move(next);
}

void ZAllUpdate::UnsubscribeUpdate(const wf::Action& callback) {
  auto& s = wf::Lazy<PumpState>();
  const auto& current = *s.update;
  for (std::size_t i = current.size(); i-- > 1;)
    if (current[i] == callback) {
      auto next = std::make_shared<std::vector<wf::Action>>(current);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      s.update = std::move(next);
      return;
    }
}

std::shared_ptr<const std::vector<wf::Action>> ZAllUpdate::update() { return wf::Lazy<PumpState>().update; }

void ZAllUpdate::Update() {
  // An exception from a list ends the pump for this frame; the frame loop logs it.
  auto snapshot = wf::Lazy<PumpState>().update;
  for (const auto& callback : *snapshot) callback();
}

void ZAllUpdate::OnApplicationFocus(bool focused) {
  ZEvent ev(focused ? ON_ENTER_APP : ON_QUIT_APP);
  ZEventCenter::DispatchEvent(ev);
}

}  // namespace game
