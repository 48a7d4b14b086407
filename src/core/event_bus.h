// The string-named event bus. A sender fills an event and dispatches it; every listener of that name runs with it,
// the last added first. Listeners are delegates, so the same (receiver, method) is held once and can be removed by
// making it again. The global bus is ZEventCenter; EventDispatch<T> also serves as a private bus of one object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/name_table.h"
#include "platform/base/delegate.h"
#include "platform/base/error.h"
#include "platform/base/value.h"
#include "platform/scene/scene_object.h"

namespace game {

class EventDispatchBase {
 public:
  virtual ~EventDispatchBase() = default;
};

class EventBase {
 public:
  EventBase() = default;
  explicit EventBase(std::string eventName) : name(std::move(eventName)) {}
  virtual ~EventBase() = default;
  std::string name;
  EventDispatchBase* target = nullptr;  // the dispatcher while a dispatch runs, else null
};

class ZEvent : public EventBase {
 public:
  explicit ZEvent(std::string eventName) : EventBase(std::move(eventName)) {}
  ZEvent(std::string eventName, wf::Value a) : EventBase(std::move(eventName)), arg(std::move(a)) {}
  ZEvent(std::string eventName, wf::Value a, wf::Value a1)
      : EventBase(std::move(eventName)), arg(std::move(a)), arg1(std::move(a1)) {}
  ZEvent(std::string eventName, wf::Value a, wf::Value a1, wf::Value a2)
      : EventBase(std::move(eventName)), arg(std::move(a)), arg1(std::move(a1)), arg2(std::move(a2)) {}
  ZEvent(std::string eventName, std::shared_ptr<wf::ValueArray> values)
      : EventBase(std::move(eventName)), args(std::move(values)) {}

  std::shared_ptr<wf::ValueArray> args;  // null when the sender passed none, which differs from an empty array
  wf::Value arg, arg1, arg2;
};

class LoadEvent : public ZEvent {
 public:
  LoadEvent(std::string eventName, std::int32_t percent) : ZEvent(std::move(eventName)), rate(percent) {}
  std::int32_t rate = 0;
};

class RemoveEffect : public ZEvent {
 public:
  explicit RemoveEffect(std::string eventName) : ZEvent(std::move(eventName)) {}
  RemoveEffect(std::string eventName, std::int32_t effectId, std::int32_t ownerId)
      : ZEvent(std::move(eventName)), id(effectId), instanceID(ownerId) {}
  std::int32_t id = 0;
  std::int32_t instanceID = 0;
};

template <class T>
using EventFunc = wf::Delegate<void(T&)>;

template <class T>
class EventDispatch : public EventDispatchBase {
 public:
  using Func = EventFunc<T>;

  // Held once per name; at the front with isInsert, else at the end.
  void AddEventListener(const std::string& eventName, const Func& func, bool isInsert = false);
  void AddEventListener(int eventName, const Func& func, bool isInsert = false) {
    AddEventListener(std::to_string(eventName), func, isInsert);
  }
  // A name left without listeners loses its entry.
  void RemoveEventListener(const std::string& eventName, const Func& func);
  void RemoveEventListener(int eventName, const Func& func) { RemoveEventListener(std::to_string(eventName), func); }
  // Calls the name's listeners from the last placed to the first. Each listener there when the dispatch began and
  // not removed meanwhile runs once; listeners added meanwhile wait for the next dispatch. A listener that throws
  // ends the dispatch and the exception goes on to the sender, with `target` left set.
  void DispatchEvent(T& ev);

  bool HasEventListener(const std::string& eventName) const { return dicEvents.Find(eventName) != nullptr; }
  std::size_t ListenerCount(const std::string& eventName) const {
    auto found = dicEvents.Find(eventName);
    return found ? (*found)->items.size() : 0;
  }

 private:
  // A running walk over one list, from `next` down to `floor`; linked on the stack, so a dispatch allocates nothing.
  struct Walk {
    std::ptrdiff_t next;
    std::ptrdiff_t floor;
    Walk* outer;
  };
  // `calls` mirrors `items` with what a call reads, so a walk touches a few small records rather than whole
  // delegates.
  struct Listeners {
    std::vector<Func> items;
    std::vector<typename Func::Direct> calls;
    Walk* walks = nullptr;
  };
  static void CheckName(const std::string& eventName) {
    if (eventName.empty()) throw wf::Error("an event name may not be empty");
  }
  void Retire(std::shared_ptr<Listeners> list) {
    if (list->walks) retired_.push_back(std::move(list));  // a running dispatch still walks it
  }
  NameTable<std::shared_ptr<Listeners>> dicEvents;
  std::vector<std::shared_ptr<Listeners>> retired_;  // dropped lists kept until no dispatch runs
  int dispatching_ = 0;
};

template <class T>
void EventDispatch<T>::AddEventListener(const std::string& eventName, const Func& func, bool isInsert) {
  CheckName(eventName);
  auto& slot = dicEvents.Get(eventName);
  if (!slot) slot = std::make_shared<Listeners>();
  auto& items = slot->items;
  for (const auto& f : items)
    if (f == func) return;
  if (!isInsert) {
    items.push_back(func);
    slot->calls.push_back(func.ToDirect());
    return;
  }
  items.insert(items.begin(), func);
  slot->calls.insert(slot->calls.begin(), func.ToDirect());
  for (Walk* w = slot->walks; w; w = w->outer) {
    ++w->floor;
    ++w->next;
  }
}

template <class T>
void EventDispatch<T>::RemoveEventListener(const std::string& eventName, const Func& func) {
  auto found = dicEvents.Find(eventName);
  if (!found) return;
  auto& list = **found;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    if (!(list.items[i] == func)) continue;
    list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(i));
    list.calls.erase(list.calls.begin() + static_cast<std::ptrdiff_t>(i));
    auto removed = static_cast<std::ptrdiff_t>(i);
    for (Walk* w = list.walks; w; w = w->outer) {
      if (removed < w->floor) {
        --w->floor;
        --w->next;
      } else if (removed <= w->next) {
        --w->next;
      }
    }
    if (list.items.empty()) {
      Retire(std::move(*found));
      dicEvents.Erase(eventName);
    }
    return;
  }
}

template <class T>
void EventDispatch<T>::DispatchEvent(T& ev) {
  CheckName(ev.name);
  ev.target = this;
  if (auto found = dicEvents.Find(ev.name)) {
    Listeners& list = **found;  // retired, not freed, if its name is dropped meanwhile
    Walk walk{static_cast<std::ptrdiff_t>(list.items.size()) - 1, 0, list.walks};
    list.walks = &walk;
    ++dispatching_;
    struct Unlink {
      EventDispatch& bus;
      Listeners& list;
      Walk& walk;
      ~Unlink() {
        for (Walk** at = &list.walks; *at; at = &(*at)->outer)
          if (*at == &walk) {
            *at = walk.outer;
            break;
          }
        if (--bus.dispatching_ == 0 && !bus.retired_.empty()) bus.retired_.clear();
      }
    } unlink{*this, list, walk};
    // The listener may remove itself or grow the list: nothing read before its call is used after it.
    while (walk.next >= walk.floor) {
      auto at = static_cast<std::size_t>(walk.next--);
      if (list.calls[at].owned)
        list.items[at].CallDetached(ev);
      else
        list.calls[at].Call(ev);
    }
  }
  ev.target = nullptr;
}

// The global bus.
class ZEventCenter {
 public:
  static EventDispatch<ZEvent>& E();
  // An empty listener is refused with an error line. Listeners are always appended: `isInsert` is accepted for the
  // callers' sake and ignored.
  static void AddEventListener(const std::string& eventType, const EventFunc<ZEvent>& fun, bool isInsert = false);
  static void RemoveEventListener(const std::string& eventType, const EventFunc<ZEvent>& func);
  static void DispatchEvent(ZEvent& ev);
  static void DispatchEvent(ZEvent&& ev) { DispatchEvent(ev); }
};

// Raises SCEND_DESTROY_MESSAGE with its ID when destroyed; scripts attach and number it.
class NotifyP : public wf::Component {
 public:
  std::uint32_t ID = 0;
  static std::string& SCEND_DESTROY_MESSAGE();
  void OnDestroy() override;
  const wf::TypeInfo* GetTypeInfo() const override;  // as scripts see it, once described
};

// A holder of a callback answering a flag, kept in lists by the script layer.
class MEventDelegate {
 public:
  using RequestDelegate = wf::Delegate<bool()>;
  explicit MEventDelegate(RequestDelegate reqDelegate) : requestDelegate(std::move(reqDelegate)) {}
  RequestDelegate requestDelegate;
};

}  // namespace game
