// One runtime for the test process (it cannot restart), a fresh game for each test, and the fixture assembly.
#pragma once

#include <functional>

#include "platform/script/script_probe.h"
#include "platform/script/script_runtime.h"
#include "support/fresh_game.h"

namespace wf::testing {

class ScriptTest : public FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    StartTestRuntime();
    // Loaded again for each test, so that its types come first whatever an earlier test loaded after it.
    ScriptRuntime::Instance().LoadAssembly(ReadScriptFile("FixtureV1.dll"), "FixtureV1");
    crossings = rt().New("Fixture.Crossings");
    ASSERT_TRUE(crossings);
  }
  void TearDown() override {
    crossings.reset();
    OnCleanStack([this] { CollectUntil([] { return ScriptProbe::Alive() == 0; }); });  // the next test counts from none
    FreshGame::TearDown();
  }
  static ScriptRuntime& rt() { return ScriptRuntime::Instance(); }
  // Collects until `done` holds, a few rounds at most. The collector reads the native stack conservatively: a
  // wrapper nothing reaches can outlive a collection while a stale stack word still looks like its address, and
  // fresh script calls between the rounds overwrite such words. A wrapper that something does hold never goes.
  bool CollectUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 10; ++round) {
      rt().Collect();
      if (done()) return true;
      for (int i = 0; i < 20; ++i) rt().InvokeStatic("Fixture.Crossings", "StaticAdd", {Value(i), Value(1)});
    }
    return done();
  }
  Value Call(std::string_view method, ValueArray args = {}) { return rt().Invoke(crossings, method, args); }

  // Runs `body` in frames laid on zeroed stack. The words a frame's code never writes keep what earlier calls at
  // that depth left, an earlier test's wrapper addresses among them; as the collector hands addresses out again in
  // the same order, a new wrapper can sit where such a word points, and the collector then holds it for good.
  static void OnCleanStack(const std::function<void()>& body) {
    ZeroStackBelow();
    RunBelow(body);
  }
  [[gnu::noinline]] static void ZeroStackBelow() {
    volatile char area[256 * 1024];
    for (std::size_t i = 0; i < sizeof area; ++i) area[i] = 0;
  }
  [[gnu::noinline]] static void RunBelow(const std::function<void()>& body) { body(); }

  ScriptObjectPtr crossings;
};

}  // namespace wf::testing
