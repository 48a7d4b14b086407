#include "core/event_bus.h"
#include "core/event_bus_exists.h"

#include "platform/base/type_info.h"

#include "core/edebug.h"
#include "platform/base/application.h"

namespace game {

namespace {
struct EventCenterState {
  EventDispatch<ZEvent> E;
};
struct NotifyState {
  std::string destroyMessage = "SCEND_DESTROY_MESSAGE";
};
}  // namespace

EventDispatch<ZEvent>& ZEventCenter::E() { return wf::Lazy<EventCenterState>().E; }

void ZEventCenter::AddEventListener(const std::string& eventType, const EventFunc<ZEvent>& fun, bool isInsert) {
  if (fun.IsEmpty()) {
    EDebug::LogError("add event:" + eventType + " error | fun is null");
    return;
  }
  // The global bus always appends: its listeners rely on the last added running first, so a request to insert
  // is not honoured here (a private EventDispatch does honour it).
  (void)isInsert;
  E().AddEventListener(eventType, fun, false);
}

void ZEventCenter::RemoveEventListener(const std::string& eventType, const EventFunc<ZEvent>& func) {
  E().RemoveEventListener(eventType, func);
}

void ZEventCenter::DispatchEvent(ZEvent& ev) { E().DispatchEvent(ev); }

bool EventBusExists() { return wf::Application::Current().Find<EventCenterState>() != nullptr; }

std::string& NotifyP::SCEND_DESTROY_MESSAGE() { return wf::Lazy<NotifyState>().destroyMessage; }

const wf::TypeInfo* NotifyP::GetTypeInfo() const { return wf::TypeRegistry::Instance().Find("NotifyP"); }

void NotifyP::OnDestroy() { ZEventCenter::DispatchEvent(ZEvent(SCEND_DESTROY_MESSAGE(), wf::Value(ID))); }

}  // namespace game
