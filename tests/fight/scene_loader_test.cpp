#include "fight/scene_mgr.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/behaviour_util.h"
#include "core/event_bus.h"
#include "core/krn.h"
#include "core/read_file_tool.h"
#include "data/checkpoint_cfg.h"
#include "data/js_db_mgr.h"
#include "data/level_config_manager.h"
#include "data/packed_tables.h"
#include "fight/global_go_mgr.h"
#include "platform/base/clock.h"
#include "platform/scene/scene.h"
#include "platform/widgets/ui_events.h"
#include "startup/flow_base.h"
#include "startup/startup_fixture.h"

namespace game {
namespace {

// Progress and completion are separate, so a test can hold an operation at any point; neither
// changes until the test sets it.
struct Op : ISceneLoadOp {
  float p = 0;
  bool done = false;
  float progress() override { return p; }
  bool IsDone() override { return done; }
};

// Logs the loader's requests in one list, which makes their order across different methods
// checkable.
struct FakeAssets : ISceneAssets {
  // Paths listed here do not exist; with the set empty, each path asked for does.
  std::set<std::string> missing;
  std::vector<std::string> calls;
  // The test and the loader share these two operations, so setting a field here is seen by the
  // loader at its next frame.
  std::shared_ptr<Op> preload = std::make_shared<Op>(), level = std::make_shared<Op>();
  std::function<void()> clearing;  // held until the test ends the clearing
  // Tells whether a load gathered its asset list anew or used one prepared earlier.
  int collected = 0;
  std::vector<std::string> AllAssets(const checkpointCfg& cfg) override {
    ++collected;
    return {"Prefab/" + std::to_string(cfg.id)};
  }
  std::vector<std::string> UiNeedList() override { return {"UI/a"}; }
  bool Exists(const std::string& path) override { return !missing.count(path); }
  // One missing path is enough for a no; an empty list counts as complete.
  bool Exists(const std::vector<std::string>& paths) override {
    for (auto& p : paths)
      if (missing.count(p)) return false;
    return true;
  }
  void SetNextNeedAssets(const std::vector<std::string>&, bool is3D) override {
    calls.push_back(is3D ? "keep 3D" : "keep 2D");
  }
  // Does not call back at once: that would start the preload inside this call, and no test could
  // look at the state between the two.
  void Preclear(std::function<void()> done) override {
    calls.push_back("preclear");
    clearing = std::move(done);
  }
  // Only the first path is logged. An empty list makes at() throw, so a load that forgot its
  // assets fails loudly.
  std::shared_ptr<ISceneLoadOp> PreloadingAsync(const std::vector<std::string>& paths) override {
    calls.push_back("preload " + paths.at(0));
    return preload;
  }
  std::shared_ptr<ISceneLoadOp> LoadLevelAsync(const std::string& path, const std::string& name,
                                               bool additive) override {
    calls.push_back("level " + path + " " + name + (additive ? " additive" : ""));
    return level;
  }
  void SetLoadBudget(float seconds, bool high) override {
    // The cast cuts to whole hundredths of a second, so "high 4" stands for a budget of 0.04
    // seconds or a little more.
    calls.push_back((high ? "high " : "low ") + std::to_string(static_cast<int>(seconds * 100)));
  }
  void ShowDownassetDialog() override { calls.push_back("dialog"); }
};

class SceneLoader : public testing::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Checkpoints 5 and 99 name their scene directly. 1000 and 1001 carry "unused" there because a
    // fight checkpoint takes its scene from the level its mapID points to: 1000 leads to "arena",
    // while 4242 is not in the level table.
    ReadFileTool::SetData(
        {{"Data/allcfgs.bytes", testing::PackTables({{"checkpoint",
                                                      {"id", "mapID", "sceneName", "type", "bigType"},
                                                      {{"99", "0", "login", "-1", "-1"},
                                                       {"5", "0", "town", "1", "2"},
                                                       {"1000", "1000", "unused", "1", "1"},
                                                       {"1001", "4242", "unused", "1", "1"}}}})},
         {"Data/Levels/MapbaseInfo.bytes",
          testing::ReadFileBytes(std::string(WF_SAMPLE_CONFIG_DIR) + "/Data/Levels/MapbaseInfo.bytes")}});
    // Both tables must have finished loading before a test looks up a checkpoint or a level.
    JsDBMgr::WaitForLoad();
    LevelConfigManager::instance().WaitForLoad();
    FirstScene(false);
    KRN::SceneMgr()->SetAssets(assets);
    Listen("SCENE_START_LOAD");
    Listen("PLAYER_UP");
    Listen("LOAD_OK");
    Listen("SCENE_LOAD_OK");
    // The cast is unchecked and relies on this event being raised as a LoadEvent.
    ZEventCenter::AddEventListener("PROGRESS_UPDATE", EventFunc<ZEvent>::FromCallable({0, 99}, [this](ZEvent& ev) {
                                     rates.push_back(static_cast<LoadEvent&>(ev).rate);
                                   }));
  }
  void Listen(const std::string& name) {
    ZEventCenter::AddEventListener(name,
                                   EventFunc<ZEvent>::FromCallable({0, events.size() + 1}, [this, name](ZEvent& ev) {
                                     // An event without an argument is logged by its bare name, so
                                     // "SCENE_LOAD_OK" and "SCENE_LOAD_OK 5" remain
                                     // distinguishable.
                                     events.push_back(ev.arg.IsNone() ? name : name + " " + ev.arg.ToText());
                                   }));
  }
  std::shared_ptr<FakeAssets> assets = std::make_shared<FakeAssets>();
  std::vector<std::string> events;
  std::vector<int> rates;
};

TEST_F(SceneLoader, ALoadPassesTheIntermediateSceneClearsPreloadsThenLoadsTheLevel) {
  // Has to exist before the load starts in order to catch the timing line searched for at the end.
  wf::testing::LogLines engineLog;
  SceneMgr& loader = *KRN::SceneMgr();
  loader.LoadScene(5);
  EXPECT_TRUE(loader.isloading);
  EXPECT_EQ(events, (std::vector<std::string>{"SCENE_START_LOAD"}));
  Frames(1);  // the intermediate scene is in; the clearing waits 0.01 s of game time
  EXPECT_EQ(wf::SceneWorld::Instance().activeScene().name(), "loading");
  Frames(1);
  EXPECT_EQ(assets->calls, (std::vector<std::string>{"high 4", "keep 3D", "preclear"}));
  // Set to true on purpose, so that the false below proves that the end of the clearing resets it.
  FlowContainerLine::isNext() = true;
  // The next stage starts inside this call: the preload is already logged before another frame has
  // run.
  assets->clearing();
  EXPECT_FALSE(FlowContainerLine::isNext());
  EXPECT_EQ(assets->calls.back(), "preload Prefab/5");
  EXPECT_EQ(events.back(), "PLAYER_UP");
  // Everything cached at once: the bar still climbs no faster than 100 a second, to 50 in the preload.
  assets->preload->p = 1;
  assets->preload->done = true;
  assets->level->p = 0;
  Frames(1);
  EXPECT_EQ(assets->calls.back(), "level Assets/Scene/town.scene town");
  // At 100 a second, 21 frames would allow about 70. The bar stopping at 50 shows that the
  // unfinished level holds it back and not the speed limit.
  Frames(20);
  EXPECT_EQ(rates.back(), 50);
  assets->level->p = 1;
  assets->level->done = true;
  // The other half needs about 15 frames at that speed; the rest is margin.
  Frames(30);
  // The loader's own "LOAD_OK" listener raises the end inside that dispatch, so the two arrive together.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(std::set<std::string>(events.end() - 2, events.end()),
            (std::set<std::string>{"LOAD_OK", "SCENE_LOAD_OK 5"}));
  EXPECT_FALSE(loader.isloading);
  EXPECT_EQ(loader.curSceneName, "town");
  EXPECT_EQ(assets->calls.back(), "low 1");
  // The bar never moves back, not even where the preload hands over to the level.
  EXPECT_TRUE(std::is_sorted(rates.begin(), rates.end()));
  EXPECT_EQ(rates.back(), 100);
  // At 30 frames a second and 100 a second at most, the bar took at least 30 frames.
  EXPECT_GE(rates.size(), 30u);
  // The time is whole milliseconds in seconds: at most three decimals, no float tail.
  auto line = std::find_if(engineLog.lines.begin(), engineLog.lines.end(),
                           [](const auto& l) { return l.message.starts_with("town加载场景总耗时："); });
  ASSERT_NE(line, engineLog.lines.end());
  EXPECT_TRUE(std::regex_match(line->message, std::regex("town加载场景总耗时：[0-9]+(\\.[0-9]{1,3})?秒")))
      << line->message;
}

// The check comes before anything is torn down, so a refused load leaves a running scene. The
// dialog is the only request made: no clearing and no change of the load budget.
TEST_F(SceneLoader, MissingAssetsRefuseTheLoadAndLeaveTheCurrentScene) {
  SceneMgr& loader = *KRN::SceneMgr();
  // Init raises its own "SCENE_LOAD_OK" without a checkpoint, which is the single event expected
  // below.
  loader.Init();
  std::string before = loader.curSceneName;
  assets->missing = {"Assets/Scene/town.scene"};
  loader.LoadScene(5);
  EXPECT_FALSE(loader.isloading);
  EXPECT_EQ(loader.checkPoint->id, 5);  // replaced before the check
  EXPECT_EQ(loader.curSceneName, before);
  EXPECT_EQ(assets->calls, (std::vector<std::string>{"dialog"}));
  EXPECT_EQ(log->Count("资源不完整，切换场景失败"), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"SCENE_LOAD_OK"}));  // only Init's
  // RequestEnter applies the same check but answers with false, so a caller can ask before it
  // commits to a load.
  EXPECT_FALSE(loader.RequestEnter(5));
}

// The prepared list is used up by the load that follows it. Loading the same checkpoint again
// gathers a second time, since the assets on hand may have changed by then.
TEST_F(SceneLoader, APreparedListServesOneLoad) {
  SceneMgr& loader = *KRN::SceneMgr();
  EXPECT_TRUE(loader.RequestEnter(5));
  EXPECT_EQ(assets->collected, 1);
  loader.LoadScene(5);
  EXPECT_EQ(assets->collected, 1);
  // Ends the load in progress; without it the next LoadScene would be refused.
  loader.Logout();
  loader.LoadScene(5);
  EXPECT_EQ(assets->collected, 2);
}

TEST_F(SceneLoader, ARequestDuringALoadIsRefusedAndLogoutAbandonsIt) {
  SceneMgr& loader = *KRN::SceneMgr();
  loader.LoadScene(5);
  loader.LoadScene(99);
  EXPECT_EQ(log->Count("当前正在加载场景 请求加载失败！"), 1);
  EXPECT_EQ(loader.checkPoint->id, 5);
  // Two frames bring the load to its clearing. Before that the held callback is empty, and calling
  // it would throw.
  Frames(2);
  assets->clearing();
  loader.Logout();
  EXPECT_FALSE(loader.isloading);
  EXPECT_EQ(loader.checkPoint->id, 99);
  EXPECT_EQ(loader.curSceneName, "login");
  // No further progress value may arrive after the logout, though the preload was left unfinished.
  std::size_t seen = rates.size();
  Frames(5);
  EXPECT_EQ(rates.size(), seen);  // off the every-frame list
}

TEST_F(SceneLoader, ARequestToEnterDuringALoadLeavesTheLoadsSceneName) {
  SceneMgr& loader = *KRN::SceneMgr();
  loader.LoadScene(5);
  // Gathers the second list, for 99, while the load of 5 is still using its own.
  EXPECT_TRUE(loader.RequestEnter(99));  // prepared for later; the load in progress keeps its name
  EXPECT_EQ(loader.curLoadName, "town");
  Frames(2);
  assets->clearing();
  assets->preload->p = 1;
  assets->preload->done = true;
  Frames(1);
  EXPECT_EQ(assets->calls.back(), "level Assets/Scene/town.scene town");
  assets->level->p = 1;
  assets->level->done = true;
  // A bar limited to 100 a second needs 30 frames for its full way, so 40 are enough whatever was
  // covered before.
  Frames(40);
  EXPECT_FALSE(loader.isloading);
  EXPECT_EQ(loader.curSceneName, "town");
  EXPECT_NE(std::find(events.begin(), events.end(), "SCENE_LOAD_OK 5"), events.end());
  loader.LoadScene(99);  // the list prepared during the load serves the next one
  // One gathering for 5 and one for the request; loading 99 adds none.
  EXPECT_EQ(assets->collected, 2);
  EXPECT_EQ(loader.curLoadName, "login");
}

TEST_F(SceneLoader, AFightCheckpointNamesItsLevelsSceneAndAnUnknownLevelAbandonsTheLoad) {
  SceneMgr& loader = *KRN::SceneMgr();
  EXPECT_TRUE(loader.RequestEnter(1000));
  EXPECT_EQ(loader.curLoadName, "arena");
  loader.LoadScene(1001);
  EXPECT_FALSE(loader.isloading);
  EXPECT_EQ(loader.checkPoint->id, 1001);  // kept as set before the level was looked up
  EXPECT_EQ(log->Count("MapbaseInfo表中不存在ID:4242的相关配置信息。。。。。。"), 1);
  // The answer is no, yet the request id is kept, so it tells what was last asked for and not what
  // was granted.
  EXPECT_FALSE(loader.RequestEnter(1001));
  EXPECT_EQ(loader.requestID, 1001);
}

TEST_F(SceneLoader, AFightSceneGetsTheUiLayerAndOtherScenesTheirCameras) {
  GlobalGOMgr& global = *KRN::GlobalGOMgr();
  global.Init();
  global.SceneLoadCompleteInit(2);
  ASSERT_TRUE(global.uiby3d);
  EXPECT_EQ(global.uiby3d->name(), "UIBY3D");
  EXPECT_EQ(global.uiby3d->transform().parent(), &global.uiroot->transform());
  ASSERT_TRUE(global.maskGO);
  EXPECT_FALSE(global.maskGO->activeSelf());
  // Kept because Reset empties the manager's own references; without this copy the destruction
  // could not be observed. It is checked one frame later.
  wf::Ref<wf::SceneObject> layer = global.uiby3d;
  global.Reset();
  Frames(1);
  EXPECT_TRUE(layer.IsDestroyed());
  EXPECT_FALSE(global.uiby3d || global.maskGO || global.herosGO);
  int sizeChanges = 0;
  ZEventCenter::AddEventListener("Screen_Size_Changed",
                                 EventFunc<ZEvent>::FromCallable({0, 7}, [&](ZEvent&) { ++sizeChanges; }));
  // The object has to be in the scene before the call that looks for it. The camera is left out on
  // purpose: its reference then stays empty and the call still completes.
  wf::SceneObject::Create("Heros");
  global.SceneLoadCompleteInit(-1);
  EXPECT_TRUE(global.herosGO);
  EXPECT_FALSE(global.SceneCamera);  // no camera of that name here
  EXPECT_EQ(sizeChanges, 1);
}

// Input stays off while at least one key is held. Keys form a set, not a count: "LS_STORY" is
// locked twice and released once, and later the release of "LS_BOSS_SHOW" alone turns input on
// again.
TEST_F(SceneLoader, TouchLocksHoldUntilEveryKeyIsReleased) {
  GlobalGOMgr& global = *KRN::GlobalGOMgr();
  global.Init();
  auto* input = global.uiInputCamera.Alive();
  ASSERT_NE(input, nullptr);
  global.Lock2DTouchEvent("LS_BOSS_SHOW");
  global.Lock2DTouchEvent("LS_STORY");
  global.Lock2DTouchEvent("LS_STORY");
  global.UnLock2DTouchEvent("LS_STORY");
  EXPECT_FALSE(input->useTouch);
  // Forces input on without forgetting the held keys, which is why Reduction2DTouchEvent can turn
  // it off again right after.
  global.ForeUnLock2DTouchEvent();
  EXPECT_TRUE(input->useTouch && input->useMouse && input->useKeyboard && input->useController);
  global.Reduction2DTouchEvent();
  EXPECT_FALSE(input->useTouch);
  global.UnLock2DTouchEvent("LS_BOSS_SHOW");
  EXPECT_TRUE(input->useTouch);
  // The 3D side has its own locks, and a key may be a number as well as a name. ClearLock drops
  // them whatever their key.
  global.Lock3DTouchEvent(wf::Value(std::int32_t{7}));
  EXPECT_FALSE(global.IsClick3D());
  global.ClearLock();
  EXPECT_TRUE(global.IsClick3D() && global.IsClick2D());
}

}  // namespace
}  // namespace game
