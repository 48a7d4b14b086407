// The follow camera on the fight's checkpoint rows: the still start, the orbit chase, smoothed mode, glides and
// timed target changes (also when their target is destroyed), the in/out-of-battle orbits and the fly-in.
#include <gtest/gtest.h>

#include "presentation/camera_rig_fixture.h"

namespace game {
namespace {

using testing::ExpectNear;

class FollowCamera : public testing::CameraRigTest {};

// Orbit of pitch 30 and distance 10 behind a point: 10 * (0, sin 30, -cos 30) from it.
constexpr wf::Vector3 kBehind{0, 5, -8.660254f};

TEST_F(FollowCamera, StartsStillThenJumpsBehindItsFirstTargetAndChasesTheOrbitPoint) {
  Rig(1);
  Frames(2);  // no target: nothing moves
  ExpectNear(follow->transform().localPosition(), {48.41695f, 18.58528f, 44.16574f});

  wf::Transform* hero = Point("hero", {0, 0, 0});
  follow->ChangeTarget(hero);
  ExpectNear(follow->transform().localPosition(), kBehind);
  Frames(1);
  ExpectNear(follow->transform().localPosition(), kBehind);
  EXPECT_NEAR(follow->transform().eulerAngles().x, 30, 1e-2);

  // The camera closes posDamping x dt = 3/30 of the gap to the orbit point each frame.
  hero->set_position({3, 0, 0});
  Frames(1);
  ExpectNear(follow->transform().localPosition(), kBehind + wf::Vector3{0.3f, 0, 0});
  Frames(1);
  ExpectNear(follow->transform().localPosition(), kBehind + wf::Vector3{0.57f, 0, 0});
  // A changed target is taken without a jump.
  follow->ChangeTarget(Point("other", {-10, 0, 0}));
  ExpectNear(follow->transform().localPosition(), kBehind + wf::Vector3{0.57f, 0, 0});
}

TEST_F(FollowCamera, AGlideInSmoothedModeArrivesOnTheNextStepAndReturns) {
  Rig(1);
  wf::Transform* hero = Point("hero", {0, 0, 0});
  follow->ChangeTarget(hero);
  follow->InitDamping();
  follow->isDamping = false;
  Counter done;
  follow->PlayMove(Point("boss", {10, 0, 0}), done.Make(1));
  Frames(1);
  // The smoothed target point moves a tenth of the way; the camera sits exactly on its orbit point.
  ExpectNear(follow->lastTargetPos, {1, 0, 0});
  ExpectNear(follow->transform().localPosition(), kBehind + wf::Vector3{1, 0, 0});
  EXPECT_EQ(done.calls, 1);
  EXPECT_FALSE(follow->isPlayMove);
  EXPECT_EQ(follow->target(), hero);
}

TEST_F(FollowCamera, ASecondTimedChangeKeepsTheFirstTargetsAndRestartsTheTime) {
  Rig(1);
  wf::Transform* hero = Point("hero", {0, 0, 0});
  wf::Transform* first = Point("first", {2, 0, 0});
  follow->ChangeTarget(hero);
  Counter one, two;
  follow->ChangeTarget(first, 1.0f, one.Make(1));
  EXPECT_EQ(follow->target(), first);
  follow->ChangeTarget(hero);  // refused while the change runs
  EXPECT_EQ(follow->target(), first);
  Frames(10);
  follow->ChangeTarget(Point("second", {4, 0, 0}), 0.5f, two.Make(2));
  EXPECT_EQ(follow->target(), first);
  Frames(14);
  EXPECT_TRUE(follow->isChangeTarget);
  Frames(2);
  EXPECT_FALSE(follow->isChangeTarget);
  EXPECT_EQ(follow->target(), hero);
  EXPECT_EQ(one.calls, 0);
  EXPECT_EQ(two.calls, 1);
}

TEST_F(FollowCamera, ADestroyedGlideOrTimedTargetEndsTheMoveAndCallsBack) {
  for (bool glide : {true, false}) {
    SCOPED_TRACE(glide ? "glide" : "timed change");
    Rig(1);
    wf::Transform* hero = Point("hero", {0, 0, 0});
    follow->ChangeTarget(hero);
    Counter done;
    wf::Transform* boss = Point("boss", {20, 0, 0});
    if (glide)
      follow->PlayMove(boss, done.Make(1));
    else
      follow->ChangeTarget(boss, 30, done.Make(1));
    Frames(1);
    EXPECT_EQ(done.calls, 0);
    wf::Destroy(&boss->gameObject());
    Frames(2);
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(follow->isPlayMove || follow->isChangeTarget);
    EXPECT_EQ(follow->target(), hero);
    wf::Destroy(&follow->gameObject());
    Frames(1);
  }
}

TEST_F(FollowCamera, SwitchesOrbitsWhenABattleStartsAndWhenARoundButNotTheLastEnds) {
  Rig(2);
  EXPECT_FLOAT_EQ(follow->rx, 20);
  EXPECT_FLOAT_EQ(follow->distance, 12);
  follow->ChangeTarget(Point("hero", {0, 0, 0}));

  ZEventCenter::DispatchEvent(ZEvent("BATTLE_START"));
  EXPECT_FLOAT_EQ(follow->rx, 40);
  EXPECT_FLOAT_EQ(follow->distance, 8);
  EXPECT_TRUE(follow->ifMoveOnStatrBattle);
  ZEventCenter::DispatchEvent(ZEvent("BATTLE_ENDED", wf::Value(2), wf::Value(3)));  // the last round
  ZEventCenter::DispatchEvent(ZEvent("BATTLE_ENDED", wf::Value(0)));                // no total
  EXPECT_FLOAT_EQ(follow->rx, 40);
  Frames(61);  // the switch lasts its two seconds
  EXPECT_FALSE(follow->ifMoveOnStatrBattle);

  ZEventCenter::DispatchEvent(ZEvent("BATTLE_ENDED", wf::Value(0), wf::Value(3)));
  EXPECT_FLOAT_EQ(follow->rx, 20);
  EXPECT_FLOAT_EQ(follow->distance, 12);

  follow->isDamping = false;  // after a team skill the orbit stays
  ZEventCenter::DispatchEvent(ZEvent("BATTLE_START"));
  EXPECT_FLOAT_EQ(follow->rx, 20);
}

TEST_F(FollowCamera, FliesInBeforeFollowingUnlessTheLevelAnimatesTheCamera) {
  Rig(3);
  EXPECT_FALSE(follow->isStart);
  follow->ChangeTarget(Point("hero", {0, 0, 0}));
  ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK"));
  Frames(88);
  EXPECT_FALSE(follow->isStart);
  ExpectNear(follow->transform().position(), {1, 2, 3}, 0.05f);
  Frames(3);
  EXPECT_TRUE(follow->isStart);
  wf::Destroy(&follow->gameObject());

  Rig(4);
  ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK"));
  Frames(120);
  EXPECT_FALSE(follow->isStart);
}

TEST_F(FollowCamera, RaisesThePitchEventEveryFrameWhileThePitchIsWithinTolerance) {
  Rig(1);
  follow->ChangeTarget(Point("hero", {0, 0, 0}));
  testing::BusEar ear;
  ear.Listen(CameraSmoothFollow::RX_FIXED);
  Frames(1);
  EXPECT_EQ(ear.Count(CameraSmoothFollow::RX_FIXED), 0);
  follow->isNeedRXEvent = true;
  follow->rxError = 0.5f;
  Frames(2);
  EXPECT_EQ(ear.Count(CameraSmoothFollow::RX_FIXED), 2);
  follow->rx = 31;  // placement mode turns at once, so the pitch is still within
  Frames(1);
  EXPECT_EQ(ear.Count(CameraSmoothFollow::RX_FIXED), 3);
  follow->rxError = 0;  // the test is strict
  Frames(1);
  EXPECT_EQ(ear.Count(CameraSmoothFollow::RX_FIXED), 3);
}

TEST_F(FollowCamera, ACheckpointWithTheFollowOffLeavesTheComponentOff) {
  Rig(5);
  EXPECT_FALSE(follow->enabled());
  EXPECT_TRUE(follow->isStart);
}

}  // namespace
}  // namespace game
