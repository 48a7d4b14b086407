// Native objects held by script wrappers. A scene object is held weakly (the script sees it destroyed and gets an
// exception), any other object is shared with the wrapper and freed once the wrapper has been collected.
#include "platform/script/script_mono.h"

namespace wf::script {

namespace {
std::int64_t Pack(std::uint32_t index, std::uint32_t generation) {
  return (static_cast<std::int64_t>(generation) << 32) | (index + 1);
}
}  // namespace

MonoObject* NativeHandles::Wrap(const void* key, MonoClass* klass, const std::function<void(NativeSlot&)>& fill) {
  if (auto it = byKey_.find(key); it != byKey_.end())
    if (MonoObject* alive = mono_gchandle_get_target(slots_[it->second].weakWrapper)) return alive;
  // A wrapper that was collected but not yet released keeps its own slot until its release arrives.
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  NativeSlot& s = slots_[index];
  s.used = true;
  s.key = key;
  fill(s);
  MonoObject* wrapper = mono_object_new(Domain(), klass);
  std::int64_t handle = Pack(index, s.generation);
  mono_field_set_value(wrapper, Rt().classes.handleField, &handle);
  s.weakWrapper = mono_gchandle_new_weakref(wrapper, 0);
  byKey_[key] = index;
  return wrapper;
}

MonoObject* NativeHandles::WrapObject(const BoxedObject& boxed, MonoClass* klass) {
  Object* obj = boxed.owned ? boxed.owned.get() : boxed.ref.Raw();
  const void* key = boxed.owned ? static_cast<const void*>(obj) : boxed.ref.Life().get();
  return Wrap(key, klass, [&](NativeSlot& s) {
    s.owned = boxed.owned;
    if (!boxed.owned) s.ref = boxed.ref;
  });
}

MonoObject* NativeHandles::WrapList(std::shared_ptr<ValueArray> list) {
  const void* key = list.get();
  return Wrap(key, Rt().classes.nativeList, [&](NativeSlot& s) { s.list = std::move(list); });
}

ValueArray& NativeHandles::List(std::int64_t handle) {
  NativeSlot& s = Slot(handle);
  if (!s.list) throw Error("the handle names no list");
  return *s.list;
}

Value NativeHandles::ToValue(std::int64_t handle) {
  if (handle == 0) return {};
  NativeSlot& s = Slot(handle);
  if (s.list) return Value(s.list);
  if (s.owned) return Value(s.owned);
  return Value(s.ref);
}

void NativeHandles::Drop(std::int64_t handle) {
  std::lock_guard lock(droppedLock_);
  dropped_.push_back(handle);
}

void NativeHandles::ReleaseDropped() {
  std::vector<std::int64_t> dropped;
  {
    std::lock_guard lock(droppedLock_);
    dropped.swap(dropped_);
  }
  for (std::int64_t handle : dropped) {
    auto index = static_cast<std::uint32_t>(handle & 0xffffffff) - 1;
    if (index >= slots_.size()) continue;
    NativeSlot& s = slots_[index];
    if (!s.used || s.generation != static_cast<std::uint32_t>(handle >> 32)) continue;
    if (auto it = byKey_.find(s.key); it != byKey_.end() && it->second == index) byKey_.erase(it);
    if (s.weakWrapper) mono_gchandle_free(s.weakWrapper);
    std::uint32_t next = s.generation + 1;
    s = NativeSlot();
    s.generation = next;
    free_.push_back(index);
  }
}

}  // namespace wf::script

namespace wf::script {

void NativeHandles::Adopt(MonoObject* wrapper, std::shared_ptr<Object> owned, std::shared_ptr<ValueArray> list) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  NativeSlot& s = slots_[index];
  s.used = true;
  s.key = owned ? static_cast<const void*>(owned.get()) : static_cast<const void*>(list.get());
  s.owned = std::move(owned);
  s.list = std::move(list);
  std::int64_t handle = Pack(index, s.generation);
  mono_field_set_value(wrapper, Rt().classes.handleField, &handle);
  s.weakWrapper = mono_gchandle_new_weakref(wrapper, 0);
  byKey_[s.key] = index;
}

}  // namespace wf::script
