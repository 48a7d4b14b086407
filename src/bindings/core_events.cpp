// The event bus as scripts use it. A native event is not a script object: a script listener gets a handle on the
// event for the length of its call, and an event a script makes is owned by its handle.
#include "bindings/bindings.h"
#include "core/event_bus.h"
#include "core/event_names.h"
#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"

namespace game::bindings {

namespace {

// Descriptions that script handles report from GetTypeInfo. They are null until RegisterCoreEvents
// fills them, so no handle should reach a script before that call. The pointers own nothing.
struct EventTypes {
  // No handle reports this one as its type. It serves as the base of the ZEvent description, which
  // passes name and target on to every event.
  const wf::TypeInfo* base = nullptr;
  const wf::TypeInfo* zevent = nullptr;
  const wf::TypeInfo* load = nullptr;
  const wf::TypeInfo* remove = nullptr;
  const wf::TypeInfo* dispatcher = nullptr;
  const wf::TypeInfo* holder = nullptr;
};
// Registration writes through this reference and GetTypeInfo reads through it, so both have to see
// the same object.
EventTypes& Types() { return wf::Lazy<EventTypes>(); }

// The dispatcher an event names as its target while a dispatch runs.
class ScriptDispatcher : public wf::Object {
 public:
  explicit ScriptDispatcher(EventDispatchBase* d = nullptr) : dispatcher(d) {}
  const wf::TypeInfo* GetTypeInfo() const override { return Types().dispatcher; }
  // A plain pointer that keeps nothing alive, meant for use while the dispatch that set the target
  // is running.
  EventDispatchBase* dispatcher;
};

// A script's view of one event: borrowed during a dispatch to a script listener, or owned when a script made it.
class ScriptEvent : public wf::Object {
 public:
  // An event made by a script starts with an empty name, so the script has to set one before
  // dispatching it.
  ScriptEvent() : owned_(std::make_unique<ZEvent>(std::string())), ev_(owned_.get()) {}
  // The pointer is read from the member, not from the parameter, which is already empty after the
  // move.
  explicit ScriptEvent(std::unique_ptr<ZEvent> owned) : owned_(std::move(owned)), ev_(owned_.get()) {}
  // Here owned_ stays null, and that is how End tells a borrowed event from an owned one.
  explicit ScriptEvent(ZEvent& borrowed) : ev_(&borrowed) {}
  // The type follows the native event, not the wrapper class, so the tests must agree with those
  // in Borrow. If a LoadEvent came wrapped in a plain ScriptEvent, it would still report the
  // LoadEvent description, whose rate accessors expect a ScriptLoadEvent. After End the pointer is
  // null, both casts fail, and the handle reports ZEvent.
  const wf::TypeInfo* GetTypeInfo() const override {
    if (dynamic_cast<const LoadEvent*>(ev_)) return Types().load;
    if (dynamic_cast<const RemoveEffect*>(ev_)) return Types().remove;
    return Types().zevent;
  }
  // Every accessor goes through this check, so using a handle after its dispatch raises a script
  // error instead of touching an event that is gone.
  ZEvent& ev() const {
    if (!ev_) throw wf::MissingReferenceError("the event's dispatch has ended");
    return *ev_;
  }
  // A borrowed event is gone once the listener returns; a script that kept the handle sees it destroyed.
  void End() {
    // An owned event lives as long as its handle, so it must stay usable. When a script dispatches
    // its own event, each listener gets a separate borrowed handle on it, and ending those leaves
    // the maker's handle intact.
    if (owned_) return;
    ev_ = nullptr;
    MarkDestroyed();
  }

  std::string name() const { return ev().name; }
  void set_name(std::string v) { ev().name = std::move(v); }
  // Each read makes a new handle, so two reads of the same target give two distinct objects.
  // Outside a dispatch that sets a target the result is an empty value.
  wf::Value target() const {
    EventDispatchBase* t = ev().target;
    return t ? wf::Value(std::make_shared<ScriptDispatcher>(t)) : wf::Value();
  }
  wf::Value arg() const { return ev().arg; }
  void set_arg(wf::Value v) { ev().arg = std::move(v); }
  wf::Value arg1() const { return ev().arg1; }
  void set_arg1(wf::Value v) { ev().arg1 = std::move(v); }
  wf::Value arg2() const { return ev().arg2; }
  void set_arg2(wf::Value v) { ev().arg2 = std::move(v); }
  wf::Value args() const { return ev().args ? wf::Value(ev().args) : wf::Value(); }
  void set_args(wf::Value v) {
    // None clears the list. Any other value has to be a list: a number, for example, yields no
    // shared array and raises the error below. The assignment comes before that test, so a
    // rejected value also leaves args empty.
    ev().args = v.IsNone() ? nullptr : v.SharedArray();
    if (!v.IsNone() && !ev().args) throw wf::Error("an event's args must be a list");
  }

 private:
  // Must stay declared before ev_, because members are initialized in declaration order and two
  // constructors set ev_ from owned_.get().
  std::unique_ptr<ZEvent> owned_;
  ZEvent* ev_ = nullptr;
};

// Both constructors put a LoadEvent behind the base class, and that is what makes the unchecked
// casts in the accessors valid. A constructor accepting a plain ZEvent would break them.
class ScriptLoadEvent : public ScriptEvent {
 public:
  ScriptLoadEvent() : ScriptEvent(std::make_unique<LoadEvent>(std::string(), 0)) {}
  explicit ScriptLoadEvent(LoadEvent& borrowed) : ScriptEvent(borrowed) {}
  // ev() runs first, so a handle whose dispatch has ended throws before the cast is reached.
  std::int32_t rate() const { return static_cast<LoadEvent&>(ev()).rate; }
  void set_rate(std::int32_t v) { static_cast<LoadEvent&>(ev()).rate = v; }
};

// Follows the same rule as ScriptLoadEvent, with a RemoveEffect behind every instance.
class ScriptRemoveEffect : public ScriptEvent {
 public:
  ScriptRemoveEffect() : ScriptEvent(std::make_unique<RemoveEffect>(std::string())) {}
  explicit ScriptRemoveEffect(RemoveEffect& borrowed) : ScriptEvent(borrowed) {}
  std::int32_t id() const { return static_cast<RemoveEffect&>(ev()).id; }
  void set_id(std::int32_t v) { static_cast<RemoveEffect&>(ev()).id = v; }
  std::int32_t instanceID() const { return static_cast<RemoveEffect&>(ev()).instanceID; }
  void set_instanceID(std::int32_t v) { static_cast<RemoveEffect&>(ev()).instanceID = v; }
};

// Chooses the wrapper by the event's real type. An event of some other derived class falls through
// to the plain view, where scripts see just the ZEvent members. A new event type needs a case
// here, one in GetTypeInfo and a description in RegisterCoreEvents.
std::shared_ptr<ScriptEvent> Borrow(ZEvent& ev) {
  if (auto* load = dynamic_cast<LoadEvent*>(&ev)) return std::make_shared<ScriptLoadEvent>(*load);
  if (auto* remove = dynamic_cast<RemoveEffect*>(&ev)) return std::make_shared<ScriptRemoveEffect>(*remove);
  return std::make_shared<ScriptEvent>(ev);
}

// A script delegate as a bus listener. Its identity is the script delegate's, so making it again from the same
// script method and target removes it.
EventFunc<ZEvent> ListenerOf(const wf::Value& fun) {
  auto callback = fun.AsRef<wf::ScriptCallback>();
  // An empty value gives an empty listener, which Remove tests for before it calls the bus.
  if (!callback) return {};
  // The lambda below keeps this clone by value, so the script callback lives as long as the bus
  // holds the listener. Removal works only if a clone made later from the same script delegate has
  // an equal identity.
  std::shared_ptr<wf::ScriptCallback> held = callback->Clone();
  return EventFunc<ZEvent>::FromCallable(held->identity(), [held](ZEvent& ev) {
    // A new view is made for each call: one event heard by three script listeners gets three
    // handles, each ending with its own call.
    auto view = Borrow(ev);
    // Ending the view in a destructor covers the case where the script call throws. It is declared
    // after view, so it is destroyed first and the handle still exists when End runs.
    struct EndView {
      ScriptEvent& view;
      ~EndView() { view.End(); }
    } end{*view};
    wf::ValueArray args{wf::Value(std::static_pointer_cast<wf::Object>(view))};
    held->Call(args);
  });
}

// Rejects values that are not event handles, and through ev() also handles whose dispatch is over.
ZEvent& EventOf(const wf::Value& ev) {
  auto* view = ev.As<ScriptEvent>();
  if (!view) throw wf::Error("DispatchEvent needs an event");
  return view->ev();
}

// The two Add functions are registered under one script name and differ in the third argument,
// isInsert, which is passed on to the bus.
void Add2(std::string name, wf::Value fun) { ZEventCenter::AddEventListener(name, ListenerOf(fun)); }
void Add3(std::string name, wf::Value fun, bool isInsert) {
  ZEventCenter::AddEventListener(name, ListenerOf(fun), isInsert);
}
// The listener built here is never called; it exists to carry the identity that the bus compares.
void Remove(std::string name, wf::Value fun) {
  auto listener = ListenerOf(fun);
  if (listener) ZEventCenter::RemoveEventListener(name, listener);
}
void Dispatch(wf::Value ev) { ZEventCenter::DispatchEvent(EventOf(ev)); }

std::string GetDestroyMessage() { return NotifyP::SCEND_DESTROY_MESSAGE(); }
// The accessor returns a reference to the stored text, so assigning through it changes the message
// for every later reader, native or script.
void SetDestroyMessage(std::string v) { NotifyP::SCEND_DESTROY_MESSAGE() = std::move(v); }

// The script layer's flag callbacks, held in lists and called by the script layer.
class ScriptEventDelegate : public wf::Object {
 public:
  const wf::TypeInfo* GetTypeInfo() const override { return Types().holder; }
  wf::Value request;  // the script delegate, handed back as it came
  bool Invoke() {
    // The delegate is converted on each call, so replacing request takes effect at the next
    // Invoke. With no delegate the result is false, the same as a delegate that returned false.
    auto d = wf::ToDelegate<bool()>(request);
    return d && d();
  }
};

// The template takes the address of the constant, so each name gets its own getter function with
// nothing to capture.
template <const char* const* Name>
void EventName(wf::TypeBuilder<EventNameMgr>& names, const char* name) {
  // For SKILL_CLICK the script method becomes get_SKILL_CLICK.
  names.Method<&ConstantText<Name>>(std::string("get_") + name);
}

}  // namespace

// Gives other bindings access to EventOf, which is local to this source. The fight talk's
// OnTrigger uses it, so a wrong value there raises the same error text as DispatchEvent.
ZEvent& ScriptEventOf(const wf::Value& ev) { return EventOf(ev); }

void RegisterCoreEvents() {
  auto& types = Types();
  // The builders here are temporaries, so the stored addresses rely on a description outliving the
  // builder that made it.
  types.dispatcher = &wf::TypeBuilder<ScriptDispatcher>("EventDispatch").info();
  // The order matters from here on: ZEvent dereferences types.base, and LoadEvent and RemoveEffect
  // dereference types.zevent, so each has to be filled before the next is built.
  types.base = &wf::TypeBuilder<ScriptEvent>("EventBase")
                    .Property<&ScriptEvent::name, &ScriptEvent::set_name>("name")
                    .Property<&ScriptEvent::target>("target")
                    .info();
  // Built on the same C++ class as EventBase but under another name, adding the payload members to
  // the inherited name and target.
  types.zevent = &wf::TypeBuilder<ScriptEvent>("ZEvent")
                      .Base(*types.base)
                      .Property<&ScriptEvent::args, &ScriptEvent::set_args>("args")
                      .Property<&ScriptEvent::arg, &ScriptEvent::set_arg>("arg")
                      .Property<&ScriptEvent::arg1, &ScriptEvent::set_arg1>("arg1")
                      .Property<&ScriptEvent::arg2, &ScriptEvent::set_arg2>("arg2")
                      .info();
  types.load = &wf::TypeBuilder<ScriptLoadEvent>("LoadEvent")
                    .Base(*types.zevent)
                    .Property<&ScriptLoadEvent::rate, &ScriptLoadEvent::set_rate>("rate")
                    .info();
  types.remove = &wf::TypeBuilder<ScriptRemoveEffect>("RemoveEffect")
                      .Base(*types.zevent)
                      .Property<&ScriptRemoveEffect::id, &ScriptRemoveEffect::set_id>("id")
                      .Property<&ScriptRemoveEffect::instanceID, &ScriptRemoveEffect::set_instanceID>("instanceID")
                      .info();
  wf::TypeBuilder<ZEventCenter>("ZEventCenter", wf::TypeKind::Static)
      .Method<&Add2>("AddEventListener")
      .Method<&Add3>("AddEventListener")
      .Method<&Remove>("RemoveEventListener")
      .Method<&Dispatch>("DispatchEvent");
  wf::TypeBuilder<NotifyP>("NotifyP")
      .Field("ID", &NotifyP::ID)
      .Method<&GetDestroyMessage>("get_SCEND_DESTROY_MESSAGE")
      .Method<&SetDestroyMessage>("set_SCEND_DESTROY_MESSAGE");
  types.holder = &wf::TypeBuilder<ScriptEventDelegate>("MEventDelegate")
                      .Field("request", &ScriptEventDelegate::request)
                      .Method<&ScriptEventDelegate::Invoke>("Invoke")
                      .info();
  wf::TypeBuilder<EventNameMgr> names("EventNameMgr", wf::TypeKind::Static);
  // The constant and the text are given separately and nothing compares them, so a copied line
  // needs both changed. A wrong text would offer one event's name under another's getter.
  EventName<&EventNameMgr::SCREEN_SIZE_CHANGED>(names, "SCREEN_SIZE_CHANGED");
  EventName<&EventNameMgr::SKILL_CLICK>(names, "SKILL_CLICK");
  // The text is part of the script interface exactly as spelled. Altering it here would remove
  // get_SET_GAME_QUATILY for any script that calls it.
  EventName<&EventNameMgr::SET_GAME_QUATILY>(names, "SET_GAME_QUATILY");
  EventName<&EventNameMgr::GUIDE_START>(names, "GUIDE_START");
  EventName<&EventNameMgr::GUIDE_END>(names, "GUIDE_END");
  EventName<&EventNameMgr::GUIDE_NEXT>(names, "GUIDE_NEXT");
  EventName<&EventNameMgr::NPC_HP>(names, "NPC_HP");
  EventName<&EventNameMgr::USING_SKILL>(names, "USING_SKILL");
  EventName<&EventNameMgr::USING_SKILL_END>(names, "USING_SKILL_END");
  EventName<&EventNameMgr::EV_BE_KILLED>(names, "EV_BE_KILLED");
  EventName<&EventNameMgr::USING_HETIJI>(names, "USING_HETIJI");
  EventName<&EventNameMgr::ENEMY_ROUND>(names, "ENEMY_ROUND");
  EventName<&EventNameMgr::ENTER_FUBEN>(names, "ENTER_FUBEN");
  EventName<&EventNameMgr::ANGER_COLLECT>(names, "ANGER_COLLECT");
  EventName<&EventNameMgr::OPEN_PANEL>(names, "OPEN_PANEL");
  EventName<&EventNameMgr::UPGRADE_LV>(names, "UPGRADE_LV");
  EventName<&EventNameMgr::RECEIVE_TASK>(names, "RECEIVE_TASK");
  EventName<&EventNameMgr::MESSAGE_RESPONSE>(names, "MESSAGE_RESPONSE");
  EventName<&EventNameMgr::ON_CLICK_BOX>(names, "ON_CLICK_BOX");
  EventName<&EventNameMgr::PLOT_START>(names, "PLOT_START");
  EventName<&EventNameMgr::PLOT_END>(names, "PLOT_END");
  EventName<&EventNameMgr::REFRESH_FIGHTUI>(names, "REFRESH_FIGHTUI");
  EventName<&EventNameMgr::REFRESH_FIGHTDATA>(names, "REFRESH_FIGHTDATA");
  EventName<&EventNameMgr::PLAYER_UP>(names, "PLAYER_UP");
  EventName<&EventNameMgr::LOADINGSCENE_OPENWHIRL>(names, "LOADINGSCENE_OPENWHIRL");
  EventName<&EventNameMgr::NetWork_DISCONNECTED>(names, "NetWork_DISCONNECTED");
  EventName<&EventNameMgr::SKILL_USING_SUCCESS>(names, "SKILL_USING_SUCCESS");
  EventName<&EventNameMgr::EV_TANHUANG_UP>(names, "EV_TANHUANG_UP");
  EventName<&EventNameMgr::EV_TANHUANG_DOWN>(names, "EV_TANHUANG_DOWN");
  EventName<&EventNameMgr::EV_DAILY_OPEN_ZHUANPAN>(names, "EV_DAILY_OPEN_ZHUANPAN");
  EventName<&EventNameMgr::EV_DAILY_ZHUANPAN_PLAY_END>(names, "EV_DAILY_ZHUANPAN_PLAY_END");
  EventName<&EventNameMgr::EV_WILDERNESS_ADVENTURE>(names, "EV_WILDERNESS_ADVENTURE");
  EventName<&EventNameMgr::EV_WILDERNESS_QUESTION>(names, "EV_WILDERNESS_QUESTION");
  EventName<&EventNameMgr::ROTEPOINT_GUIDE>(names, "ROTEPOINT_GUIDE");
  EventName<&EventNameMgr::EV_TEAMFACE_YIJIANQIANGHUA>(names, "EV_TEAMFACE_YIJIANQIANGHUA");
  EventName<&EventNameMgr::EV_TEAMFACE_FIGHTINGFLOAT>(names, "EV_TEAMFACE_FIGHTINGFLOAT");
  EventName<&EventNameMgr::EFFECT_DONE>(names, "EFFECT_DONE");
  EventName<&EventNameMgr::SHOOTEFFECT_DONE>(names, "SHOOTEFFECT_DONE");
  EventName<&EventNameMgr::CAMERASHOTJUMP_DONE>(names, "CAMERASHOTJUMP_DONE");
  EventName<&EventNameMgr::MSG_REQUEST_END_UNIT>(names, "MSG_REQUEST_END_UNIT");
  EventName<&EventNameMgr::MSG_REQUEST_START>(names, "MSG_REQUEST_START");
  EventName<&EventNameMgr::MSG_REQUEST_END>(names, "MSG_REQUEST_END");
  EventName<&EventNameMgr::LS_GUIDE>(names, "LS_GUIDE");
  EventName<&EventNameMgr::LS_GUIDE_LOCK_FUN>(names, "LS_GUIDE_LOCK_FUN");
  EventName<&EventNameMgr::LS_YAOSHAIZI>(names, "LS_YAOSHAIZI");
  EventName<&EventNameMgr::LS_HERO>(names, "LS_HERO");
  EventName<&EventNameMgr::LS_BOSS_SHOW>(names, "LS_BOSS_SHOW");
  EventName<&EventNameMgr::LS_NPC_TAUNT>(names, "LS_NPC_TAUNT");
  EventName<&EventNameMgr::LS_STORY>(names, "LS_STORY");
}

}  // namespace game::bindings
