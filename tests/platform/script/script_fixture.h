// One runtime for the test process (it cannot restart), a fresh game for each test, and the fixture assembly.
#pragma once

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
    rt().Collect();
    FreshGame::TearDown();
  }
  static ScriptRuntime& rt() { return ScriptRuntime::Instance(); }
  Value Call(std::string_view method, ValueArray args = {}) { return rt().Invoke(crossings, method, args); }

  ScriptObjectPtr crossings;
};

}  // namespace wf::testing
