// A native type that scripts reach through the generated API, with one member of each kind a crossing takes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/delegate.h"
#include "platform/base/error.h"
#include "platform/base/object.h"
#include "platform/base/value.h"

namespace wf::testing {

enum class ProbeMood : std::int32_t { Calm = 1, Angry = 7 };

class ScriptProbe : public Object {
 public:
  ScriptProbe();
  ~ScriptProbe() override;
  const TypeInfo* GetTypeInfo() const override;

  std::int32_t hp = 10;
  std::uint32_t flags = 3;
  float speed = 1.5f;
  bool awake = true;
  std::string title = "probe";
  Vector3 position{1, 2, 3};
  ProbeMood mood = ProbeMood::Calm;
  std::shared_ptr<ValueArray> items = std::make_shared<ValueArray>();
  Value table;  // a live map, made on demand

  std::int32_t level() const { return level_; }
  void set_level(std::int32_t v) { level_ = v < 0 ? 0 : v; }

  std::int32_t Add(std::int32_t a, std::int32_t b) { return a + b; }
  std::string Describe(std::int32_t a) { return "one " + std::to_string(a); }
  std::string Describe2(std::int32_t a, std::int32_t b) { return "two " + std::to_string(a + b); }
  void Fail(std::string why) { throw Error("probe failed: " + why); }
  void Kill() { MarkDestroyed(); }
  void Listen(Value callback);
  void Unlisten(Value callback);
  std::int32_t Fire(std::int32_t v);
  std::int32_t listenerCount() const { return static_cast<std::int32_t>(listeners_.size()); }
  static Value MakeChild();
  // A new probe named after this one, handed out typed.
  std::shared_ptr<ScriptProbe> Twin() const;
  Ref<ScriptProbe> partner;
  Value Table();

  // Live probes, for what scripts dropped being freed.
  static int& Alive();

 private:
  std::int32_t level_ = 1;
  std::vector<Delegate<std::int32_t(std::int32_t)>> listeners_;
};

void RegisterScriptProbe();
// The game's bindings and the probe: what the tests' script API holds.
void RegisterTestBindings();
// Makes the tests' own API assembly and bindings the ones the runtime starts on, whichever code starts it first:
// game code that reaches a script (a logout calls the script layer) may run before any script test does.
void UseTestRuntime();
// The runtime of the test process, started once on the tests' own API assembly.
void StartTestRuntime();
// A built script assembly of the tests, as bytes.
std::vector<std::uint8_t> ReadScriptFile(const std::string& name);
std::vector<std::uint8_t> ReadFile(const std::string& path);

}  // namespace wf::testing
