// The sample's script layer, as the build compiled it, entered the way start-up enters it.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/event_bus.h"
#include "core/read_file_tool.h"
#include "data/checkpoint_cfg.h"
#include "data/js_db_mgr.h"
#include "data/level_config_manager.h"
#include "data/packed_tables.h"
#include "platform/script/script_fixture.h"
#include "startup/asset_collect.h"
#include "startup/call_js_api.h"
#include "startup/script_runtime_mgr.h"

namespace game {
namespace {

using wf::Value;

class SampleScript : public wf::testing::ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    rt().LoadAssembly(wf::testing::ReadFile(WF_SAMPLE_SCRIPT), "ilrhf");  // its PKJsApi before the fixture's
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
  EXPECT_EQ(state["screens"], nlohmann::json::array({"login", "loginReady", "plot", "guide", "combat"}));
}

// A plot, a guide and a start animation show for a second of frames, then close and raise their ends, which the
// camera-shot player and the demo story wait for; the end of the story's own animation answers nothing.
TEST_F(SampleScript, ScreensCloseAfterASecondAndRaiseTheirEnds) {
  auto entry = ScriptRuntimeMgr::appdomain()->New("JS.Src.JSFlowGameInit");
  ASSERT_TRUE(entry);
  EILTypeInstance::EInvoke(entry, "Init");
  std::vector<std::string> heard;
  auto listen = EventFunc<ZEvent>::FromCallable({9, 9}, [&](ZEvent& e) {
    heard.push_back(e.name + " " + (e.arg.kind() == wf::ValueKind::Int ? std::to_string(e.arg.AsInt()) : "-"));
  });
  for (auto name : {"PLOT_END", "Story_GUIDE_COMPLETE", "Story_START_ANI_COMPLETE", "START_ANI_COMPLETE"})
    ZEventCenter::AddEventListener(name, listen);
  CallJSApi::CallJsFun("OpenPlot", {Value(7), Value(0.0f)});
  CallJSApi::CallJsFun("TriggerGuide", {Value(3)});
  CallJSApi::CallJsFun("OpenStartAni", {Value(1)});
  CallJSApi::CallJsFun("OpenStartAni", {Value(4)});
  CallJSApi::CallJsFun("OpenStartAni", {Value(2)});
  Frames(28);
  EXPECT_TRUE(heard.empty()) << heard.front();
  Frames(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"PLOT_END 7", "Story_GUIDE_COMPLETE 3", "Story_START_ANI_COMPLETE -",
                                             "START_ANI_COMPLETE -"}));
  auto state = nlohmann::json::parse(CallJSApi::CallJsFun<std::string>("StateJson"));
  for (auto screen : {"plot", "guide", "startAni"})
    EXPECT_EQ(std::count(state["screens"].begin(), state["screens"].end(), screen), 0) << screen;
  for (auto name : {"PLOT_END", "Story_GUIDE_COMPLETE", "Story_START_ANI_COMPLETE", "START_ANI_COMPLETE"})
    ZEventCenter::RemoveEventListener(name, listen);
}

// The script layer names the checkpoint's assets during the collection: the templates of the team's heroes and
// of every unit the level places, each once, the sample's models and effects; the login checkpoint fights nobody.
// The extras of one collection do not leak into the next.
TEST_F(SampleScript, CollectsTheAssetsOfASampleLevelThroughTheScriptLayer) {
  ReadFileTool::SetData(
      {{"Data/Levels/MapbaseInfo.bytes", testing::ReadFileBytes(testing::SampleConfig("Data/Levels/MapbaseInfo"))},
       {"Data/allcfgs.bytes", testing::ReadFileBytes(testing::SampleConfig("Data/allcfgs"))}});
  LevelConfigManager::instance().WaitForLoad();
  JsDBMgr::WaitForLoad();
  auto showPiece = std::make_shared<checkpointCfg>();
  showPiece->id = 1000;
  AssetCollect::AddAssets("Assets/Extra.prefab");
  AssetCollect::AddAssets("CombatUnit/soldier.prefab");
  AssetCollect::AddUIAssets("Assets/UI/Old.prefab");
  auto first = AssetCollect::AllAssets(*showPiece);
  auto has = [&](const std::string& path) { return std::count(first.begin(), first.end(), path); };
  for (const char* unit : {"hero_sword", "hero_mage", "hero_guard", "soldier", "archer", "elite", "portal"})
    EXPECT_EQ(has(std::string("CombatUnit/") + unit + ".prefab"), 1) << unit;
  EXPECT_EQ(has("models/hero_knight.glb"), 1);
  EXPECT_EQ(has("Effect/fx_slash.prefab"), 1);
  EXPECT_EQ(has("Assets/Extra.prefab"), 1);
  EXPECT_TRUE(AssetCollect::uiNeedList().empty());
  EXPECT_EQ(AssetCollect::AssetsJArray(), "");
  auto again = AssetCollect::AllAssets(*showPiece);
  EXPECT_EQ(again.size(), first.size() - 1) << "the extra path served one collection";

  EXPECT_EQ(
      AssetCollect::NpcAseetsCs(1000),
      R"({"monsters":[2001,2001,2002,2003,2002,2003],"others":[6001],"guide":[2001],"guideHero":[105],"plot":[2002]})");
  EXPECT_EQ(AssetCollect::NpcAseetsCs(1001),
            R"({"monsters":[2001,2002,2003],"others":[],"guide":[],"guideHero":[],"plot":[]})");
  EXPECT_EQ(AssetCollect::NpcAseetsCs(4242), R"({"monsters":[],"others":[],"guide":[],"guideHero":[],"plot":[]})");
  auto login = std::make_shared<checkpointCfg>();
  login->id = 99;
  EXPECT_TRUE(AssetCollect::AllAssets(*login).empty());
}

}  // namespace
}  // namespace game
