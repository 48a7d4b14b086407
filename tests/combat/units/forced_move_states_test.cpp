/*
 * Checks the four forced movements (sprint, push, knock-up and flash) by the positions they reach,
 * the number of frames they take and the flags they raise and drop. Each state gets its settings
 * as a plain list of values through AddState. The units' own updates are switched off, so a state
 * advances just when the test runs a frame and then calls UpdateUnitState. Delayed openings still
 * run with the frames, which is why a state removed early needs its own test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/units/unit_state_fend.h"
#include "combat/units/unit_state_flash.h"
#include "combat/units/unit_state_knocking_up.h"
#include "combat/units/unit_state_movement.h"
#include "support/alloc_counter.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class ForcedMoveTest : public testing::ArenaTest {
 protected:
  CombatEntity* Placed(const char* name, wf::Vector3 at) {
    auto* u = Unit(name, UnitCamp::HOSTIL, at);
    u->Init();
    u->set_enabled(false);  // the test steps the states itself, one frame at a time
    return u;
  }
  // Steps a unit's states once per frame; returns the frames until its list is empty (or the limit).
  static int StepUntilDone(CombatEntity* u, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      // The frame comes first, so that the states step with the time of the frame that has just
      // passed.
      Frames(1);
      u->UpdateUnitState();
      if (u->unitstatelist.empty()) return frame;
    }
    return limit + 1;
  }
};

TEST_F(ForcedMoveTest, ASprintStepsAThirdOfTheWayEachIntervalAndEndsOnTheGround) {
  auto* u = Placed("sprinter", {0, 0, 0});
  u->set_canMove(true);
  // The first value is the time of 0.5 s and the third the length of 5, along +z for a unit that
  // has not turned.
  auto s = u->AddState<UnitStateMovement>({wf::Value(0.5f), wf::Value(0.0f), wf::Value(5.0f), wf::Value(0.0f)});
  EXPECT_TRUE(u->forceShift() && u->isMovement);
  EXPECT_FALSE(u->canMove()) << "a sprinting unit does not walk";
  EXPECT_NEAR(s->targetPos.z, 4.8f, 1e-4) << "pulled back by the default avoidance radius";
  // 5 units in 0.5 s are 10 a second, or a third of a unit per frame. The pulled-back length of
  // 4.8 would give 9.6 a second instead.
  EXPECT_NEAR(s->speed, 10.0f / 30, 1e-6);
  EXPECT_NEAR(s->avgtime, 0.5f / 30, 1e-6) << "the planned time runs over the unclipped 5";
  Frames(1);
  u->UpdateUnitState();
  // The first step covers 1.6 of the 4.8, far more than the planned speed of 0.33 a frame would.
  EXPECT_NEAR(u->position().z, 4.8f / 3, 1e-3);
  // The 1 stands for the frame already stepped above.
  const int frames = 1 + StepUntilDone(u, 30);
  EXPECT_NEAR(frames, 15, 1) << "T = 0.5 s at 30 frames a second";
  EXPECT_NEAR(u->position().z, 4.8f, 1e-4);
  EXPECT_NEAR(u->position().y, 0.1f, 1e-3) << "snapped onto the ground";
  EXPECT_FALSE(u->forceShift() || u->isMovement);
}

TEST_F(ForcedMoveTest, ASprintOfNoLengthEndsAtOnce) {
  auto* u = Placed("stuck", {0, 0, 0});
  u->AddState<UnitStateMovement>({wf::Value(0.5f), wf::Value(0.0f), wf::Value(0.0f), wf::Value(0.0f)});
  EXPECT_EQ(StepUntilDone(u, 5), 1);
  EXPECT_FALSE(u->forceShift());
}

TEST_F(ForcedMoveTest, APushEndsAfterAboutHalfItsPlannedTime) {
  struct Case {
    wf::Vector3 end;
    int frames;
  };
  // 0.6 s over 3.2 after the pull-back: the countdown and the elapsed time meet at 0.3 s. A push to where the unit
  // stands has a planned time of 0 and ends at the first step.
  for (auto c : {Case{{3.4f, 0, 0}, 9}, Case{{0, 0, 0}, 1}}) {
    auto* u = Placed("pushed", {0, 0, 0});
    u->AddState<UnitStateFend>(
        {wf::Value(0.6f), wf::Value("attacked"), wf::Value(0.0f), wf::Value(c.end), wf::Value(0.0f)});
    EXPECT_TRUE(u->isFend);
    EXPECT_EQ(u->characterAnim.Alive()->curAniName, "attacked");
    // The long push may miss by a frame because of rounding in the summed times; the push to the
    // spot must end in exactly one.
    EXPECT_NEAR(StepUntilDone(u, 40), c.frames, c.frames > 1 ? 1 : 0) << c.end.x;
    EXPECT_FALSE(u->isFend || u->forceShift());
    if (c.end.x > 0) {
      // The end point of 3.4 less the pull-back of 0.2.
      EXPECT_NEAR(u->position().x, 3.2f, 1e-3);
    }
    wf::Destroy(&u->gameObject());
  }
}

TEST_F(ForcedMoveTest, KnockUpsRiseAndFallAtTheirOwnSpeedsToTheStartHeight) {
  // Both start above the ground, so that coming back to the start height can be told from landing
  // on the ground.
  auto* low = Placed("low", {0, 0.5f, 0});
  auto* high = Placed("high", {3, 0.5f, 0});
  auto a = low->AddState<UnitStateKnockingUp>(
      {wf::Value(0.6f), wf::Value(""), wf::Value(0.0f), wf::Value(1.0f), wf::Value(0.0f)});
  auto b = high->AddState<UnitStateKnockingUp>(
      {wf::Value(1.2f), wf::Value(""), wf::Value(0.0f), wf::Value(4.0f), wf::Value(0.0f)});
  // Up and down make twice the height: 2 units in 0.6 s are about 0.11 a frame. The higher one
  // covers 8 in 1.2 s, about 0.22 a frame.
  EXPECT_NEAR(a->speed, 1.0f * 2 / 0.6f / 30, 1e-6);
  EXPECT_NEAR(b->speed, 4.0f * 2 / 1.2f / 30, 1e-6);
  float lowTop = 0, highTop = 0;
  // Both units step within the same frames, so a speed or height shared between the two states
  // would show as a wrong top or a wrong duration. The higher one needs 36 frames, which the 40
  // cover.
  for (int frame = 0; frame < 40; ++frame) {
    Frames(1);
    low->UpdateUnitState();
    high->UpdateUnitState();
    lowTop = std::max(lowTop, low->position().y);
    highTop = std::max(highTop, high->position().y);
    // Frames count from 0 here, so this is the twentieth step, two past the planned 18.
    if (frame == 19) {
      EXPECT_TRUE(low->unitstatelist.empty() && !low->isKnockingUp) << "0.6 s is 18 frames";
    }
  }
  EXPECT_NEAR(lowTop, 1.5f, 1e-4);
  EXPECT_NEAR(highTop, 4.5f, 1e-4);
  EXPECT_NEAR(low->position().y, 0.5f, 1e-4) << "back to where it rose from, not onto the ground";
  EXPECT_TRUE(high->unitstatelist.empty());
  EXPECT_NEAR(high->position().y, 0.5f, 1e-4);
}

TEST_F(ForcedMoveTest, AFlashUsesTheRecordedSpotAndTheTargetsLaterFacing) {
  auto* u = Placed("flasher", {0, 0, 0});
  auto* t = Placed("target", {5, 0, 5});
  // The third value is the distance in front of the target and the last the delay, here 0.2 s or 6
  // frames, within the limit of 10.
  u->AddState<UnitStateFlash>(
      {wf::Value(0.5f), wf::Value(wf::Ref<wf::Transform>(&t->transform())), wf::Value(2.0f), wf::Value(0.2f)});
  // Moved and turned while the delay runs. The recorded spot (5, 0, 5) plus 2 along the new facing
  // +x gives (7, 0, 5); the new spot would have given x = 11.
  t->transform().set_position({9, 0, 9});
  t->transform().set_rotation(wf::Euler({0, 90, 0}));  // now faces +x
  EXPECT_FALSE(u->forceShift()) << "nothing happens during the delay";
  StepUntilDone(u, 10);
  EXPECT_NEAR(u->position().x, 7, 1e-3);
  EXPECT_NEAR(u->position().z, 5, 1e-3);
  EXPECT_FALSE(u->forceShift() || u->isMovement);
}

TEST_F(ForcedMoveTest, AFlashWhoseTargetIsDestroyedInTheDelayStillLands) {
  auto* u = Placed("flasher", {0, 0, 0});
  auto* t = Placed("target", {5, 0, 5});
  u->AddState<UnitStateFlash>(
      {wf::Value(0.5f), wf::Value(wf::Ref<wf::Transform>(&t->transform())), wf::Value(1.0f), wf::Value(0.1f)});
  wf::Destroy(&t->gameObject());
  StepUntilDone(u, 10);
  // The target faced +z when the flash was added, so 5 plus the distance of 1 gives 6.
  EXPECT_NEAR(u->position().z, 6, 1e-3) << "in front of the recorded spot, by the recorded facing";
}

TEST_F(ForcedMoveTest, APushAndAFlashStopAtTheEdgeOfTheWalkableGround) {
  // The arena's ground ends at x = 30; both moves aim ten units past it.
  auto* pushed = Placed("pushed", {27, 0, 0});
  pushed->AddState<UnitStateFend>(
      {wf::Value(0.6f), wf::Value(""), wf::Value(0.0f), wf::Value(wf::Vector3{40, 0, 0}), wf::Value(0.0f)});
  StepUntilDone(pushed, 40);
  // Shows that the push moved the unit at all; without this, a push refused outright would pass
  // the next check.
  EXPECT_GT(pushed->position().x, 27.5f);
  EXPECT_LT(pushed->position().x, 31) << "the push ends on the ground";

  auto* flasher = Placed("flasher", {20, 0, 0});
  auto* t = Placed("target", {28, 0, 0});
  t->transform().set_rotation(wf::Euler({0, 90, 0}));  // faces +x
  // Aims at 28 plus 10, which is 38.
  flasher->AddState<UnitStateFlash>(
      {wf::Value(0.5f), wf::Value(wf::Ref<wf::Transform>(&t->transform())), wf::Value(10.0f), wf::Value(0.0f)});
  StepUntilDone(flasher, 10);
  EXPECT_GT(flasher->position().x, 28);
  EXPECT_LT(flasher->position().x, 31) << "the flash lands on the ground";
}

TEST_F(ForcedMoveTest, ARemovedStateNeverRunsItsDelayedOpening) {
  auto* u = Placed("pushed", {0, 0, 0});
  auto s = u->AddState<UnitStateFend>(
      {wf::Value(0.6f), wf::Value(""), wf::Value(0.0f), wf::Value(wf::Vector3{3, 0, 0}), wf::Value(0.3f)});
  u->DelState(s);
  // The delay of 0.3 s is 9 frames, so an opening that was still waiting would have run well
  // within these 20.
  Frames(20);
  EXPECT_FALSE(u->isFend || u->forceShift());
}

TEST_F(ForcedMoveTest, SteppingAllocatesNothing) {
  auto* a = Placed("a", {0, 0, 0});
  auto* b = Placed("b", {4, 0.5f, 0});
  // Three seconds are 90 frames, so even a push that ends at half its planned time is still
  // running after the eleven updates below.
  a->AddState<UnitStateFend>(
      {wf::Value(3.0f), wf::Value(""), wf::Value(0.0f), wf::Value(wf::Vector3{0, 0, 20}), wf::Value(0.0f)});
  b->AddState<UnitStateKnockingUp>({wf::Value(3.0f), wf::Value(""), wf::Value(0.0f), wf::Value(2.0f), wf::Value(0.0f)});
  Frames(1);
  a->UpdateUnitState();  // the kept buffer grows once
  b->UpdateUnitState();
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    // Created after the frame has run, so that the count covers the two updates and not the work
    // of the frame itself.
    wf::testing::CountAllocations count;
    a->UpdateUnitState();
    b->UpdateUnitState();
    EXPECT_EQ(count.count(), 0u) << i;
  }
  // Guards the result above: a finished push would leave nothing to step, and an empty update
  // proves nothing about allocation.
  EXPECT_FALSE(a->unitstatelist.empty());
}

}  // namespace
}  // namespace game
