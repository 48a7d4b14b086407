/*
 * Drives the start-up sequence from the entry component to the login scene, checking the tree of
 * steps it builds and then single steps run by hand. Steps are activated first and then advanced,
 * by whole frames or by direct FlowUpdate calls with the clock's time. They reach the rest of the
 * game through shared singletons: links, preferences, loading board and event centre. A test
 * therefore has to put the links, tables and scene in place before it activates the step that
 * reads them.
 */
#include <gtest/gtest.h>

#include "core/event_bus.h"
#include "core/krn.h"
#include "core/read_file_tool.h"
#include "core/wait_main_thread.h"
#include "data/checkpoint_cfg.h"
#include "data/js_db_mgr.h"
#include "data/packed_tables.h"
#include "fight/scene_mgr.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/log.h"
#include "platform/scene/preferences.h"
#include "platform/script/script_runtime.h"
#include "platform/widgets/ui_label.h"
#include "startup/flow_steps.h"
#include "startup/game_initialize.h"
#include "startup/loading_board_mgr.h"
#include "startup/startup_fixture.h"
#include "startup/startup_links.h"
#include "startup/version_mgr.h"
#include "support/instant_scene_assets.h"

namespace game {
namespace {

using testing::InstantAssets;

class StartUp : public testing::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    StartupLinks::Instance().registrationText = [] { return "reg"; };
  }
  // Gives the table loader a single checkpoint row and blocks until the table store is done, so
  // callers need no frames for it. Row 99 names the scene "login", which the game set-up test
  // later expects as the current scene.
  void LoadCheckpoints() {
    ReadFileTool::SetData({{"Data/allcfgs.bytes", testing::PackTables({{"checkpoint",
                                                                        {"id", "sceneName", "type", "bigType"},
                                                                        {{"99", "login", "-1", "-1"}}}})}});
    JsDBMgr::WaitForLoad();
  }
  // Keeps the order of the steps, so comparing the result with a literal list checks sequence as
  // well as membership.
  static std::vector<std::string> Names(const std::vector<FlowPtr>& steps) {
    std::vector<std::string> out;
    for (auto& s : steps) out.push_back(s->name());
    return out;
  }
};

TEST_F(StartUp, TheEntryComponentCountsTheStartBuildsTheTreeAndRemovesItself) {
  auto& prefs = wf::Preferences::Instance();
  // Keys left from an earlier run: the entry component must erase them in the same pass in which
  // it counts GAMEIN_TIME to 1.
  prefs.SetInt("FLOW_LOGIN", 3);
  prefs.SetString("FLOW_HOTUPDATE_END", "x");
  FirstScene(true);
  EXPECT_EQ(prefs.GetInt("GAMEIN_TIME"), 1);
  EXPECT_FALSE(prefs.HasKey("FLOW_LOGIN"));
  EXPECT_FALSE(prefs.HasKey("FLOW_HOTUPDATE_END"));
  // A second call brings the count from 1 to 2, so the check adds to the stored value and does not
  // just set it.
  GameInitialize::LocationDataCheck();
  EXPECT_EQ(prefs.GetInt("GAMEIN_TIME"), 2);
  EXPECT_EQ(wf::Clock::Instance().targetFrameRate(), 30);
  EXPECT_EQ(wf::Device::Instance().sleepTimeout(), wf::Device::kNeverSleep);
  EXPECT_EQ(LogLevel(112), EDebug::CurrentLogLevels());  // no "log.uab" marker
  // The last root is held weakly. Locking it shows that the tree is still alive and keeps it so
  // for the checks below.
  auto root = GameInitialize::lastRoot().lock();
  ASSERT_TRUE(root);
  // Without "obbJudge" the main line begins with the update check and has four children.
  auto* mainLine = dynamic_cast<FlowContainerLine*>(root->childs.at(1).get());
  ASSERT_NE(mainLine, nullptr);
  EXPECT_EQ(mainLine->NumChildren(), 4);
  // 检测更新 is a child of the main line, not of the root, so GetChilds flattens nested steps into one
  // list in running order.
  EXPECT_EQ(Names(root->GetChilds()),
            (std::vector<std::string>{"防沉迷系统", "检测更新", "解压资源", "加载js文件", "加载配置文件",
                                      "初始化本地数据", "资源管理初始化", "游戏逻辑初始化", "初始化Mono"}));
  // Activated inside the creation callback: the notice is up and the registrations are done.
  EXPECT_TRUE(root->childs[0]->isActive());
  EXPECT_TRUE(root->childs[2]->isComplete());
  EXPECT_TRUE(LoadingBoardMgr::Instance().AASgo->activeSelf());
  Frames(1);
  // Only the component goes; its scene object stays and can still be found by name.
  auto* entry = wf::SceneObject::Find("GameInitialize");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetComponent<GameInitialize>(), nullptr);
  // Nothing provides the catalogue bundles here: start-up waits.
  Frames(5);
  EXPECT_FALSE(root->isComplete());
}

TEST_F(StartUp, AnExpansionBuildBeginsItsMainLineWithTheExpansionStep) {
  // Mounting a bundle that holds just this marker text is what separates this case from the
  // four-child main line above.
  wf::WriteBundle(log->root + "/obb.uab", {{"obbJudge.txt", {'1'}}});
  wf::Resources::Mount(wf::AssetBundle::LoadFromFile(log->root + "/obb.uab"));
  auto& links = StartupLinks::Instance();
  // Plain steps will do for both links, because only the names and positions given by BuildTree
  // are checked.
  links.makeExpansionStep = [] { return std::make_shared<FlowBase>(); };
  links.makeCheckUpdate = [] { return std::make_shared<FlowBase>(); };
  auto root = GameInitialize::BuildTree();
  auto* mainLine = dynamic_cast<FlowContainerLine*>(root->childs.at(1).get());
  ASSERT_NE(mainLine, nullptr);
  EXPECT_EQ(mainLine->NumChildren(), 5);
  EXPECT_EQ(mainLine->childs.front()->name(), "APK扩展文件更新");
  EXPECT_EQ(mainLine->childs[1]->name(), "检测更新");
}

TEST_F(StartUp, TheAssetManagerStepWritesOnlyItsOwnLines) {
  // False leaves out the GameInitialize object, so no entry component builds a tree of its own
  // beside the step under test.
  FirstScene(false);
  int initialised = 0;
  StartupLinks::Instance().initAssetMgr = [&] { ++initialised; };
  FlowAssetMgrInit step;
  step.set_name("资源管理初始化");
  step.Activate();
  step.OnComplete();
  EXPECT_TRUE(step.isComplete());
  EXPECT_EQ(initialised, 1);
  EXPECT_EQ(LoadingBoardMgr::Instance().Percent_txt->text(), "Initializes local data...100%");
  // The general "flow <name>" line must be absent, since this step writes its own opening and
  // closing lines.
  EXPECT_EQ(log->Count("flow 资源管理初始化"), 0);
  EXPECT_EQ(log->Count("======资源管理初始化======="), 1);
  EXPECT_EQ(log->Count("    资源管理初始化完成   "), 1);
}

TEST_F(StartUp, TheNoticeFadesFromOneAndAHalfSecondsAfterTheLogoIsHiddenForOneSecond) {
  FirstScene(false);
  auto notice = std::make_shared<FlowAntiAddictSystem>();
  notice->Activate();
  auto& clock = wf::Clock::Instance();
  // Ten frames pass with the logo still up. Alpha must stay at 1, because the notice counts its
  // time from the event and not from activation.
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    notice->FlowUpdate(clock.realtimeSinceStartup());
  }
  EXPECT_FLOAT_EQ(notice->alpha, 1);  // waits for the host
  ZEventCenter::DispatchEvent(ZEvent(FlowAntiAddictSystem::OnHideedLogo));
  float hidden = clock.realtimeSinceStartup();
  float fadeStarted = -1, fadeEnded = -1, completed = -1;
  // The "< 0" guards record each milestone once, as seconds since the logo was hidden. At 30
  // frames a second, 120 frames are 4 seconds, well past the expected 2.5.
  for (int i = 0; i < 120 && completed < 0; ++i) {
    Frames(1);
    notice->FlowUpdate(clock.realtimeSinceStartup());
    float since = clock.realtimeSinceStartup() - hidden;
    if (fadeStarted < 0 && notice->alpha < 1) fadeStarted = since;
    if (fadeEnded < 0 && notice->isAlphaCom) fadeEnded = since;
    if (notice->isComplete()) completed = since;
  }
  // The fade shows on the first frame after 1.5 s, so a margin of two frames (about 0.067 s) is
  // allowed. Adding the one-second fade gives 2.5 s, and completion follows exactly one frame
  // later.
  EXPECT_GT(fadeStarted, 1.5f);
  EXPECT_LT(fadeStarted, 1.5f + 2.0f / 30);
  EXPECT_NEAR(fadeEnded, 2.5f, 1.5f / 30);
  EXPECT_NEAR(completed - fadeEnded, 1.0f / 30, 1e-4);
  EXPECT_FALSE(LoadingBoardMgr::Instance().AASgo->activeSelf());
  // The notice must drop its listener once it is done, or the event centre would go on calling a
  // finished step.
  EXPECT_EQ(ZEventCenter::E().ListenerCount(FlowAntiAddictSystem::OnHideedLogo), 0u);
}

TEST_F(StartUp, LocalDataWaitsForAllThreeLoaders) {
  FirstScene(false);
  LoadCheckpoints();  // the table store is done; the level file is not there
  auto step = std::make_shared<FlowInitCFG>();
  step->Activate();
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    step->FlowUpdate(0);
  }
  EXPECT_TRUE(JsDBMgr::inited());
  EXPECT_FALSE(step->isComplete());
}

TEST_F(StartUp, GameSetUpLoadsTheLoginSceneWhenNotifiedAndClosesTheBoardWhenItHasLoaded) {
  FirstScene(false);
  LoadCheckpoints();
  KRN::SceneMgr()->SetAssets(std::make_shared<InstantAssets>());
  VersionMgr::Instance().currentVS = std::make_shared<VersionInfo>();  // chosen before game set-up
  int quality = 0;
  ZEventCenter::AddEventListener("SET_GAME_QUATILY",
                                 EventFunc<ZEvent>::FromCallable({0, 1}, [&](ZEvent&) { ++quality; }));
  // The step needs a line around it: it completes inside Activate, but loads the scene only when
  // its line notifies it on the next FlowUpdate.
  auto line = std::make_shared<FlowContainerLine>();
  auto setUp = std::make_shared<FlowGameInit>();
  line->AddFlow(setUp);
  LoadingBoardMgr::Instance().Show();
  // The domain outlives the game: an earlier test in this process may have loaded the sample's module, entry and all.
  const bool moduleHasEntry = wf::ScriptRuntime::Instance().HasType(FlowGameInit::kEntryType);
  line->Activate();
  EXPECT_TRUE(setUp->isComplete());
  EXPECT_FALSE(KRN::SceneMgr()->isloading);
  EXPECT_EQ(wf::AppLog::Instance().errorCount(), moduleHasEntry ? 0 : 1) << "a module without its entry type failed";
  line->FlowUpdate(0);  // the line notifies the step one tick later
  EXPECT_TRUE(KRN::SceneMgr()->isloading);
  line.reset();
  setUp.reset();  // the tree is gone; the step's listeners keep it until the scene is in
  Frames(40);
  EXPECT_EQ(KRN::SceneMgr()->curSceneName, "login");
  EXPECT_EQ(quality, 1);
  EXPECT_FALSE(LoadingBoardMgr::Instance().go->activeSelf());
  EXPECT_EQ(ZEventCenter::E().ListenerCount(SceneMgr::PROGRESS_UPDATE), 0u);
}

}  // namespace
}  // namespace game
