// Native objects held by script wrappers. A scene object is held weakly (the script sees it destroyed and gets an
// exception), any other object is shared with the wrapper and freed once the wrapper has been collected.
#include "platform/script/script_mono.h"

namespace wf::script {

namespace {
std::int64_t Pack(std::uint32_t index, std::uint32_t generation) {
  return (static_cast<std::int64_t>(generation) << 32) | (index + 1);
}
}  // namespace

NativeSlot& NativeHandles::Take(std::uint32_t& index) {
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
    return *slots_.Find(index);
  }
  index = static_cast<std::uint32_t>(slots_.Append([](NativeSlot&) {}));
  return *slots_.Find(index);
}

void NativeHandles::Publish(std::uint32_t index, NativeSlot& s, MonoObject* wrapper) {
  std::int64_t handle = Pack(index, s.generation);
  mono_field_set_value(wrapper, Rt().classes.handleField, &handle);
  s.weakWrapper = mono_gchandle_new_weakref(wrapper, 0);
  byKey_[s.key] = index;
  s.live.store(s.generation, std::memory_order_release);
}

MonoObject* NativeHandles::Wrap(const void* key, MonoClass* klass, const std::function<void(NativeSlot&)>& fill) {
  std::lock_guard hold(lock_);
  if (auto it = byKey_.find(key); it != byKey_.end())
    if (MonoObject* alive = mono_gchandle_get_target(slots_.Find(it->second)->weakWrapper)) return alive;
  // A wrapper that was collected but not yet released keeps its own slot until its release arrives.
  std::uint32_t index;
  NativeSlot& s = Take(index);
  s.key = key;
  fill(s);
  MonoObject* wrapper = mono_object_new(Domain(), klass);
  Publish(index, s, wrapper);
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
  // What the slots held is freed after the lock is let go: a native object's destructor may reach scripts again.
  std::vector<NativeSlot::Held> freed;
  std::lock_guard hold(lock_);
  for (std::int64_t handle : dropped) {
    auto index = static_cast<std::uint32_t>(handle & 0xffffffff) - 1;
    NativeSlot* s = slots_.Find(index);
    if (!s || s->live.load(std::memory_order_relaxed) != static_cast<std::uint32_t>(handle >> 32)) continue;
    // The handle stops answering before the fields are emptied.
    s->live.store(0, std::memory_order_release);
    if (auto it = byKey_.find(s->key); it != byKey_.end() && it->second == index) byKey_.erase(it);
    if (s->weakWrapper) mono_gchandle_free(s->weakWrapper);
    freed.push_back({std::move(s->ref), std::move(s->owned), std::move(s->list)});
    s->ref = {};
    s->owned.reset();
    s->list.reset();
    s->key = nullptr;
    s->weakWrapper = 0;
    s->checked.store(0, std::memory_order_relaxed);
    s->generation = s->generation == 0xffffffff ? 1 : s->generation + 1;  // 0 is the free slot's mark
    free_.push_back(index);
  }
}

std::size_t NativeHandles::held() {
  std::lock_guard hold(lock_);
  return slots_.size() - free_.size();
}

}  // namespace wf::script

namespace wf::script {

void NativeHandles::Adopt(MonoObject* wrapper, std::shared_ptr<Object> owned, std::shared_ptr<ValueArray> list) {
  std::lock_guard hold(lock_);
  std::uint32_t index;
  NativeSlot& s = Take(index);
  s.key = owned ? static_cast<const void*>(owned.get()) : static_cast<const void*>(list.get());
  s.owned = std::move(owned);
  s.list = std::move(list);
  Publish(index, s, wrapper);
}

}  // namespace wf::script
