/*
 * Gives scripts a native object to work on and prepares the script runtime that exposes it.
 * RegisterTestBindings is handed over as the runtime's registrar and describes the game's types
 * before the probe; the resulting type description goes into a shared slot that GetTypeInfo reads.
 * UseTestRuntime sets the registrar and the API folder without starting anything, and
 * StartTestRuntime does the same and then starts the runtime, so both settings are in place by
 * then.
 */
#include "platform/script/script_probe.h"

#include <fstream>
#include <iterator>

#include "bindings/bindings.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"
#include "platform/script/script_collections.h"
#include "platform/script/script_runtime.h"
#include "startup/script_runtime_mgr.h"

namespace wf {
// Has to stand ahead of RegisterScriptProbe, whose "items" field has this shared pointer as its
// type: a specialization must be declared before its first use.
template <>
struct ValueTraits<std::shared_ptr<ValueArray>> {
  static constexpr ValueKind kind = ValueKind::Array;
  static Value To(const std::shared_ptr<ValueArray>& v) { return Value(v); }
  static std::shared_ptr<ValueArray> From(const Value& v) { return v.SharedArray(); }
};
}  // namespace wf

namespace wf::testing {

namespace {
struct ProbeTypes {
  const TypeInfo* probe = nullptr;
};
}  // namespace

int& ScriptProbe::Alive() {
  static int alive = 0;
  return alive;
}

ScriptProbe::ScriptProbe() { ++Alive(); }
ScriptProbe::~ScriptProbe() { --Alive(); }

// Null until RegisterScriptProbe has filled the slot.
const TypeInfo* ScriptProbe::GetTypeInfo() const { return Lazy<ProbeTypes>().probe; }

void ScriptProbe::Listen(Value callback) {
  auto d = ToDelegate<std::int32_t(std::int32_t)>(callback);
  // Delegates made from the same method of the same script object compare equal, so listening
  // twice leaves one entry and Fire calls it once.
  for (auto& l : listeners_)
    if (l == d) return;
  listeners_.push_back(d);
}

void ScriptProbe::Unlisten(Value callback) {
  auto d = ToDelegate<std::int32_t(std::int32_t)>(callback);
  std::erase_if(listeners_, [&](auto& l) { return l == d; });
}

// Gives 0 without listeners. An exception from a listener leaves the loop, and those after it are
// not called.
std::int32_t ScriptProbe::Fire(std::int32_t v) {
  std::int32_t sum = 0;
  for (auto& l : listeners_) sum += l(v);
  return sum;
}

Value ScriptProbe::MakeChild() { return Value(std::make_shared<ScriptProbe>()); }

std::shared_ptr<ScriptProbe> ScriptProbe::Twin() const {
  auto twin = std::make_shared<ScriptProbe>();
  twin->title = title + " twin";
  return twin;
}

Value ScriptProbe::Table() {
  // The map is kept in the member, so later calls hand out the same one and edits to it last.
  if (table.IsNone()) table = Value(std::make_shared<ValueMap>());
  return table;
}

void RegisterScriptProbe() {
  EnumBuilder("ProbeMood").Entry("Calm", 1).Entry("Angry", 7);
  // Members that sum as flags, one of them two flags at once.
  EnumBuilder("ProbeSense").Entry("None", 0).Entry("Sight", 1).Entry("Sound", 2).Entry("Smell", 4).Entry("Loud", 6);
  // The result is dereferenced at once, so the enumeration has to be registered above.
  const TypeInfo& mood = *TypeRegistry::Instance().Find("ProbeMood");
  TypeBuilder<ScriptProbe> b("ScriptProbe");
  // "Describe" is registered twice, with one and with two parameters, which makes it an overload
  // for scripts. Writes to "level" run the setter, which turns -5 into 0.
  b.Field("hp", &ScriptProbe::hp)
      .Field("flags", &ScriptProbe::flags)
      .Field("speed", &ScriptProbe::speed)
      .Field("awake", &ScriptProbe::awake)
      .Field("title", &ScriptProbe::title)
      .Field("position", &ScriptProbe::position)
      .Field("mood", &ScriptProbe::mood)
      .Field("items", &ScriptProbe::items)
      .Field("partner", &ScriptProbe::partner)
      .Property<&ScriptProbe::level, &ScriptProbe::set_level>("level")
      .Property<&ScriptProbe::listenerCount>("listenerCount")
      .Method<&ScriptProbe::Add>("Add")
      .Method<&ScriptProbe::Describe>("Describe")
      .Method<&ScriptProbe::Describe2>("Describe")
      .Method<&ScriptProbe::Fail>("Fail")
      .Method<&ScriptProbe::Kill>("Kill")
      .Method<&ScriptProbe::Listen>("Listen")
      .Method<&ScriptProbe::Unlisten>("Unlisten")
      .Method<&ScriptProbe::Fire>("Fire")
      .Method<&ScriptProbe::MakeChild>("MakeChild")
      .Method<&ScriptProbe::Twin>("Twin")
      .Method<&ScriptProbe::Table>("Table");
  // The enumeration field reads as its own script type.
  const_cast<FieldInfo*>(b.info().FindField("mood"))->type = &mood;
  Lazy<ProbeTypes>().probe = &b.info();
}

void RegisterTestBindings() {
  game::bindings::RegisterAll();
  RegisterScriptProbe();
}

void UseTestRuntime() {
  ScriptRuntime::SetBindingRegistrar(&RegisterTestBindings);
  game::ScriptRuntimeMgr::SetApiFolder(WF_TEST_SCRIPT_DIR);
}

void StartTestRuntime() {
  UseTestRuntime();
  ScriptRuntime::Instance().Start(WF_TEST_SCRIPT_DIR);
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  // Binary mode keeps the bytes of an assembly unchanged.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error("missing script file " + path);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::uint8_t> ReadScriptFile(const std::string& name) {
  return ReadFile(std::string(WF_TEST_SCRIPT_DIR) + "/" + name);
}

}  // namespace wf::testing
