// The camera helper: the skill close-up worked frame by frame, its cutting short and restarting, the team-skill
// camera and its settling, the motion-blur dash, the glide and lock errors, and what a scene change leaves behind.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/units/hero.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/time_mgr.h"
#include "platform/base/error.h"
#include "platform/render/camera_motion_blur.h"
#include "presentation/camera_move.h"
#include "presentation/camera_rig_fixture.h"
#include "presentation/target_motion_blur.h"

namespace game {
namespace {

using testing::ExpectNear;

// Works the camera helper on a rig and checks, after counted frames, who holds the camera and how
// it looks. Ready builds the scene, a test starts a close-up, team skill, dash, glide or lock, and
// the frames that follow carry it to its end. The follow's enabled flag tells whether the normal
// orbit or an effect moves the camera. A frame is 1/30 s of real time, but effects change the
// shared clock's time scale, so at 0.5 it is worth 1/60 s of game time. The constant is the
// orbit's usual offset: 10 x sin 30 up and 10 x cos 30 back.
constexpr wf::Vector3 kBehind{0, 5, -8.660254f};  // pitch 30, distance 10 behind the origin

// Holds what the tests act on: a captain to follow and a caster to zoom in on. The unit tests
// further down derive from it and add the fight driver.
class CameraHelperTest : public testing::CameraRigTest {
 protected:
  Hero* captain = nullptr;
  wf::Transform* caster = nullptr;

  // Has to run before the helper is used. The captain is registered and made the follow target
  // before the first frame, so that the follow has something to orbit when it starts. It may run
  // again after a scene reset, as the last test of this class does.
  void Ready(std::uint32_t checkpoint = 1) {
    Rig(checkpoint);
    captain = Unit<Hero>("captain", UnitCamp::FRIEND, {0, 0, 0});
    HeroMgr::instance().captain = wf::Ref<Hero>(captain);
    caster = Point("caster", {0, 0, 5});
    follow->ChangeTarget(&captain->transform());
    Frames(1);  // the helper starts: the camera's normal field of view is 60
  }
  static float TimeScale() { return wf::Clock::Instance().timeScale(); }
  static int LayerOf(wf::Transform* t) { return t->gameObject().layer(); }
};

// The three numbers given to Scaler are the zoom-in, hold and zoom-out times. Slow motion covers
// the first two, 1 + 0.5 = 1.5 s of game time or 90 frames, after which a frame counts in full
// again.
TEST_F(CameraHelperTest, ACloseUpNarrowsHoldsAndWidensInSlowMotionThenTheCameraComesBack) {
  Ready();
  helper->Scaler(caster, 1, 0.5f, 1, {0, 0, 0});
  EXPECT_TRUE(helper->inScaler());
  EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
  // The follow has to be off while the close-up moves the camera, or both would write its
  // position.
  EXPECT_FALSE(follow->enabled());
  EXPECT_TRUE(effectCamera->enabled());
  EXPECT_EQ(LayerOf(caster), wf::Layers::NameToLayer("CameraEffect"));
  ExpectNear(helper->initOffset, kBehind);
  EXPECT_EQ(HeroMgr::instance().CameraSmoothFollow(), follow);

  Frames(1);  // 1/60 s of game time at twice the mean rate of 30 degrees a second, less its first fall
  // At 30 degrees a second 1/60 s gives 0.5 degrees; the factor 2 - 0.0333 makes it 0.983, so the
  // angle is now about 59.017.
  EXPECT_NEAR(camera->fieldOfView, 60 - 0.5f * (2 - (1.0f / 60) / 0.5f), 1e-3);
  EXPECT_FLOAT_EQ(effectCamera->fieldOfView, camera->fieldOfView);
  Frames(41);  // 0.7 s
  EXPECT_GT(camera->fieldOfView, 30.5f);
  // 48 frames at 1/60 s make 0.8 s.
  Frames(6);  // 0.8 s: narrowest
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
  // 88 frames in all, two short of the 90 that end the hold; the next four step past it.
  Frames(40);  // 1.47 s: still holding in slow motion
  EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
  Frames(4);  // past 1.5 s: the hold is over
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  // The close-up still counts as running while the view widens, though the slow motion and the
  // effect camera have ended.
  EXPECT_TRUE(helper->inScaler());
  EXPECT_FALSE(effectCamera->enabled());
  EXPECT_EQ(LayerOf(caster), wf::Layers::NameToLayer("Player"));

  Frames(38);  // about 1.3 s of widening
  EXPECT_TRUE(helper->inScaler());
  EXPECT_LT(camera->fieldOfView, 60);
  Frames(8);  // 1.5 s: back to normal; the camera is still on its way
  EXPECT_FALSE(helper->inScaler());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
  // Zoom and movement end separately: the angle is normal again while the move component still
  // carries the camera home, so the follow must wait.
  EXPECT_NE(helper->GetComponent<CameraMove>(), nullptr);
  EXPECT_FALSE(follow->enabled());
  // 62 frames since the hold make 2.07 s, just over twice the 1 s zoom-out. The move component
  // then removes itself and the follow takes over.
  Frames(16);  // the way back takes twice the zoom-out time and ends behind the heroes
  EXPECT_EQ(helper->GetComponent<CameraMove>(), nullptr);
  EXPECT_TRUE(follow->enabled());
  ExpectNear(follow->transform().localPosition(), kBehind, 0.05f);
}

TEST_F(CameraHelperTest, CuttingTheHoldShortEndsTheSlowMotionAndBlackOutAtOnce) {
  Ready();
  helper->ScalerClear();  // nothing runs: nothing happens
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  helper->Scaler(caster, 1, 0.5f, 1, {0, 0, 0});
  // 70 frames at half speed are 1.17 s: the view is at its narrowest, and the hold lasts until 1.5
  // s.
  Frames(70);
  helper->ScalerClear();
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  EXPECT_FALSE(helper->bZoomIn);
  // Widening starts from the angle reached, 30, so the picture does not jump when the hold is cut.
  EXPECT_FLOAT_EQ(helper->curFieldView, 30);
  EXPECT_FALSE(effectCamera->enabled());
  EXPECT_EQ(LayerOf(caster), wf::Layers::NameToLayer("Player"));
  Frames(1);
  EXPECT_GT(camera->fieldOfView, 30);
  // A second call during the widening must not end it early or restart it.
  helper->ScalerClear();  // widening already: nothing more
  EXPECT_TRUE(helper->inScaler());
}

TEST_F(CameraHelperTest, ASecondCloseUpPutsTheFirstCasterBackAndKeepsTheFirstOffsetAndOneSlowMotion) {
  Ready();
  helper->Scaler(caster, 1, 0.5f, 1, {0, 0, 0});
  Frames(5);
  // Were the offset taken again at distance 20, it would be twice as long, (0, 10, -17.32), and
  // the check on initOffset would fail.
  follow->distance = 20;  // the orbit changes; the close-up offset was taken once
  wf::Transform* second = Point("second", {3, 0, 3});
  helper->Scaler(second, 1, 0.5f, 1, {0, 1, 0});
  EXPECT_EQ(LayerOf(caster), wf::Layers::NameToLayer("Player"));
  EXPECT_EQ(LayerOf(second), wf::Layers::NameToLayer("CameraEffect"));
  // Slow motion does not stack: the scale stays at 0.5 and does not fall to 0.25.
  EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);  // the zoom starts over
  ExpectNear(helper->initOffset, kBehind);
  // The caster's place, the extra (0, 1, 0) and the first offset add up to (3, 6, -5.66).
  ExpectNear(helper->GetComponent<CameraMove>()->cameraTarget, wf::Vector3{3, 1, 3} + kBehind);
}

// A rate worked out by dividing by a phase time of 0 would be infinite or NaN, and NaN in a
// position spreads to whatever is computed from it. The phases must simply pass, with the follow
// back on within three frames.
TEST_F(CameraHelperTest, ZeroPhaseTimesFinishAtOnceWithoutNaN) {
  Ready();
  helper->Scaler(caster, 0, 0, 0, {0, 0, 0});
  Frames(3);
  EXPECT_FALSE(helper->inScaler());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  const wf::Vector3 at = follow->transform().localPosition();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  EXPECT_TRUE(follow->enabled());
}

TEST_F(CameraHelperTest, TheTeamSkillCameraDarkensCirclesAndSettlesBackWhenThePitchIsNear) {
  Ready();
  testing::BusEar ear;
  ear.Listen("REMOVE_LOOP_EFF");
  helper->PlayTeamSkillCamera();
  // Just these two layers are drawn, on solid black, so the scene around the heroes goes dark.
  EXPECT_EQ(camera->cullingMask, wf::Layers::GetMask({"Player", "SkillEffect"}));
  EXPECT_EQ(camera->clearFlags, wf::CameraClear::SolidColor);
  EXPECT_EQ(camera->backgroundColor, (wf::Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(follow->ry, 50);
  EXPECT_FLOAT_EQ(follow->rx, 15);
  EXPECT_FLOAT_EQ(follow->distance, 7);
  EXPECT_FALSE(follow->isDamping);
  ASSERT_NE(follow->target(), nullptr);
  EXPECT_EQ(follow->target()->gameObject().name(), "viewPos");
  // The camera looks at a point 0.7 above the captain's origin and not at the captain's own
  // transform.
  ExpectNear(follow->target()->position(), {0, 0.7f, 0});
  // While the skill holds the target, a change from elsewhere must have no effect.
  follow->ChangeTarget(&captain->transform());  // locked
  EXPECT_EQ(follow->target()->gameObject().name(), "viewPos");
  Frames(30);

  helper->StopTeamSkillCamera();
  // The tolerance is 0.1 x (30 - 15) = 1.5 degrees; once the smoothed pitch is that near, the
  // settling is finished.
  EXPECT_FLOAT_EQ(follow->rxError, 1.5f);  // a tenth of the way from 15 back to 30
  EXPECT_FLOAT_EQ(follow->rx, 30);
  EXPECT_EQ(follow->target(), &captain->transform());
  // The gap shrinks as 15 x 0.9^n: after 5 frames it is still about 8.9, and it falls below 1.5
  // after 22, so the 60 further frames are ample.
  Frames(5);  // the smoothed orbit turns a tenth of the way a frame: not there yet
  EXPECT_TRUE(helper->isTeamSkillCamera);
  EXPECT_TRUE(ear.removed.empty());
  Frames(60);
  EXPECT_FALSE(helper->isTeamSkillCamera);
  ASSERT_EQ(ear.removed.size(), 1u);
  EXPECT_EQ(ear.removed[0], (std::pair<std::int32_t, std::int32_t>{601, captain->TransformId()}));
  EXPECT_EQ(camera->cullingMask, ~wf::Layers::GetMask({"heroRt"}));
  EXPECT_EQ(camera->clearFlags, wf::CameraClear::Depth);
  EXPECT_FALSE(follow->isNeedRXEvent || follow->isLockTarget);
  // The pitch listener must be gone once it has fired, or a later pitch event would run the
  // settling again.
  EXPECT_EQ(ZEventCenter::E().ListenerCount(CameraSmoothFollow::RX_FIXED), 0u);
  EXPECT_FALSE(follow->isDamping);  // smoothed for the rest of the scene
}

// With no difference in pitch a tenth of it would be 0, a tolerance that leaves no room for
// rounding; the expected 0.1 is the lower bound that lets the settling finish. This one also goes
// through the break call instead of the stop call.
TEST_F(CameraHelperTest, ATeamSkillStartedAtItsOwnPitchStillSettles) {
  Ready();
  follow->rx = 15;
  Frames(1);
  helper->PlayTeamSkillCamera();
  Frames(10);
  helper->BreakTeamSkillCamera();
  EXPECT_FLOAT_EQ(follow->rxError, 0.1f);
  Frames(30);
  EXPECT_FALSE(helper->isTeamSkillCamera);
}

// No frame is stepped between stop and the checks: settling that waited for the follow to turn
// would never come while it is off. The picture is restored, but pitch 15 and distance 7 stay.
TEST_F(CameraHelperTest, WithTheFollowOffTheTeamSkillCameraSettlesAtOnceAndKeepsItsOrbit) {
  Ready(5);
  helper->PlayTeamSkillCamera();
  helper->StopTeamSkillCamera();
  EXPECT_FALSE(helper->isTeamSkillCamera);
  EXPECT_EQ(camera->clearFlags, wf::CameraClear::Depth);
  EXPECT_FLOAT_EQ(follow->rx, 15);
  EXPECT_FLOAT_EQ(follow->distance, 7);
}

TEST_F(CameraHelperTest, TheDashRunsInSlowMotionOverRealTimeAndGivesTheCameraBack) {
  Ready();
  auto* blur = camera->gameObject().AddComponent<wf::CameraMotionBlur>();
  // Starts switched off, so the dash itself must switch the blur on and then off again.
  blur->set_enabled(false);
  wf::Transform* boss = Point("boss", {0, 0, 20});
  helper->PlayTeamSkillCamera();
  helper->MotionBlur(boss, 3);  // ignored during the team skill
  EXPECT_FALSE(helper->motionBluring);
  helper->StopTeamSkillCamera();
  // The settling has to finish first, because a dash is refused while the team-skill flag is set.
  Frames(90);
  ASSERT_FALSE(helper->isTeamSkillCamera);

  helper->MotionBlur(boss);
  EXPECT_TRUE(helper->motionBluring);
  EXPECT_FALSE(follow->enabled());
  EXPECT_FLOAT_EQ(TimeScale(), 0.2f);
  EXPECT_TRUE(blur->enabled());
  // At a time scale of 0.2 these 30 frames are just 0.2 s of game time. The dash ends within 38
  // frames, about 1.27 s of real time, so it cannot be counting game time.
  Frames(30);  // one second of real time
  EXPECT_TRUE(helper->motionBluring);
  EXPECT_FLOAT_EQ(blur->maxVelocity, 10);
  Frames(8);
  EXPECT_FALSE(helper->motionBluring);
  EXPECT_TRUE(follow->enabled());
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  EXPECT_FALSE(blur->enabled());
  EXPECT_EQ(helper->GetComponent<TargetMotionBlur>(), nullptr);
}

// The dash component is used directly, with no callback given and no blur on the camera. It must
// still time out, restore the clock and remove itself.
TEST_F(CameraHelperTest, ADashWithoutCallbackOrBlurOrRoomStillEnds) {
  Ready();
  follow->set_enabled(false);
  camera->transform().set_position({0, 0, 0});
  // The quaternion has w first, so this is no rotation: the camera looks along +z, straight at the
  // boss.
  camera->transform().set_rotation(wf::Quaternion{1, 0, 0, 0});
  auto* dash = camera->gameObject().AddComponent<TargetMotionBlur>();
  // The 8 is the minimum distance and the boss is exactly 8 away, so the camera has no way to go
  // and must stay put.
  dash->Init(Point("boss", {0, 0, 8}), camera, 8, 20, 10);  // already at the minimum distance
  EXPECT_FLOAT_EQ(TimeScale(), 0.2f);
  Frames(40);
  EXPECT_EQ(camera->gameObject().GetComponent<TargetMotionBlur>(), nullptr);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  ExpectNear(camera->transform().position(), {0, 0, 0});
}

// With way = distance squared - 64, the table expects 10 + 10 x (1 - way at start / way now), the
// bracket kept within 0 and 1. At z -20 the way is 1600 - 64 = 1536, which gives 17.81. At z 10 it
// is 36, the bracket is negative and the result 10; at z 15 it is -39, the bracket passes 1 and
// the result is 20. At z 12 the divisor is 0, and 10 is expected even when the start was 0 too.
TEST_F(CameraHelperTest, TheBlurVelocityFollowsTheShareOfTheWayStillToGo) {
  Ready();
  follow->set_enabled(false);
  camera->transform().set_rotation(wf::Quaternion{1, 0, 0, 0});
  auto* blur = camera->gameObject().AddComponent<wf::CameraMotionBlur>();
  wf::Transform* boss = Point("boss", {0, 0, 20});
  struct Case {
    float startZ, nowZ, velocity;
  };
  // From z 0 the way is 20^2 - 8^2 = 336; at z 12 the camera stands at the minimum distance of 8.
  for (Case c : {Case{0, 0, 10}, Case{0, -20, 10 + 10 * (1 - 336.0f / 1536)}, Case{0, 10, 10}, Case{0, 12, 10},
                 Case{0, 15, 20}, Case{12, 12, 10}, Case{12, 15, 20}}) {
    // The start position must be set before Init, which measures the whole way from it; the camera
    // is moved to the tested position afterwards.
    camera->transform().set_position({0, 0, c.startZ});
    auto* dash = camera->gameObject().AddComponent<TargetMotionBlur>();
    dash->Init(boss, camera, 8, 20, 10);
    camera->transform().set_position({0, 0, c.nowZ});
    // Called by hand, so no frame passes in which the dash could move the camera itself.
    dash->Update();
    EXPECT_FLOAT_EQ(blur->maxVelocity, c.velocity) << c.startZ << " -> " << c.nowZ;
    // Removed at once, so the next case does not find the previous dash still on the camera.
    wf::DestroyImmediate(dash);
  }
}

// Even without a target the dash starts and takes the camera, so its end has to give the follow
// and the clock back.
TEST_F(CameraHelperTest, ADashWithNoTargetEndsOnTheNextFrame) {
  Ready();
  helper->MotionBlur(nullptr);
  EXPECT_TRUE(helper->motionBluring);
  Frames(2);
  EXPECT_FALSE(helper->motionBluring);
  EXPECT_TRUE(follow->enabled());
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

// No fight driver exists here, so unit 404 cannot be found. A glide with time 0 gives up quietly,
// one with -1 throws, and both leave the follow on; no completion event may come from either.
TEST_F(CameraHelperTest, GlidesAndLocksToMissingUnitsFailAsTheirCallersExpect) {
  Ready();
  testing::BusEar ear;
  ear.Listen(CameraHelper::MOVE_COMPLETE);
  follow->set_enabled(false);
  helper->MoveCamera(false, 404, false, 0, 7);
  EXPECT_TRUE(follow->enabled());
  EXPECT_FALSE(follow->isPlayMove);
  follow->set_enabled(false);
  EXPECT_THROW(helper->MoveCamera(true, 404, true, -1, 7), wf::Error);
  EXPECT_TRUE(follow->enabled());
  EXPECT_THROW(helper->ChangeCameraTarget(true, 404, true, 1, "headpoint"), wf::Error);
  EXPECT_THROW(helper->LockView(true, 404, 40, 5, 10, 20, "1.5"), wf::Error);
  // The follow was on before the last two calls, so one of them had switched it off by the time it
  // threw, and the throw leaves it off.
  EXPECT_FALSE(follow->enabled());
  Frames(3);
  EXPECT_EQ(ear.Count(CameraHelper::MOVE_COMPLETE), 0u);
}

// Slow motion, timers and listeners live in singletons that outlast the scene, so objects
// destroyed halfway through an effect have to release them. The three turns are a close-up, a
// settling team skill and a dash.
TEST_F(CameraHelperTest, LeavingTheSceneMidCloseUpTeamSkillOrDashLeavesNothingHeld) {
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    Ready();
    if (kind == 0) helper->Scaler(caster, 1, 0.5f, 1, {0, 0, 0});
    if (kind == 1) {
      helper->PlayTeamSkillCamera();
      // Stopping begins the settling, the phase in which the pitch listener is registered; a reset
      // then must remove it.
      helper->StopTeamSkillCamera();
    }
    if (kind == 2) helper->MotionBlur(caster);
    Frames(3);
    wf::SceneWorld::Instance().ResetActiveScene("next");
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_TRUE(TimeMgr::Instance().timeEvents.empty());
    EXPECT_EQ(ZEventCenter::E().ListenerCount(CameraSmoothFollow::RX_FIXED), 0u);
    EXPECT_EQ(CameraHelper::instance(), nullptr);
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

using testing::ExpectNear;

// Glides, target changes and locked views need the fight driver's unit look-up.
class CameraHelperUnits : public CameraHelperTest {
 protected:
  // The driver finds units through the hero list, so the captain has to be in it before a glide,
  // target change or lock can find it by id.
  Hero* Fight() {
    Ready();
    wf::SceneObject::Create("GameMgr")->AddComponent<GameMgr>();
    HeroMgr::instance().herolist.push_back(wf::Ref<CombatEntity>(captain));
    return captain;
  }
};

TEST_F(CameraHelperUnits, AGlideRaisesItsEventWithTheAiIdAndLeavesTheFollowOnOnlyWhenAsked) {
  Hero* hero = Fight();
  testing::BusEar ear;
  ear.Listen(CameraHelper::MOVE_COMPLETE);
  hero->transform().set_position({0, 0, 30});
  // The false here keeps the follow off after arrival, and 42 is the id that comes back as the
  // event's value.
  helper->MoveCamera(true, hero->id, false, -1, 42);  // -1: put there at once, done on the next step
  ExpectNear(follow->transform().localPosition(), wf::Vector3{0, 0, 30} + kBehind);
  // The camera is already in place, but the event waits for the next step and is not raised inside
  // the call.
  EXPECT_EQ(ear.Count(CameraHelper::MOVE_COMPLETE), 0u);
  Frames(1);
  ASSERT_EQ(ear.Count(CameraHelper::MOVE_COMPLETE), 1u);
  EXPECT_EQ(ear.heard[CameraHelper::MOVE_COMPLETE][0], wf::Value(42));
  EXPECT_FALSE(follow->enabled());

  helper->MoveCamera(true, hero->id, true, 0, 43);
  EXPECT_TRUE(follow->enabled());
  Frames(2);
  // The count runs on from the first glide: one event each.
  EXPECT_EQ(ear.Count(CameraHelper::MOVE_COMPLETE), 2u);
  EXPECT_TRUE(follow->enabled());
}

TEST_F(CameraHelperUnits, ATargetChangeFollowsANamedChildForItsTimeThenReturns) {
  Hero* hero = Fight();
  auto* head = wf::SceneObject::Create("headpoint");
  head->transform().SetParent(&hero->transform(), false);
  head->transform().set_localPosition({0, 2, 0});
  wf::Transform* before = follow->target();
  testing::BusEar ear;
  ear.Listen(CameraHelper::CHANGE_TARGET_COMPLETE);
  // 0.5 s is 15 frames: at 10 nothing has been raised, and at 18 the event has come and the old
  // target is back.
  helper->ChangeCameraTarget(true, hero->id, false, 0.5f, "headpoint");
  EXPECT_EQ(follow->target(), &head->transform());
  Frames(10);
  EXPECT_EQ(ear.Count(CameraHelper::CHANGE_TARGET_COMPLETE), 0u);
  Frames(8);
  EXPECT_EQ(ear.Count(CameraHelper::CHANGE_TARGET_COMPLETE), 1u);
  EXPECT_EQ(follow->target(), before);
  EXPECT_FALSE(follow->enabled());
  // A name that matches no child is an error and does not fall back to the unit itself.
  EXPECT_THROW(helper->ChangeCameraTarget(true, hero->id, true, 1, "nothing"), wf::Error);
}

TEST_F(CameraHelperUnits, ALockedViewLooksAtAChildOrANewPointAtANumberedHeightAndUnlocksBack) {
  Hero* hero = Fight();
  hero->transform().set_position({4, 0, 4});
  const wf::Vector3 before = follow->transform().localPosition();
  // The numbers are field of view 40, distance 10, pitch 30 and yaw 0. No child is called "1.5",
  // so the text is read as a height and a new child point is made there, under that name.
  helper->LockView(true, hero->id, 40, 10, 30, 0, "1.5");
  EXPECT_FALSE(follow->enabled());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
  // Pitch 30, yaw 0, distance 10 from the new point 1.5 above the unit.
  ExpectNear(follow->transform().localPosition(), wf::Vector3{4, 1.5f, 4} + kBehind);
  wf::Transform* point = hero->transform().Find("1.5");
  ASSERT_NE(point, nullptr);
  ExpectNear(point->localPosition(), {0, 1.5f, 0});
  // Neither a child's name nor a number, so it throws. The view saved by the first lock must
  // survive this, since the unlock below still returns to it.
  EXPECT_THROW(helper->LockView(true, hero->id, 40, 10, 30, 0, "no such"), wf::Error);

  helper->UnLockView();
  ExpectNear(follow->transform().localPosition(), before);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
  EXPECT_TRUE(follow->enabled());
}

}  // namespace
}  // namespace game
