#include "presentation/camera_animation_mgr.h"

#include "bindings/bindings.h"
#include "core/event_bus.h"
#include "fight/fight_assets.h"
#include "platform/assets/asset_bundle.h"
#include "platform/assets/stored_types.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_template.h"
#include "support/fresh_game.h"

namespace game::testing {
namespace {

class PatrolCamera : public wf::testing::FreshGame {
 protected:
  wf::Camera* MakeCamera(const char* name, bool on) {
    auto* camera = (new wf::SceneObject(name))->AddComponent<wf::Camera>();
    camera->set_enabled(on);
    return camera;
  }
  int ends = 0;
  void HearEnd() {
    ZEventCenter::AddEventListener(
        CameraAnimationMgr::CAMERA_PATROL_PLAY_END,
        EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 3}, [this](ZEvent&) { ++ends; }));
  }
};

TEST_F(PatrolCamera, ItTakesTheRecordedCamerasAndGivesThemBackAsFound) {
  wf::Camera* on = MakeCamera("main", true);
  wf::Camera* off = MakeCamera("effect", false);
  auto* holder = new wf::SceneObject("holder");
  auto* mgr = holder->AddComponent<CameraAnimationMgr>();
  auto* patrol = new wf::SceneObject("patrol");  // stands in for the made template
  patrol->transform().SetParent(&holder->transform());
  mgr->OnAwake(holder, "win");
  EXPECT_EQ(holder->name(), "CameraAniamtionMgr");
  mgr->objAnimator = wf::Ref<wf::SceneObject>(patrol);
  wf::Camera* later = MakeCamera("later", true);
  mgr->Stop();  // before any play: as recorded
  EXPECT_TRUE(on->enabled());
  EXPECT_FALSE(off->enabled());
  EXPECT_FALSE(patrol->activeSelf());
  mgr->Play();
  EXPECT_TRUE(mgr->IsPlaying());
  EXPECT_FALSE(on->enabled());
  EXPECT_TRUE(later->enabled());
  EXPECT_TRUE(patrol->activeSelf());
  mgr->Stop();
  EXPECT_FALSE(mgr->IsPlaying());
  EXPECT_TRUE(on->enabled());
  EXPECT_FALSE(off->enabled());
  EXPECT_FALSE(patrol->activeSelf());
}

TEST_F(PatrolCamera, WithoutItsTemplatePlayReportsTheEndAtOnce) {
  HearEnd();
  auto* holder = new wf::SceneObject("holder");
  auto* mgr = holder->AddComponent<CameraAnimationMgr>();
  mgr->OnAwake(holder, "missing");
  mgr->Play();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(mgr->IsPlaying());
}

// A patrol template of the sample's kind: a camera whose clip, written in the template, flies a path and calls the
// end at its last moment. Played as the fight driver plays it, the camera takes the screen, flies, reports its
// end once, and the scene's cameras come back when the driver stops it.
TEST_F(PatrolCamera, ATemplatesCameraFliesItsPathAndReportsItsEndOnce) {
  wf::RegisterStoredTypes();
  bindings::RegisterCameraShots();
  wf::TemplateAsset patrol;
  patrol.source = wf::SceneTemplate::Parse(R"({"name": "win", "components": [{"type": "Camera"}, {"type": "Animation"},
      {"type": "KeyedClip", "fields": {"times": [0.0, 2.0], "positions": [[0, 10, -10], [10, 5, 0]],
       "rotations": [[30, 0, 0], [20, -90, 0]], "eventTimes": [2.0], "eventFunctions": ["PlayAnimationEnd"]}},
      {"type": "CameraAnimation"}]})",
                                           "win");
  FightAssets::Install({[&](const std::string&, FightAssets::OnLoaded done) { done(nullptr); },
                        [&](const std::string& path) -> wf::Object* {
                          return path == "Misc/patrolCamera/win.prefab" ? &patrol : nullptr;
                        }});
  HearEnd();
  wf::Camera* scene = MakeCamera("main", true);
  auto* holder = new wf::SceneObject("holder");
  holder->transform().set_position({100, 0, 0});
  auto* mgr = holder->AddComponent<CameraAnimationMgr>();
  mgr->OnAwake(holder, "win");
  wf::SceneObject* made = mgr->objAnimator.Alive();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Camera");
  Frames(30);
  EXPECT_FALSE(made->activeSelf());
  EXPECT_EQ(ends, 0);

  mgr->Play();
  EXPECT_FALSE(scene->enabled());
  Frames(30);  // half way: the path is keyed below the holder
  const wf::Vector3 at = made->transform().position();
  EXPECT_NEAR(at.x, 105, 0.2f);
  EXPECT_NEAR(at.y, 7.5f, 0.1f);
  EXPECT_EQ(ends, 0);
  Frames(60);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(mgr->IsPlaying());  // until the driver hears the end and stops it
  mgr->Stop();
  EXPECT_TRUE(scene->enabled());
  EXPECT_FALSE(made->activeSelf());
}

TEST_F(PatrolCamera, TheTemplatesClipReportsItsEnd) {
  HearEnd();
  auto* patrol = (new wf::SceneObject("Camera"))->AddComponent<CameraAnimation>();
  patrol->PlayAnimationEnd();
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace game::testing
