// The sample's script layer, as the build compiled it, entered the way start-up enters it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/script/script_fixture.h"
#include "startup/call_js_api.h"
#include "startup/script_runtime_mgr.h"

namespace game {
namespace {

using wf::Value;

class SampleScript : public wf::testing::ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    static bool loaded = false;
    if (!loaded) {
      rt().LoadAssembly(wf::testing::ReadFile(WF_SAMPLE_SCRIPT), "ilrhf");
      loaded = true;
    }
    wf::SceneObject::Create("host");
  }
};

TEST_F(SampleScript, EntersAndAnswersTheBridge) {
  auto entry = ScriptRuntimeMgr::appdomain()->New("JS.Src.JSFlowGameInit");
  ASSERT_TRUE(entry);
  EILTypeInstance::EInvoke(entry, "Init");
  Frames(3);
  EXPECT_EQ(EILTypeInstance::EInvoke<std::int32_t>(entry, "get_Frames"), 3);

  CallJSApi::CallJsFun("AssetCollect", {Value(1002)});
  CallJSApi::CallJsFun("OpenPlot", {Value(5), Value(0.0f)});
  CallJSApi::CallJsFun("TriggerGuide", {Value(9)});
  CallJSApi::CallJsFun("TriggerGuide", {Value(9)});
  CallJSApi::CallJsFun("OppoData", {Value("oppo_quick:12:ad")});
  CallJSApi::CallJsFun("OpenCameraShotFace");
  CallJSApi::CallJsFun("OpenCombatFace");
  CallJSApi::CallJsFun("CloseCameraShotFace");
  auto state = nlohmann::json::parse(CallJSApi::CallJsFun<std::string>("StateJson"));
  EXPECT_EQ(state["checkpoint"], 1002);
  EXPECT_EQ(state["plots"], nlohmann::json::array({5}));
  EXPECT_EQ(state["guides"], nlohmann::json::array({9}));
  EXPECT_EQ(state["oppo"], "oppo_quick:12:ad");
  EXPECT_EQ(state["screens"], nlohmann::json::array({"login", "loginReady", "plot", "combat"}));
}

}  // namespace
}  // namespace game
