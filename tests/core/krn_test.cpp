/*
 * Exercises the KRN locator: that its first accessor builds the managers, that Logout leads back
 * to checkpoint 99, and that the cameras follow the screen size. The fixture feeds in a two-row
 * checkpoint table and instant scene assets, after which tests drive loading by running frames.
 * Events are recorded by name in a list on the fixture, so a test calls Listen before the action
 * it wants to observe.
 */
#include "core/krn.h"

#include <gtest/gtest.h>

#include "core/behaviour_util.h"
#include "core/event_bus.h"
#include "core/read_file_tool.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/js_db_mgr.h"
#include "data/packed_tables.h"
#include "fight/global_go_mgr.h"
#include "fight/scene_mgr.h"
#include "fight/time_mgr.h"
#include "platform/render/camera.h"
#include "sdk/plugins_sdk_mgr.h"
#include "startup/startup_fixture.h"
#include "support/instant_scene_assets.h"

namespace game {
namespace {

using testing::InstantAssets;

// Adds checkpoint data and an event record to the start-up fixture. The first test leaves
// LoadCheckpoints out, because it needs to see KRN before anything has been built.
class Locator : public testing::StartupTest {
 protected:
  // Supplies checkpoint 99 as "login" and 5 as "town", waits for the tables, and then opens the
  // first scene. The assets must be in place before a test loads a scene.
  void LoadCheckpoints() {
    ReadFileTool::SetData(
        {{"Data/allcfgs.bytes", testing::PackTables({{"checkpoint",
                                                      {"id", "sceneName", "type", "bigType"},
                                                      {{"99", "login", "-1", "-1"}, {"5", "town", "-1", "-1"}}}})}});
    JsDBMgr::WaitForLoad();
    FirstScene(false);
    KRN::SceneMgr()->SetAssets(std::make_shared<InstantAssets>());
  }
  int Count(const std::string& name) {
    int n = 0;
    for (auto& e : events) n += e == name;
    return n;
  }
  // Appends the event's name whenever it is raised, for Count to tally. The callback captures
  // this, so it relies on the fixture being alive.
  void Listen(const std::string& name) {
    ZEventCenter::AddEventListener(
        name,
        EventFunc<ZEvent>::FromCallable({0, events.size() + 10}, [this, name](ZEvent&) { events.push_back(name); }));
  }
  std::vector<std::string> events;
};

TEST_F(Locator, TheFirstAccessorBuildsEveryManagerOnceInOrder) {
  EXPECT_TRUE(KRN::isNull());
  EXPECT_TRUE(KRN::isNull());  // asking does not build
  // This first accessor call is what triggers the build, so the isNull checks have to stand above
  // it.
  GlobalGOMgr* global = KRN::GlobalGOMgr();
  EXPECT_FALSE(KRN::isNull());
  EXPECT_EQ(KRN::GlobalGOMgr(), global);
  EXPECT_EQ(KRN::CfgDataMgr(), &CSDatacfgManager::Instance());  // the shared cache, not a copy
  auto* krn = wf::SceneObject::Find("_GlobalObject")->GetComponent<KRN>();
  ASSERT_NE(krn, nullptr);
  EXPECT_FALSE(krn->enabled());
  // Compares the full sequence, so adding, removing or moving a manager in the build means
  // changing this list as well.
  EXPECT_EQ(krn->buildOrder,
            (std::vector<std::string>{"CSDatacfgManager", "CSGameDataMgr", "GlobalGOMgr",   "SceneMgr",
                                      "TimeMgr",          "TimeUpdateMgr", "EffectMgr",     "SoundMgr",
                                      "TeamSkillMgr",     "UIEffectMgr",   "FloatTextMgr",  "StoryMgr",
                                      "ZiShiYingMgr",     "GameQutilyCtr", "PluginsSdkMgr", "CameraShotMgr",
                                      "ProductsCfgMgr",   "PelkoPayMgr",   "GooglePayMgr",  "CaptureScreenshotMgr"}));
  EXPECT_EQ(KRN::TimeMgr(), &TimeMgr::Instance());  // the one the fight reads
  EXPECT_EQ(KRN::PluginsSdkMgr(), &PluginsSdkMgr::Instance());
}

TEST_F(Locator, LogoutAtTheLoginCheckpointOnlyRunsTheCallback) {
  LoadCheckpoints();
  Listen("SCENE_START_LOAD");
  int called = 0;
  KRN::Logout([&] { ++called; });  // no checkpoint yet counts as the login one
  EXPECT_EQ(called, 1);
  // Gives a wrongly scheduled return step time to run before the event list is checked.
  Frames(3);
  EXPECT_TRUE(events.empty());
}

TEST_F(Locator, LogoutElsewhereReturnsToCheckpoint99Once) {
  LoadCheckpoints();
  KRN::SceneMgr()->LoadScene(5);
  Frames(40);
  // An ASSERT, since the rest of the test means nothing unless the game has really left the login
  // scene.
  ASSERT_EQ(KRN::SceneMgr()->curSceneName, "town");
  // Locks 3D clicks so that IsClick3D further down can prove that logging out releases the lock.
  KRN::GlobalGOMgr()->Lock3DTouchEvent("LS_STORY");
  Listen("SCENE_START_LOAD");
  // Taken after Listen, so the count includes the test's own listener and any surplus at the end
  // was left by Logout.
  std::size_t listeners = ZEventCenter::E().ListenerCount("SCENE_START_LOAD");
  int called = 0;
  KRN::Logout([&] { ++called; });
  KRN::Logout([&] { ++called; });  // the second stops the first one's return step
  EXPECT_EQ(called, 0);
  // The return step is deferred: directly after the calls neither a load nor a callback has
  // happened.
  EXPECT_TRUE(events.empty());
  Frames(2);
  EXPECT_EQ(Count("SCENE_START_LOAD"), 1);
  EXPECT_TRUE(KRN::GlobalGOMgr()->IsClick3D());
  EXPECT_EQ(KRN::SceneMgr()->checkPoint->id, 99);
  EXPECT_TRUE(KRN::SceneMgr()->isloading);
  Frames(40);
  EXPECT_EQ(KRN::SceneMgr()->curSceneName, "login");
  // The one-shot listener is gone: another load start does not reach it.
  EXPECT_EQ(ZEventCenter::E().ListenerCount("SCENE_START_LOAD"), listeners);
}

// Both camera values scale with 16:9 divided by the screen's aspect ratio. At 1024x768 the factor
// is 1.7778 / 1.3333 = 1.3333, so 26.66 becomes 35.5467 and 2.35 becomes 3.1333; the wider
// 2340x1080 shrinks both.
TEST_F(Locator, ScreenAdaptationFitsTheSceneAndPlayerCameras) {
  LoadCheckpoints();
  auto* scene = wf::SceneObject::Create("SceneCamera");
  auto* sceneCamera = scene->AddComponent<wf::Camera>();
  auto* player = wf::SceneObject::Create("PlayerCamera");
  auto* playerCamera = player->AddComponent<wf::Camera>();
  KRN::ZiShiYingMgr()->Init();
  struct Case {
    int w, h;
    float fov, size;
  } cases[] = {{1920, 1080, 26.66f, 2.35f}, {1024, 768, 35.5467f, 3.1333f}, {2340, 1080, 21.8749f, 1.9282f}};
  for (auto c : cases) {
    wf::Screen::SetSize(c.w, c.h);
    KRN::GlobalGOMgr()->SceneLoadCompleteInit(-1);  // finds the cameras and raises the size change
    EXPECT_NEAR(sceneCamera->fieldOfView, c.fov, 1e-3) << c.w;
    EXPECT_NEAR(playerCamera->orthographicSize, c.size, 1e-3) << c.w;
  }
}

}  // namespace
}  // namespace game
