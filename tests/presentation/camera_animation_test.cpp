#include "presentation/camera_animation_mgr.h"

#include "core/event_bus.h"
#include "fight/fight_assets.h"
#include "platform/assets/asset_bundle.h"
#include "platform/render/camera.h"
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

TEST_F(PatrolCamera, TheTemplatesClipReportsItsEnd) {
  HearEnd();
  auto* patrol = (new wf::SceneObject("Camera"))->AddComponent<CameraAnimation>();
  patrol->PlayAnimationEnd();
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace game::testing
