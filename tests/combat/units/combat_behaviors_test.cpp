/*
 * Runs the combat behaviours inside a small state machine and checks where they hand over, with
 * which arguments, and what they ask of the fight meanwhile. Fighter gives a unit a CombatCtrl
 * that holds the real behaviours, plus Landing objects for Normal, Fight and Move. A test requests
 * a state with TranBehavior, which may already have moved on to a further state when it returns,
 * and then steps the arena with Frames where a behaviour needs time. The outcome is read from the
 * current behaviour id, the behaviour's own fields and the records held by link.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/units/behavior_makers.h"
#include "combat/units/check_target_bvr.h"
#include "combat/units/dodge_bvr.h"
#include "combat/units/fight_wait_bvr.h"
#include "combat/units/follow_bvr.h"
#include "combat/units/force_move_bvr.h"
#include "combat/units/i_behavior_ctrl.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// Stands in for the behaviours the combat ones hand over to; it keeps the arguments of its last entry.
class Landing : public IBehavior {
 public:
  explicit Landing(EBehaviorID which) : which_(which) {}
  EBehaviorID id() const override { return which_; }
  void SetParams(const wf::ValueArray& a) override { params = a; }
  void DoEntering() override { ++entries; }
  void DoLeaving() override {}
  // Reason and Action stay empty so that a Landing never asks for another state: the machine rests
  // where it was sent, and the test can still read the result frames later.
  void Reason() override {}
  void Action() override {}
  wf::ValueArray params;
  int entries = 0;

 private:
  EBehaviorID which_;
};

class CombatCtrl : public IBehaviorCtrl {
 public:
  using IBehaviorCtrl::IBehaviorCtrl;
  void Init() override {
    // Make returns nullptr for an id nobody registered, so these six must be known to
    // BehaviorMakers before a Fighter is built.
    for (auto which : {EBehaviorID::CheckTarget, EBehaviorID::FightWait, EBehaviorID::Dodge, EBehaviorID::AutoFight,
                       EBehaviorID::Follow, EBehaviorID::ForceMove})
      AddBehavior(BehaviorMakers::Make(which));
    for (auto which : {EBehaviorID::Normal, EBehaviorID::Fight, EBehaviorID::Move})
      AddBehavior(std::make_shared<Landing>(which));
    SetCurBehavior(EBehaviorID::Normal);
  }
  // The cast is unchecked and holds just for Normal, Fight and Move, which Init fills with Landing
  // objects.
  Landing& Land(EBehaviorID which) { return static_cast<Landing&>(*GetBehavior(which)); }
};

class CombatBehaviorTest : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    PreloadEffects();
  }
  CombatEntity* Fighter(const std::string& name, UnitCamp camp, wf::Vector3 at) {
    auto* u = Unit(name, camp, at);
    // The controller has to be in place before Init, because Init is what calls on it to add its
    // behaviours.
    u->set_bvrCtrl(std::make_shared<CombatCtrl>(u));
    u->Init();  // fills the machine
    return u;
  }
  static CombatCtrl& Machine(CombatEntity* u) { return static_cast<CombatCtrl&>(*u->bvrCtrl()); }
  static EBehaviorID Current(CombatEntity* u) { return u->bvrCtrl()->curBehaviorID(); }
  static FollowBvr& Follow(CombatEntity* u) {
    return static_cast<FollowBvr&>(*u->bvrCtrl()->GetBehavior(EBehaviorID::Follow));
  }
  // Stand on the inner ring, on the side facing the follower.
  void RingTowardsFollower() {
    // The follower must have a living target when this is called, as the target is used unchecked.
    // With the target at x = 6, the follower at 0 and an inner radius of 0.5, the answer is x =
    // 5.5.
    link->standPosition = [](CombatEntity& u, float inner, float) {
      auto* t = u._atkTarget.Alive();
      return t->position() + wf::Normalized(u.position() - t->position()) * inner;
    };
  }
};

TEST_F(CombatBehaviorTest, AnUnregisteredBehaviourIsNamedInTheLogAndMadeAsNothing) {
  EXPECT_EQ(BehaviorMakers::Make(static_cast<EBehaviorID>(99)), nullptr);
  EXPECT_TRUE(LogHas("(99)"));
  EXPECT_TRUE(BehaviorMakers::Has(EBehaviorID::CheckTarget));
}

TEST_F(CombatBehaviorTest, CheckTargetRetriesWithoutAnEnemyThenFollowsOrFightsByReach) {
  RingTowardsFollower();
  auto* hero = Fighter("hero", UnitCamp::FRIEND, {0, 0, 0});
  hero->atkRange = 2;
  hero->bvrCtrl()->TranBehavior(EBehaviorID::CheckTarget);
  Frames(3);
  EXPECT_EQ(Current(hero), EBehaviorID::CheckTarget) << "no enemy: the choice repeats each step";
  EXPECT_FALSE(hero->_atkTarget);

  // hw 0 on both sides: reach is exactly atkRange.
  struct Case {
    float at;
    EBehaviorID expected;
  };
  // A distance equal to the reach still counts as in reach: at 2 with attack range 2 the hero
  // fights, at 9 it follows.
  for (auto c : {Case{2.0f, EBehaviorID::Fight}, Case{9.0f, EBehaviorID::Follow}}) {
    auto* foe = Unit("foe", UnitCamp::HOSTIL, {c.at, 0, 0});
    auto& check = static_cast<CheckTargetBvr&>(*hero->bvrCtrl()->GetBehavior(EBehaviorID::CheckTarget));
    // CheckTarget holds on to an earlier choice, so it is forgotten here to make the second round
    // pick its own foe.
    check.targetMonster.Reset();
    // No frame is stepped after this: the choice and the handover both happen within the request.
    hero->bvrCtrl()->TranBehavior(EBehaviorID::CheckTarget);
    EXPECT_EQ(Current(hero), c.expected) << c.at;
    EXPECT_TRUE(hero->_atkTarget == wf::Ref<CombatEntity>(foe));
    // The first foe leaves the list, otherwise it would still be there to be chosen, within reach,
    // in the round meant for the far one.
    link->monsters.clear();
  }
  EXPECT_EQ(Follow(hero).distance, 2.0f) << "Follow is asked for the attack range";
}

TEST_F(CombatBehaviorTest, FollowWalksToItsStandPositionAndFightsInReach) {
  RingTowardsFollower();
  auto* hero = Fighter("hero", UnitCamp::FRIEND, {0, 0, 0});
  auto* foe = Unit("foe", UnitCamp::HOSTIL, {6, 0, 0});
  hero->set_atkTarget(foe);
  hero->bvrCtrl()->TranBehavior(EBehaviorID::Follow, {wf::Value(1.0f)});
  // Follow distance 1 gives an inner ring of 0.5, so the hero is sent to 6 - 0.5 = 5.5.
  EXPECT_NEAR(Follow(hero).lastpos.x, 5.5f, 1e-4) << "the inner ring is half the follow distance";
  EXPECT_EQ(link->Count(ReplayExecuteType::Move), 1u);
  Frames(1);
  EXPECT_EQ(Current(hero), EBehaviorID::Follow) << "out of reach";
  // The hero is put on its stand position directly instead of walking there. It is then 0.5 from
  // the foe, inside the follow distance of 1.
  hero->transform().set_position(Follow(hero).lastpos);
  Frames(1);
  EXPECT_EQ(Current(hero), EBehaviorID::Fight);
}

TEST_F(CombatBehaviorTest, FollowDistanceHasAFloorAndIsKeptBetweenEntries) {
  RingTowardsFollower();
  auto* hero = Fighter("hero", UnitCamp::FRIEND, {0, 0, 0});
  hero->set_atkTarget(Unit("foe", UnitCamp::HOSTIL, {6, 0, 0}));
  struct Case {
    wf::ValueArray args;
    float expected;
  };
  // The order of the cases matters: 0 is raised to the floor of 0.1, 3 is taken as given, and the
  // empty list then finds the 3 left by the case before it.
  for (auto& c : {Case{{wf::Value(0.0f)}, 0.1f}, Case{{wf::Value(3.0f), wf::Value(true)}, 3.0f}, Case{{}, 3.0f}}) {
    hero->bvrCtrl()->TranBehavior(EBehaviorID::Follow, c.args);
    EXPECT_FLOAT_EQ(Follow(hero).distance, c.expected) << c.args.size();
    hero->bvrCtrl()->TranBehavior(EBehaviorID::Normal);
  }
}

TEST_F(CombatBehaviorTest, FollowGoesBackToChoosingWhenTheRingIsFullOrTheTargetIsGone) {
  auto* hero = Fighter("hero", UnitCamp::FRIEND, {0, 0, 0});
  auto* foe = Unit("foe", UnitCamp::HOSTIL, {6, 0, 0});
  hero->set_atkTarget(foe);
  hero->bvrCtrl()->TranBehavior(EBehaviorID::Follow, {wf::Value(1.0f)});
  // This runs before RingTowardsFollower, so the hero gets no place to stand. Without one Follow
  // must neither fight nor ask for a walk.
  EXPECT_NE(Current(hero), EBehaviorID::Fight) << "no stand position: back to choosing";
  EXPECT_EQ(link->Count(ReplayExecuteType::Move), 0u);

  RingTowardsFollower();
  hero->bvrCtrl()->TranBehavior(EBehaviorID::Follow, {wf::Value(1.0f)});
  ASSERT_EQ(Current(hero), EBehaviorID::Follow);
  foe->isDeath = true;
  link->monsters.clear();
  // Its Death would destroy the object; until then CheckTarget keeps choosing the corpse.
  static_cast<CheckTargetBvr&>(*hero->bvrCtrl()->GetBehavior(EBehaviorID::CheckTarget)).targetMonster.Reset();
  Frames(1);
  EXPECT_EQ(Current(hero), EBehaviorID::CheckTarget);
}

TEST_F(CombatBehaviorTest, FollowInReachKeepsReplanningWhileInsideAStandingUnit) {
  RingTowardsFollower();
  auto* hero = Fighter("hero", UnitCamp::FRIEND, {0, 0, 0});
  // Half widths add to the reach: 1 + 0.5 just covers the foe 1.5 away. The overlap with the rock,
  // 0.2 away where the two half widths need 1, is what keeps the hero from fighting.
  hero->set_halfwidth(0.5f);
  auto* rock = Unit("rock", UnitCamp::FRIEND, {0.2f, 0, 0});
  rock->set_canMove(false);
  rock->set_halfwidth(0.5f);
  hero->set_atkTarget(Unit("foe", UnitCamp::HOSTIL, {0, 0, 1.5f}));
  hero->bvrCtrl()->TranBehavior(EBehaviorID::Follow, {wf::Value(1.0f)});
  const auto before = link->Count(ReplayExecuteType::Move);
  hero->set_canMove(false);  // standing still: the same stand position is walked to again
  Frames(1);
  EXPECT_EQ(Current(hero), EBehaviorID::Follow);
  EXPECT_EQ(link->Count(ReplayExecuteType::Move), before + 1) << "re-planned instead of fighting";
}

TEST_F(CombatBehaviorTest, CheckTargetKeepsItsChoiceEvenAfterThatEnemyDied) {
  auto* hero = Fighter("hero", UnitCamp::FRIEND, {0, 0, 0});
  auto* first = Unit("first", UnitCamp::HOSTIL, {1, 0, 0});
  hero->atkRange = 5;
  hero->bvrCtrl()->TranBehavior(EBehaviorID::CheckTarget);
  first->isDeath = true;
  // The second enemy is nearer, 0.5 against 1, so a fresh choice would show up as a different
  // target.
  Unit("second", UnitCamp::HOSTIL, {0.5f, 0, 0});
  hero->bvrCtrl()->TranBehavior(EBehaviorID::CheckTarget);
  auto& check = static_cast<CheckTargetBvr&>(*hero->bvrCtrl()->GetBehavior(EBehaviorID::CheckTarget));
  EXPECT_TRUE(check.targetMonster == wf::Ref<CombatEntity>(first));
}

TEST_F(CombatBehaviorTest, FightWaitFightsOnceItsTimeIsUpAndARequestWithoutTheTimeIsDropped) {
  auto* u = Fighter("waiter", UnitCamp::HOSTIL, {0, 0, 0});
  // Without the waiting time the request is refused and logged, and the machine stays in Normal.
  u->bvrCtrl()->TranBehavior(EBehaviorID::FightWait);
  EXPECT_EQ(Current(u), EBehaviorID::Normal);
  EXPECT_TRUE(LogHas("FightWait"));

  u->bvrCtrl()->TranBehavior(EBehaviorID::FightWait, {wf::Value(0.5f)});
  EXPECT_EQ(Current(u), EBehaviorID::FightWait);
  // Half a second is 15 frames. Checking after 14 and again after 16 leaves a frame on either side
  // for rounding in the summed time.
  Frames(14);
  EXPECT_EQ(Current(u), EBehaviorID::FightWait);
  Frames(2);
  EXPECT_EQ(Current(u), EBehaviorID::Fight);
}

TEST_F(CombatBehaviorTest, DodgeRunsBackLockedThenFights) {
  auto* u = Fighter("dodger", UnitCamp::HOSTIL, {0, 0, 0});
  // The first argument is the distance in hundredths: 300 becomes 3, and a unit at the origin
  // facing +z is sent to z = -3.
  u->bvrCtrl()->TranBehavior(EBehaviorID::Dodge, {wf::Value(300), wf::Value(0)});
  auto& dodge = static_cast<DodgeBvr&>(*u->bvrCtrl()->GetBehavior(EBehaviorID::Dodge));
  ASSERT_EQ(Current(u), EBehaviorID::Dodge);
  EXPECT_TRUE(dodge.isLock);
  EXPECT_FLOAT_EQ(dodge.distance, 3);
  EXPECT_NEAR(dodge.targetPos.z, -3, 1e-4) << "backwards from facing +z";

  u->bvrCtrl()->TranBehavior(EBehaviorID::Move);
  EXPECT_EQ(Current(u), EBehaviorID::Dodge) << "the run holds the machine";
  // IsDo is lowered by hand first, so the check after the request shows whether the second Dodge
  // was let through.
  u->bvrCtrl()->IsDo = false;
  u->bvrCtrl()->TranBehavior(EBehaviorID::Dodge);
  EXPECT_FALSE(u->bvrCtrl()->IsDo) << "Dodge vetoes another Dodge";

  Frames(2);  // the path arrives, and the run is asked for with an arrival callback
  ASSERT_EQ(link->Count(ReplayExecuteType::Move), 1u);
  EXPECT_EQ(u->OnTargetCalls.size(), 1u);
  EXPECT_EQ(Current(u), EBehaviorID::Dodge);
  // The arrival is signalled by hand. It runs the one callback the run registered, which releases
  // the lock and hands over to Fight.
  u->OnTargetReached();
  EXPECT_EQ(Current(u), EBehaviorID::Fight);
  EXPECT_FALSE(dodge.isLock);
}

TEST_F(CombatBehaviorTest, PausingADodgeEndsTheRunAndAPausedEntryNeitherLocksNorMoves) {
  auto* u = Fighter("dodger", UnitCamp::HOSTIL, {0, 0, 0});
  u->bvrCtrl()->TranBehavior(EBehaviorID::Dodge, {wf::Value(300), wf::Value(1)});
  auto& dodge = static_cast<DodgeBvr&>(*u->bvrCtrl()->GetBehavior(EBehaviorID::Dodge));
  u->bvrCtrl()->PauseBvr();
  EXPECT_EQ(Current(u), EBehaviorID::Fight);
  EXPECT_TRUE(dodge.IsPause);
  EXPECT_FALSE(dodge.isLock);

  // The pause flag outlasts the handover to Fight, so this new entry starts out paused: the
  // machine is in Dodge, but without the lock and without a run.
  u->bvrCtrl()->TranBehavior(EBehaviorID::Dodge);
  EXPECT_EQ(Current(u), EBehaviorID::Dodge);
  EXPECT_FALSE(dodge.isLock);
  Frames(3);
  EXPECT_EQ(link->Count(ReplayExecuteType::Move), 0u) << "no run was asked for";
}

TEST_F(CombatBehaviorTest, AutoFightWalksToTheNearestLivingMonsterOrWaits) {
  auto* npc = Fighter("npc", UnitCamp::FRIEND, {0, 0, 0});
  npc->atkRange = 1.5f;
  auto* dead = Unit("dead", UnitCamp::HOSTIL, {1, 0, 0});
  dead->isDeath = true;
  npc->bvrCtrl()->TranBehavior(EBehaviorID::AutoFight);
  Frames(10);
  EXPECT_EQ(Current(npc), EBehaviorID::AutoFight) << "only dead monsters: no walk";

  // AutoFight keeps looking while it waits, so monsters that turn up later are found without
  // entering it again.
  Unit("far", UnitCamp::HOSTIL, {6, 0, 0});
  Unit("near", UnitCamp::HOSTIL, {0, 0, 4});
  Frames(7);
  ASSERT_EQ(Current(npc), EBehaviorID::Move);
  auto& move = Machine(npc).Land(EBehaviorID::Move);
  ASSERT_EQ(move.params.size(), 2u);
  // The walk is asked for with the chosen monster's position, z = 4 for the nearer one, and the
  // attack range as the distance to stop at.
  EXPECT_NEAR(move.params[0].AsVector().z, 4, 1e-4);
  EXPECT_EQ(move.params[1].AsFloat(), 1.5f);
}

TEST_F(CombatBehaviorTest, ForceMoveWalksToItsPointKeptBetweenEntriesUnlessPaused) {
  auto* hero = Fighter("hero", UnitCamp::FRIEND, {0, 0, 0});
  auto& force = static_cast<ForceMoveBvr&>(*hero->bvrCtrl()->GetBehavior(EBehaviorID::ForceMove));
  hero->bvrCtrl()->TranBehavior(EBehaviorID::ForceMove, {wf::Value(wf::Vector3{2, 0, 3})});
  hero->bvrCtrl()->TranBehavior(EBehaviorID::Normal);
  // Entering without arguments walks to the point of the previous entry, which gives the second
  // Move record with the same (2, 0, 3).
  hero->bvrCtrl()->TranBehavior(EBehaviorID::ForceMove);
  ASSERT_EQ(link->Count(ReplayExecuteType::Move), 2u);
  EXPECT_EQ(link->records.back().values[0].AsVector(), (wf::Vector3{2, 0, 3}));

  hero->bvrCtrl()->PauseBvr();
  EXPECT_TRUE(force.IsPause);
  EXPECT_FALSE(hero->canMove());
  hero->bvrCtrl()->TranBehavior(EBehaviorID::Normal);
  // Arguments are still taken in while paused: the new point is stored although no third Move is
  // recorded.
  hero->bvrCtrl()->TranBehavior(EBehaviorID::ForceMove, {wf::Value(wf::Vector3{5, 0, 0})});
  EXPECT_EQ(link->Count(ReplayExecuteType::Move), 2u) << "a paused entry does not walk";
  EXPECT_EQ(force.targetPos, (wf::Vector3{5, 0, 0}));
}

}  // namespace
}  // namespace game
