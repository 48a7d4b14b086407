/*
 * Tests how an agent follows a path, from single velocity steps to a whole walk. Most tests hand
 * the unit a ready path and ask CalculateVelocity for one step, which also moves the waypoint
 * index and sets the reached flag. Others go through the search, whose answer arrives with a
 * frame, or call the arrival and stop methods directly to see callbacks, records and animation.
 * Plain agents without a unit are used where the periodic search and the avoidance controller
 * matter.
 */
#include "combat/units/ai_path.h"

#include <gtest/gtest.h>

#include "combat/rules/fight_ctrl.h"
#include "support/alloc_counter.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class AIPathTest : public testing::ArenaTest {
 protected:
  CombatEntity* unit = nullptr;
  void SetUp() override {
    ArenaTest::SetUp();
    unit = Unit("walker", UnitCamp::HOSTIL, {0, 0, 0});
    unit->Init();
  }
  // Puts a path in place without a search. The index and the flag carry over from one velocity
  // step to the next, so a new path has to start with both reset.
  void GivePath(std::vector<wf::Vector3> points) {
    unit->path = std::make_shared<wf::Path>();
    unit->path->vectorPath = std::move(points);
    unit->currentWaypointIndex = 0;
    unit->targetReached = false;
  }
};

TEST_F(AIPathTest, AOneWaypointPathIsFollowedFromWhereTheUnitStands) {
  GivePath({{0, 0, 5}});
  wf::Vector3 v = unit->CalculateVelocity(unit->position());
  // A segment needs two ends, so the unit's own position was put in front of the single waypoint;
  // the step changes the path itself.
  ASSERT_EQ(unit->path->vectorPath.size(), 2u);
  EXPECT_NEAR(wf::Distance(unit->path->vectorPath[0], unit->position()), 0, 1e-5);
  EXPECT_GT(v.z, 0) << "walks forward, toward the point";
  EXPECT_NEAR(unit->targetDirection.x, 0, 1e-5);
  EXPECT_FALSE(unit->targetReached);
}

TEST_F(AIPathTest, TheEndCountsAsReachedOnAnIntermediateSegmentToo) {
  // Keeps the unit from moving on to the next segment early, so that it is still on the one ending
  // 0.1 ahead, index 1 of 0 to 2, when arrival is checked.
  unit->pickNextWaypointDist = 0.01f;
  GivePath({{0, 0, -1}, {0, 0, 0.1f}, {5, 0, 0.1f}});
  int arrivals = 0;
  unit->OnTargetCalls.push_back(wf::Action::FromCallable({1, 1}, [&] { ++arrivals; }));
  wf::Vector3 v = unit->CalculateVelocity({0, 0, 0});
  EXPECT_EQ(v, wf::Vector3(0, 0, 0));
  EXPECT_TRUE(unit->TargetReached());
  EXPECT_EQ(unit->currentWaypointIndex, 1);
  EXPECT_EQ(arrivals, 1);
  // The reached flag is still set, so the second step must not run the callback again.
  unit->CalculateVelocity({0, 0, 0});
  EXPECT_EQ(arrivals, 1) << "reached once per path";
}

TEST_F(AIPathTest, TheSpeedIsCappedByTheFrameTimeButNotAtAStandstillClock) {
  GivePath({{0, 0, -1}, {0, 0, 0.25f}});
  wf::Clock::Instance().SetFixedStep(1);
  Frames(1);
  const float capped = unit->CalculateVelocity({0, 0, 0}).z;
  // 0.25 is left and a frame lasts 1 s, so the cap is 0.5, below the 3 x 0.25 / 0.6 = 1.25 of the
  // slowdown.
  EXPECT_NEAR(capped, 2 * 0.25f / 1, 1e-4) << "two frames' worth of the distance left";
  // The frame time becomes 0, and a cap divided by it would have no meaning; the speed is then
  // left at 1.25.
  wf::Clock::Instance().set_timeScale(0);
  Frames(1);
  unit->targetReached = false;
  const float free = unit->CalculateVelocity({0, 0, 0}).z;
  EXPECT_NEAR(free, 3 * (0.25f / 0.6f), 1e-4) << "speed x slowdown, unclamped";
}

TEST_F(AIPathTest, AFailedSearchIsLoggedAndTheOldPathKept) {
  GivePath({{0, 0, 0}, {0, 0, 5}});
  auto old = unit->path;
  unit->targetReached = true;
  unit->IsSearchPathing = true;
  // Lives on the stack of this test, so the unit may read the error from it but must not keep it
  // as its path.
  wf::Path failed;
  failed.error = true;
  failed.errorLog = "no way";
  unit->OnPathComplete(&failed);
  EXPECT_FALSE(unit->IsSearchPathing);
  EXPECT_EQ(unit->path, old);
  EXPECT_TRUE(unit->targetReached);
  EXPECT_TRUE(LogHas("walker path error:no way"));
}

TEST_F(AIPathTest, ASearchWithoutTargetThrows) {
  unit->target.Reset();
  EXPECT_THROW(unit->SearchPath(), std::logic_error);
}

TEST_F(AIPathTest, AnArrivedWalkRunsEveryQueuedCallbackInOrderOnce) {
  std::vector<int> order;
  unit->UpdateTargetPos({0, 0, 3}, wf::Action::FromCallable({1, 1}, [&] { order.push_back(1); }));
  // A second order before arrival adds its callback and does not replace the first; both orders
  // are recorded as moves.
  unit->UpdateTargetPos({0, 0, 4}, wf::Action::FromCallable({1, 2}, [&] { order.push_back(2); }));
  EXPECT_EQ(link->Count(ReplayExecuteType::Move), 2u);
  unit->OnTargetReached();
  // The first call has emptied the queue, so this one finds nothing to run.
  unit->OnTargetReached();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(AIPathTest, AUnitFindsItsWayAndArrives) {
  const wf::Vector3 goal{4, 0, 6};
  int arrivals = 0;
  unit->OnTargetCalls.push_back(wf::Action::FromCallable({1, 1}, [&] { ++arrivals; }));
  unit->Arrive(goal);
  EXPECT_TRUE(unit->canMove());
  EXPECT_TRUE(unit->IsSearchPathing) << "the answer comes between frames";
  Frames(1);
  EXPECT_FALSE(unit->IsSearchPathing);
  ASSERT_TRUE(unit->path);
  // The limit makes a unit that never arrives fail the test instead of hanging it. FendMove is
  // called by hand, one step for each frame.
  for (int i = 0; i < 200 && !arrivals; ++i) {
    unit->FendMove();
    Frames(1);
  }
  EXPECT_EQ(arrivals, 1);
  EXPECT_LT(wf::Distance(unit->position(), goal), 0.5f);
  EXPECT_NEAR(unit->position().y, 0.1f, 1e-3) << "kept on the ground";
}

TEST_F(AIPathTest, StopMoveRecordsClearsCanMoveAndPlaysIdleOnlyWhenAsked) {
  auto* runner = unit->characterAnim.Alive();
  ASSERT_TRUE(runner);
  // Idle is expected only when the animation is asked for and no skill is being cast; the move
  // flag and the record do not depend on either.
  struct Case {
    bool playAnim, casting, idle;
  };
  for (auto c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    // Started again for each case, so that the idle of an earlier case cannot be taken for the
    // result.
    runner->Play("attack", 0, true);
    // -1 stands for no skill in use, and an index from 0 up means casting.
    unit->fightCtrl->curUseSkillIndex = c.casting ? 0 : -1;
    unit->set_canMove(true);
    const auto before = link->Count(ReplayExecuteType::StopMove);
    unit->StopMove(c.playAnim);
    EXPECT_FALSE(unit->canMove());
    EXPECT_EQ(link->Count(ReplayExecuteType::StopMove), before + 1);
    EXPECT_EQ(runner->aniName == "idle", c.idle) << c.playAnim << c.casting;
  }
}

TEST_F(AIPathTest, RunSpeedScalesTheBaseSpeedAndTheRunClip) {
  unit->originSpeed = 4;
  unit->SetRunSpeed(1.5f);
  // 4 x 1.5 = 6 for the movement, while the run clip gets the factor 1.5 itself.
  EXPECT_FLOAT_EQ(unit->speed, 6);
  EXPECT_FLOAT_EQ(unit->characterAnim->runSpeed, 1.5f);
}

TEST_F(AIPathTest, FeetAreHalfAUnitLowerWithAnAvoidanceController) {
  auto* root = wf::SceneObject::Create("avoider");
  root->transform().set_position({0, 1, 0});
  root->AddComponent<wf::Seeker>();
  // Added before the AIPath, which already has its rvoController when read below, without a frame
  // in between.
  root->AddComponent<wf::LocalAvoidanceController>();
  auto* agent = root->AddComponent<AIPath>();
  EXPECT_NEAR(agent->GetFeetPosition().y, 0.5f, 1e-5);
  EXPECT_FALSE(agent->rvoController->enableRotation);
}

TEST_F(AIPathTest, ThePeriodicSearchRunsOnlyForAgentsThatKeepTheirStart) {
  auto* root = wf::SceneObject::Create("marker");
  root->AddComponent<wf::Seeker>();
  auto* agent = root->AddComponent<AIPath>();
  auto* goal = wf::SceneObject::Create("goal");
  goal->transform().set_position({3, 0, 0});
  // Set before the first frame, because the agent's own start is what sets off its search.
  agent->target = &goal->transform();
  Frames(2);
  EXPECT_TRUE(agent->startHasRun);
  EXPECT_TRUE(agent->path) << "the marker searched by itself";
  unit->target = &goal->transform();
  // The unit has lived through the same two frames, yet its start has not run and it has no path.
  EXPECT_FALSE(unit->startHasRun) << "units search only on request";
  EXPECT_FALSE(unit->path);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(AIPathTest, TheVelocityStepAllocatesNothing) {
  GivePath({{0, 0, 0}, {0, 0, 3}, {3, 0, 6}, {6, 0, 6}});
  Frames(1);
  wf::Vector3 at{0, 0, 0};
  // One step before the counting begins, so that allocations made only once do not count.
  unit->CalculateVelocity(at);
  wf::testing::CountAllocations allocations;
  for (int i = 0; i < 50; ++i) {
    at += unit->CalculateVelocity(at) * (1.0f / 30);
    unit->RotateTowards(unit->targetDirection);
  }
  EXPECT_EQ(allocations.count(), 0u);
  // Guards the result above: a unit that stood still would allocate nothing either, so waypoint
  // changes must have happened while counting.
  EXPECT_GT(unit->currentWaypointIndex, 1) << "it did walk on";
}

}  // namespace
}  // namespace game
