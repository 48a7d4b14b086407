// The internal calls behind the generated script API. Types and members are named once by the API's static
// constructors and found again by name after Application::Reset, so ids stay valid for the process.
#include <atomic>
#include <mutex>

#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/script/script_collections.h"
#include "platform/script/script_mono.h"
#include "platform/script/script_slots.h"

namespace wf::script {

namespace {

// A slot's name is fixed once it is published. What the name resolves to is written under the tables' lock and
// published by storing the generation it holds for last (release); a reader that loads the generation (acquire) and
// finds it current reads the resolution whole, without the lock.
struct TypeSlot {
  std::string name;
  // Null both before the first resolution and when the registry has no type of this name. Only the
  // generation tells the two apart.
  const TypeInfo* info = nullptr;
  std::atomic<std::uint64_t> generation{0};
};
struct MemberSlot {
  // The id TypeId gave for the declaring type, which is its index in Tables::types.
  int type = 0;
  std::string name;
  int arity = -1;  // -1: a field or property
  const TypeInfo* typeInfo = nullptr;
  // At most one of field and method is set: the sign of arity decides which of the two is looked
  // up. Both stay null when the type has no such member.
  const FieldInfo* field = nullptr;
  const MethodInfo* method = nullptr;
  std::atomic<std::uint64_t> generation{0};
};
// Script code may name types and members on any thread (a static constructor runs on the thread that first touches
// its class, the finalizer's included) while others call through them. Naming and resolving take the lock; a call
// whose slot is already resolved for the current game takes none, as every script-to-native call goes through here.
struct Tables {
  // Recursive because Member holds it while ResolveType takes it again, and because ResolvedType
  // runs the bindings with it held.
  std::recursive_mutex lock;  // the bindings a first resolution registers may name more
  SlotList<TypeSlot> types;
  SlotList<MemberSlot> members;
  // Starts at 1 while a new slot starts at 0, so a slot that was never resolved can't pass for a
  // current one.
  std::atomic<std::uint64_t> generation{1};
  // True while a reset handler is registered for the current game. Read and written under the
  // lock.
  bool watching = false;
};
// Process-lived, like the runtime. Made once even when two threads name their first type at once.
Tables& T() {
  static Tables* tables = new Tables();
  return *tables;
}

// A fresh game brings a fresh registry: every resolution is made again. Under the lock.
void Watch() {
  // The reset handler clears watching, so the first resolution after a reset registers a handler
  // again. The flag keeps the many resolutions within one game from each adding another.
  Tables& t = T();
  if (t.watching) return;
  t.watching = true;
  Application::Current().OnReset([] {
    Tables& t = T();
    std::lock_guard hold(t.lock);
    // Slots aren't visited. One resolved at generation 1 simply stops matching once the counter
    // reads 2, and is looked up again on its next use.
    t.generation.fetch_add(1, std::memory_order_acq_rel);
    t.watching = false;
  });
}

// The type's resolution for the current game: looked up under the lock unless the slot already holds it.
const TypeInfo* ResolvedType(TypeSlot& s) {
  Tables& t = T();
  // The slot's generation is loaded with acquire before info is read. That pairs with the release
  // store below, so a match guarantees that the info written before it is visible.
  if (s.generation.load(std::memory_order_acquire) == t.generation.load(std::memory_order_acquire)) return s.info;
  std::lock_guard hold(t.lock);
  const std::uint64_t now = t.generation.load(std::memory_order_relaxed);
  // Checked again under the lock, since another thread may have resolved the slot while this one
  // waited.
  if (s.generation.load(std::memory_order_relaxed) != now) {
    Watch();
    // Must come before Find: after a reset the registry has none of the game's types until the
    // bindings have run.
    ScriptRuntime::EnsureBindings();
    s.info = TypeRegistry::Instance().Find(s.name);
    // Stored even when Find returned null, so an unknown name is looked up once per game and later
    // calls fail without the lock.
    s.generation.store(now, std::memory_order_release);
  }
  return s.info;
}

// The sign is tested before the cast, because -1 as a std::size_t would become a huge index. The
// reference can be kept while other threads append, as ResolvedType reads through it without the
// lock.
TypeSlot& TypeAt(int id) {
  TypeSlot* s = id < 0 ? nullptr : T().types.Find(static_cast<std::size_t>(id));
  if (!s) throw Error("unknown native type id");
  return *s;
}

// Turns the null that ResolvedType reports for an unregistered name into an error that carries the
// name.
const TypeInfo& ResolveType(int id) {
  TypeSlot& s = TypeAt(id);
  const TypeInfo* info = ResolvedType(s);
  if (!info) throw Error("no native type " + s.name);
  return *info;
}

// Serves error messages, so a bad id gives "?" instead of a second error that would hide the
// first.
std::string TypeName(int id) {
  TypeSlot* s = id < 0 ? nullptr : T().types.Find(static_cast<std::size_t>(id));
  return s ? s->name : std::string("?");
}

// The way from a member id to something callable, used by the field accessors and Call. The first
// use in each game looks the member up by name; later uses cost two atomic loads. The returned
// slot has either field or method set, and callers test for the one they need.
MemberSlot& Member(int id) {
  Tables& t = T();
  MemberSlot* slot = id < 0 ? nullptr : t.members.Find(static_cast<std::size_t>(id));
  if (!slot) throw Error("unknown native member id");
  MemberSlot& m = *slot;
  if (m.generation.load(std::memory_order_acquire) != t.generation.load(std::memory_order_acquire)) {
    std::lock_guard hold(t.lock);
    const std::uint64_t now = t.generation.load(std::memory_order_relaxed);
    if (m.generation.load(std::memory_order_relaxed) != now) {
      // If the type is unknown this throws before the generation is stored, so the slot stays
      // stale and the next call tries again.
      const TypeInfo& type = ResolveType(m.type);
      m.typeInfo = &type;
      // Arity -1 looks for a field or property, and 0 or more for a method with that many
      // arguments. With arity 2, a one-argument method of the same name isn't a match.
      m.field = m.arity < 0 ? type.FindField(m.name) : nullptr;
      m.method = m.arity >= 0 ? type.FindMethod(m.name, m.arity) : nullptr;
      m.generation.store(now, std::memory_order_release);
    }
  }
  // Outside the block above, so a member found missing once throws on every later call too,
  // without another lookup.
  if (!m.field && !m.method) throw Error("no native member " + TypeName(m.type) + "." + m.name);
  return m;
}

NativeHandles& H() { return Rt().handles; }

// The receiver of an instance member, checked against the member's type.
void* Self(std::int64_t handle, const MemberSlot& m) {
  // A static method has no receiver, so the handle isn't looked at and may be anything.
  if (m.method && m.method->isStatic) return nullptr;
  NativeSlot& slot = H().Slot(handle);
  // A slot either owns its object or refers to one owned elsewhere. In the second case the
  // reference can become empty while the script still holds its wrapper, which is reported as a
  // destroyed object.
  Object* self = slot.owned ? slot.owned.get() : slot.ref ? slot.ref.Raw() : nullptr;
  if (!self) throw MissingReferenceError("the native object has been destroyed");
  // The member's type for this game, as one word: the check is a plain load, whichever thread made it last.
  const std::uint64_t checked = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(m.type) + 1) << 32) |
                                (T().generation.load(std::memory_order_relaxed) & 0xffffffff);
  // For type id 4 in generation 2 the word is 0x0000000500000002. The added 1 keeps the upper half
  // non-zero even for type id 0. A slot remembers just the last type that passed, so members
  // declared on a base and on a derived type, called in turn, repeat the IsA test each time.
  if (slot.checked.load(std::memory_order_relaxed) != checked) {
    const TypeInfo* own = self->GetTypeInfo();
    if (!own || !own->IsA(*m.typeInfo)) throw Error("the native object is not a " + m.typeInfo->name());
    // Stored only after the test has passed, so a failed check is made again on the next call.
    slot.checked.store(checked, std::memory_order_relaxed);
  }
  return self;
}

template <class F>
auto Guarded(F&& body) -> decltype(body()) {
  // Calls from script enter through here because a C++ exception must not unwind through the
  // runtime's frames. RaisePending takes no argument, so it has to run inside the handler, while
  // the exception is still the current one. The native function then returns normally with a zero
  // or null result.
  try {
    return body();
  } catch (...) {
    RaisePending();
    if constexpr (!std::is_void_v<decltype(body())>) return {};
  }
}

// The reference points into the TypeInfo of the current game, so it shouldn't be kept across a
// reset.
const FieldInfo& Field(int id) {
  MemberSlot& m = Member(id);
  if (!m.field) throw Error("not a field: " + m.name);
  return *m.field;
}

template <class R>
R GetAs(std::int64_t self, int member, R (Value::*read)() const) {
  // The read argument picks the Value conversion, so one body serves the int, uint, float, bool
  // and vector getters. A conversion that throws is handled like a missing member.
  return Guarded([&]() -> R {
    MemberSlot& m = Member(member);
    if (!m.field) throw Error("not a field: " + m.name);
    return (m.field->get(Self(self, m)).*read)();
  });
}

void SetAs(std::int64_t self, int member, Value v) {
  Guarded([&] {
    MemberSlot& m = Member(member);
    // Rejects ids that name a method. The slot m is still needed beside the field, because Self
    // checks the receiver against m.typeInfo.
    const FieldInfo& f = Field(member);
    // Tested before Self, so writing to a read-only property reports that even when the object is
    // already gone.
    if (f.readOnly || !f.set) throw Error("the native property " + f.name + " is read-only");
    f.set(Self(self, m), v);
  });
}

// Icalls.

std::int32_t TypeId(MonoString* name) {
  // An id is the index of the slot. Naming "A", "B" and "A" again gives 0, 1 and 0. The name isn't
  // checked against the registry here; an unknown one fails when it is first resolved.
  return Guarded([&] {
    Tables& t = T();
    std::string n = Text(name);
    // Held across both the search and the append. Otherwise two threads naming the same type could
    // each miss it and add it twice.
    std::lock_guard hold(t.lock);
    for (std::size_t i = 0; i < t.types.size(); ++i)
      if (t.types.Find(i)->name == n) return static_cast<std::int32_t>(i);
    return static_cast<std::int32_t>(t.types.Append([&](TypeSlot& s) { s.name = n; }));
  });
}

std::int32_t MemberId(std::int32_t type, MonoString* name, std::int32_t arity) {
  // Type, name and arity together are the key, so a field and a method of one name, or two
  // overloads with different argument counts, get separate ids. The scan is linear, which suits
  // names that are registered once from static constructors.
  return Guarded([&] {
    Tables& t = T();
    std::string n = Text(name);
    std::lock_guard hold(t.lock);
    for (std::size_t i = 0; i < t.members.size(); ++i) {
      const MemberSlot& m = *t.members.Find(i);
      if (m.type == type && m.name == n && m.arity == arity) return static_cast<std::int32_t>(i);
    }
    return static_cast<std::int32_t>(t.members.Append([&](MemberSlot& m) {
      m.type = type;
      m.name = n;
      m.arity = arity;
    }));
  });
}

std::int32_t GetInt(std::int64_t self, std::int32_t m) { return GetAs<std::int32_t>(self, m, &Value::AsInt); }
std::uint32_t GetUInt(std::int64_t self, std::int32_t m) { return GetAs<std::uint32_t>(self, m, &Value::AsUInt); }
float GetFloat(std::int64_t self, std::int32_t m) { return GetAs<float>(self, m, &Value::AsFloat); }
MonoBoolean GetBool(std::int64_t self, std::int32_t m) { return GetAs<bool>(self, m, &Value::AsBool); }
void SetInt(std::int64_t self, std::int32_t m, std::int32_t v) { SetAs(self, m, Value(v)); }
void SetUInt(std::int64_t self, std::int32_t m, std::uint32_t v) { SetAs(self, m, Value(v)); }
void SetFloat(std::int64_t self, std::int32_t m, float v) { SetAs(self, m, Value(v)); }
void SetBool(std::int64_t self, std::int32_t m, MonoBoolean v) { SetAs(self, m, Value(v != 0)); }

void GetVector(std::int64_t self, std::int32_t m, float* out) {
  // If the read fails, GetAs has already handled the error and returns a value-initialized vector,
  // so out is written in either case.
  Vector3 v = GetAs<Vector3>(self, m, &Value::AsVector);
  out[0] = v.x, out[1] = v.y, out[2] = v.z;
}
void SetVector(std::int64_t self, std::int32_t m, float* in) { SetAs(self, m, Value(Vector3(in[0], in[1], in[2]))); }

MonoObject* GetValue(std::int64_t self, std::int32_t member) {
  return Guarded([&]() -> MonoObject* {
    MemberSlot& m = Member(member);
    if (!m.field) throw Error("not a field: " + m.name);
    return ToScript(m.field->get(Self(self, m)));
  });
}
void SetValue(std::int64_t self, std::int32_t member, MonoObject* v) {
  // FromScript runs before SetAs is entered, so its errors need this outer guard. A value that
  // can't be converted leaves the field untouched.
  Guarded([&] { SetAs(self, member, FromScript(v)); });
}

MonoObject* Call(std::int64_t self, std::int32_t member, MonoArray* args) {
  return Guarded([&]() -> MonoObject* {
    MemberSlot& m = Member(member);
    if (!m.method) throw Error("not a method: " + m.name);
    ValueArray values;
    // A null array means no arguments. Each element is converted before the receiver is checked or
    // the method runs.
    auto n = args ? mono_array_length(args) : 0;
    values.reserve(n);
    for (uintptr_t i = 0; i < n; ++i) values.push_back(FromScript(mono_array_get(args, MonoObject*, i)));
    return ToScript(m.method->invoke(Self(self, m), values));
  });
}

void Construct(MonoObject* wrapper, std::int32_t type) {
  Guarded([&] {
    const TypeInfo& info = ResolveType(type);
    if (!info.construct) throw Error("the native type " + info.name() + " cannot be made by a script");
    // Adopt ties the new object to the script wrapper. Its second argument is an object and its
    // third a list; Construct and MapNew pass the first, ListNew the second.
    H().Adopt(wrapper, info.construct(), nullptr);
  });
}

void Release(std::int64_t handle) { H().Drop(handle); }

MonoBoolean IsAlive(std::int64_t handle) {
  // Finds out by trying: Get throws MissingReferenceError for an object that is gone, and the
  // script gets 0 instead of an exception.
  try {
    H().Get(handle);
    return 1;
  } catch (const MissingReferenceError&) {
    return 0;
  }
}

// Live lists.
void ListNew(MonoObject* wrapper) {
  Guarded([&] { H().Adopt(wrapper, nullptr, std::make_shared<ValueArray>()); });
}
std::int32_t ListCount(std::int64_t h) {
  return Guarded([&] { return static_cast<std::int32_t>(H().List(h).size()); });
}
// Checks the index before any element is touched. With three elements, reading, writing and
// removing accept 0 to 2; end = true also accepts 3, which lets ListInsert append.
ValueArray& ListAt(std::int64_t h, std::int32_t i, bool end = false) {
  ValueArray& list = H().List(h);
  if (i < 0 || static_cast<std::size_t>(i) > list.size() || (!end && static_cast<std::size_t>(i) == list.size()))
    throw Error("list index " + std::to_string(i) + " is out of range 0.." + std::to_string(list.size()));
  return list;
}
MonoObject* ListGet(std::int64_t h, std::int32_t i) {
  return Guarded([&] { return ToScript(ListAt(h, i)[i]); });
}
void ListSet(std::int64_t h, std::int32_t i, MonoObject* v) {
  // The right side of an assignment is evaluated first, so the value is converted before the list
  // is looked up and the index checked against its size at that moment.
  Guarded([&] { ListAt(h, i)[i] = FromScript(v); });
}
void ListInsert(std::int64_t h, std::int32_t i, MonoObject* v) {
  Guarded([&] {
    ValueArray& list = ListAt(h, i, true);
    list.insert(list.begin() + i, FromScript(v));
  });
}
void ListRemoveAt(std::int64_t h, std::int32_t i) {
  Guarded([&] {
    ValueArray& list = ListAt(h, i);
    list.erase(list.begin() + i);
  });
}
void ListClear(std::int64_t h) {
  Guarded([&] { H().List(h).clear(); });
}

// Live maps.
ValueMap& MapOf(std::int64_t h) {
  // A map is an ordinary Object behind its handle, unlike a list, so the cast is what tells it
  // from other native objects.
  auto* map = dynamic_cast<ValueMap*>(H().Get(h));
  if (!map) throw Error("the handle names no map");
  return *map;
}
void MapNew(MonoObject* wrapper) {
  Guarded([&] { H().Adopt(wrapper, std::make_shared<ValueMap>(), nullptr); });
}
std::int32_t MapCount(std::int64_t h) {
  return Guarded([&] { return static_cast<std::int32_t>(MapOf(h).entries.size()); });
}
MonoBoolean MapTryGet(std::int64_t h, MonoString* key, MonoObject** out) {
  *out = nullptr;
  // The output was cleared first, so the script sees null both for a missing key and after an
  // error. The return value, not the output, says whether the key exists.
  return Guarded([&]() -> MonoBoolean {
    auto& entries = MapOf(h).entries;
    auto it = entries.find(Text(key));
    if (it == entries.end()) return 0;
    *out = ToScript(it->second);
    return 1;
  });
}
void MapSet(std::int64_t h, MonoString* key, MonoObject* v) {
  // FromScript runs before operator[] does, so a value that fails to convert doesn't leave an
  // empty entry under the key.
  Guarded([&] { MapOf(h).entries[Text(key)] = FromScript(v); });
}
MonoBoolean MapRemove(std::int64_t h, MonoString* key) {
  return Guarded([&]() -> MonoBoolean { return MapOf(h).entries.erase(Text(key)) > 0; });
}
MonoArray* MapKeys(std::int64_t h) {
  return Guarded([&]() -> MonoArray* {
    auto& entries = MapOf(h).entries;
    // Sized from the map up front; the loop then fills one element per entry. The script gets a
    // copy of the keys, which later changes to the map don't affect.
    MonoArray* keys = mono_array_new(Domain(), mono_get_string_class(), entries.size());
    std::size_t i = 0;
    for (auto& [key, value] : entries)
      mono_array_setref(keys, i++, mono_string_new_len(Domain(), key.data(), static_cast<unsigned>(key.size())));
    return keys;
  });
}

}  // namespace

// Has to run before script code reaches one of these functions, which is why Start calls it ahead
// of loading the API assembly.
void RegisterNativeCalls() {
  struct Entry {
    const char* name;
    const void* fn;
  };
  const Entry entries[] = {
      {"TypeId", reinterpret_cast<const void*>(&TypeId)},
      {"MemberId", reinterpret_cast<const void*>(&MemberId)},
      {"GetInt", reinterpret_cast<const void*>(&GetInt)},
      {"GetUInt", reinterpret_cast<const void*>(&GetUInt)},
      {"GetFloat", reinterpret_cast<const void*>(&GetFloat)},
      {"GetBool", reinterpret_cast<const void*>(&GetBool)},
      {"SetInt", reinterpret_cast<const void*>(&SetInt)},
      {"SetUInt", reinterpret_cast<const void*>(&SetUInt)},
      {"SetFloat", reinterpret_cast<const void*>(&SetFloat)},
      {"SetBool", reinterpret_cast<const void*>(&SetBool)},
      {"GetVector", reinterpret_cast<const void*>(&GetVector)},
      {"SetVector", reinterpret_cast<const void*>(&SetVector)},
      {"GetValue", reinterpret_cast<const void*>(&GetValue)},
      {"SetValue", reinterpret_cast<const void*>(&SetValue)},
      {"Call", reinterpret_cast<const void*>(&Call)},
      {"Construct", reinterpret_cast<const void*>(&Construct)},
      {"Release", reinterpret_cast<const void*>(&Release)},
      {"IsAlive", reinterpret_cast<const void*>(&IsAlive)},
      {"ListNew", reinterpret_cast<const void*>(&ListNew)},
      {"ListCount", reinterpret_cast<const void*>(&ListCount)},
      {"ListGet", reinterpret_cast<const void*>(&ListGet)},
      {"ListSet", reinterpret_cast<const void*>(&ListSet)},
      {"ListInsert", reinterpret_cast<const void*>(&ListInsert)},
      {"ListRemoveAt", reinterpret_cast<const void*>(&ListRemoveAt)},
      {"ListClear", reinterpret_cast<const void*>(&ListClear)},
      {"MapNew", reinterpret_cast<const void*>(&MapNew)},
      {"MapCount", reinterpret_cast<const void*>(&MapCount)},
      {"MapTryGet", reinterpret_cast<const void*>(&MapTryGet)},
      {"MapSet", reinterpret_cast<const void*>(&MapSet)},
      {"MapRemove", reinterpret_cast<const void*>(&MapRemove)},
      {"MapKeys", reinterpret_cast<const void*>(&MapKeys)},
  };
  // Each entry is bound by its full script name, for example "Wavefall.Native::TypeId". The name
  // has no parameter list, so the C++ signature must agree with the script declaration by hand;
  // the casts to const void* remove any check by the compiler.
  for (const Entry& e : entries) mono_add_internal_call((std::string("Wavefall.Native::") + e.name).c_str(), e.fn);
}

}  // namespace wf::script
