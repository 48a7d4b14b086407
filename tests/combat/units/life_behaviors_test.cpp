/*
 * Runs the real behaviours inside the machines of each unit kind and checks their timing, locks
 * and hand-overs. Fighter attaches a machine to a unit and initialises it, which starts it in
 * Birth; later frames let Birth pass on to the unit's initBehavior. From there tests request
 * switches, move units about or deal damage, then read the current id, the playing clip and what
 * link recorded. Timings are counted in frames at 30 per second, so many checks sit just before
 * and just after the expected frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/rules/fight_ctrl.h"
#include "combat/units/behavior_ctrls.h"
#include "combat/units/biaoche_move_bvr.h"
#include "combat/units/death_bvr.h"
#include "combat/units/move_bvr.h"
#include "combat/units/pursuit_bvr.h"
#include "combat/units/sleep_bvr.h"
#include "combat/units/win_bvr.h"
#include "core/event_bus.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class LifeBehaviorTest : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    PreloadEffects();
  }
  // initBehavior is set before Init so that it is in place when Birth hands over. Tests that leave
  // it at None request their switches themselves.
  template <class Ctrl = NpcBehaviorCtrl>
  CombatEntity* Fighter(const std::string& name, UnitCamp camp, wf::Vector3 at, EBehaviorID first = EBehaviorID::None) {
    auto* u = Unit(name, camp, at);
    u->initBehavior = static_cast<std::int32_t>(first);
    u->set_bvrCtrl(std::make_shared<Ctrl>(u));
    u->Init();
    return u;
  }
  static EBehaviorID Current(CombatEntity* u) { return u->bvrCtrl()->curBehaviorID(); }
  // Needs a unit whose animation object is still alive, since the result of Alive is dereferenced
  // at once.
  static std::string Clip(CombatEntity* u) { return u->characterAnim.Alive()->curAniName; }
};

// Keeps the table's own order, so comparing with a list checks the order as well as the contents.
// The machine must still have its table.
std::vector<EBehaviorID> Ids(const IBehaviorCtrl& ctrl) {
  std::vector<EBehaviorID> out;
  for (auto& b : *ctrl.behaviors) out.push_back(b->id());
  return out;
}

TEST_F(LifeBehaviorTest, EachKindsMachineHoldsItsTableAndStartsInBirth) {
  using B = EBehaviorID;
  auto* hero = Fighter<HeroBehaviorCtrl>("hero", UnitCamp::FRIEND, {0, 0, 0});
  EXPECT_EQ(Ids(*hero->bvrCtrl()), (std::vector<B>{B::Birth, B::Normal, B::Death, B::Win, B::ForceMove, B::Follow,
                                                   B::Fight, B::Move, B::MarshalMove, B::AIMove, B::CheckTarget}));
  EXPECT_EQ(Current(hero), B::Birth);
  // Set before the machine is built, because the table is chosen then: the replay hero keeps four
  // of the eleven behaviours. It is reset below so that the later machines are built as usual.
  link->playREC = true;  // a replay moves heroes itself
  auto* replayed = Fighter<HeroBehaviorCtrl>("replayed", UnitCamp::FRIEND, {0, 0, 0});
  EXPECT_EQ(Ids(*replayed->bvrCtrl()), (std::vector<B>{B::Birth, B::Normal, B::Death, B::Win}));
  link->playREC = false;
  auto* cart = Fighter<BiaocheBehaviorCtrl>("cart", UnitCamp::FRIEND, {0, 0, 0});
  // The cart's own move behaviour sits under the ordinary Move id, so the type has to be checked
  // rather than the id.
  EXPECT_NE(dynamic_cast<BiaocheMoveBvr*>(cart->bvrCtrl()->GetBehavior(B::Move)), nullptr);
  auto* monster = Fighter("monster", UnitCamp::HOSTIL, {0, 0, 0});
  EXPECT_EQ(Ids(*monster->bvrCtrl()).size(), 12u);
  EXPECT_EQ(monster->bvrCtrl()->GetBehavior(B::UnitState), nullptr) << "no machine lists the forced-movement lock";
}

TEST_F(LifeBehaviorTest, AGoldBoxSwitchesWithoutGuards) {
  auto* box = Fighter<GoldBoxBehaviorCtrl>("box", UnitCamp::HOSTIL, {0, 0, 0});
  auto& ctrl = *box->bvrCtrl();
  ctrl.TranBehavior(EBehaviorID::Death, {wf::Value(1.0f)});
  // After this the two ways of asking disagree: the current behaviour is None, while curBehaviorID
  // still says Birth. Code that deals with a gold box has to ask the behaviour itself.
  ctrl.TranBehavior(EBehaviorID::None);  // Death's veto is not asked
  EXPECT_EQ(ctrl.curBehavior()->id(), EBehaviorID::None);
  EXPECT_EQ(ctrl.curBehaviorID(), EBehaviorID::Birth) << "the id and last behaviour stay as they were";
  ctrl.TranBehavior(EBehaviorID::Fight);  // not in its table
  EXPECT_EQ(ctrl.curBehavior()->id(), EBehaviorID::None);
}

TEST_F(LifeBehaviorTest, BirthHandsOverAtOnceOrAfterTheKillTipWait) {
  auto* plain = Fighter("plain", UnitCamp::HOSTIL, {0, 0, 0}, EBehaviorID::Normal);
  Frames(1);
  EXPECT_EQ(Current(plain), EBehaviorID::Normal);

  link->pass = PassType::PT_KillTipAttrMonster;
  // The wait is the same with and without an appear effect: still Birth after 44 frames, Normal by
  // 46, which puts the change at about 1.5 s.
  for (std::int32_t appear : {0, 77}) {
    link->effects.clear();
    auto* u = Unit("tip", UnitCamp::HOSTIL, {0, 0, 0});
    // Fighter is not used here because the appear effect must be set before Init, which is when
    // the effect is played.
    u->appeareffect = appear;
    u->initBehavior = static_cast<std::int32_t>(EBehaviorID::Normal);
    u->set_bvrCtrl(std::make_shared<NpcBehaviorCtrl>(u));
    u->Init();
    EXPECT_EQ(link->effects.size(), appear ? 1u : 0u);
    Frames(44);
    EXPECT_EQ(Current(u), EBehaviorID::Birth) << appear;
    Frames(2);
    EXPECT_EQ(Current(u), EBehaviorID::Normal) << appear;
  }
}

TEST_F(LifeBehaviorTest, AKilledUnitShowsItsDeathAndIsRemoved) {
  struct Case {
    std::int32_t islucency;
    float lucencytime;
    int framesAlive;  // death clip 1.5 s = 45 frames, plus the fade time
  };
  for (auto c : {Case{0, 0, 45}, Case{1, 2, 105}, Case{2, 0, 45}}) {
    auto* u = Fighter("victim", UnitCamp::HOSTIL, {0, 0, 0}, EBehaviorID::Normal);
    u->islucency = c.islucency;
    u->lucencytime = c.lucencytime;
    Frames(1);
    u->ReduceHP(5000, {}, static_cast<EDamageType>(0));
    ASSERT_TRUE(u->isDeath);
    EXPECT_EQ(Current(u), EBehaviorID::Death);
    // Mode 2 hides the body by scaling it to zero, but the unit still lives through the same 45
    // frames as mode 0.
    if (c.islucency == 2) {
      EXPECT_EQ(u->transform().localScale().x, 0) << "vanishes without a death clip";
      EXPECT_NE(Clip(u), "death");
    } else {
      EXPECT_EQ(Clip(u), "death");
    }
    // u dangles once the unit is removed, so the checks after the frames go through this
    // reference.
    wf::Ref<CombatEntity> ref(u);
    u->bvrCtrl()->TranBehavior(EBehaviorID::Normal);
    EXPECT_EQ(Current(u), EBehaviorID::Death) << "death vetoes every switch";
    // Brackets the removal. For mode 1 the fade adds 2 s, or 60 frames, to 45, giving 105: the
    // unit must be there after 103 frames and gone after 106.
    Frames(c.framesAlive - 2);
    EXPECT_TRUE(ref) << c.islucency;
    Frames(3);
    EXPECT_FALSE(ref) << c.islucency;
  }
}

TEST_F(LifeBehaviorTest, KillTipDeathTakesTheElementEffectsLifetime) {
  Rows({{"effect", {"id", "lifetime"}, {{"501", "3"}, {"502", "0.5"}}}});
  link->pass = PassType::PT_KillTipAttrMonster;
  auto* u = Fighter("tip", UnitCamp::HOSTIL, {0, 0, 0});
  u->set_unitType(UnitType::Monster);
  u->deathEffect = 501;
  u->taixudeatheffect = 502;
  // Being in this list selects deathEffect for u. The second unit is not added, and its
  // taixudeatheffect is looked up instead.
  link->curElementNpcs.push_back(u);
  u->bvrCtrl()->TranBehavior(EBehaviorID::Death, {wf::Value(1.5f)});
  auto& death = static_cast<DeathBvr&>(*u->bvrCtrl()->curBehavior());
  // The 3 s lifetime of effect 501 plus 0.1 replaces the 1.5 passed in. Had 502 been chosen, its
  // 0.5 would show here.
  EXPECT_FLOAT_EQ(death.lasttime, 3.1f);
  ASSERT_FALSE(link->effects.empty());
  EXPECT_EQ(link->effects.back().id, 501);

  auto* other = Fighter("missing row", UnitCamp::HOSTIL, {0, 0, 0});
  other->set_unitType(UnitType::Monster);
  other->taixudeatheffect = 999;
  link->effects.clear();
  other->bvrCtrl()->TranBehavior(EBehaviorID::Death, {wf::Value(1.5f)});
  // With no effect row to read, the 1.5 from the request stands and the death goes on without an
  // effect.
  EXPECT_FLOAT_EQ(static_cast<DeathBvr&>(*other->bvrCtrl()->curBehavior()).lasttime, 1.5f);
  EXPECT_TRUE(link->effects.empty());
  EXPECT_TRUE(LogHas("death effect row 999 is missing"));
}

TEST_F(LifeBehaviorTest, ASleeperStaysAsleepUntilAnEnemyComesNearButDeathPasses) {
  auto* sleeper = Fighter("sleeper", UnitCamp::HOSTIL, {0, 0, 0}, EBehaviorID::Sleep);
  sleeper->atkDis = 5;
  sleeper->atkRange = 1.5f;
  Frames(2);
  ASSERT_EQ(Current(sleeper), EBehaviorID::Sleep);
  // The same Follow that is refused here as a request is reached below by the sleeper's own step,
  // once the hero stands at 4, inside atkDis 5.
  sleeper->bvrCtrl()->TranBehavior(EBehaviorID::Follow);
  EXPECT_EQ(Current(sleeper), EBehaviorID::Sleep);
  auto* hero = Unit("hero", UnitCamp::FRIEND, {8, 0, 0});
  Frames(2);
  EXPECT_EQ(Current(sleeper), EBehaviorID::Sleep) << "8 is beyond atkDis";
  hero->transform().set_position({4, 0, 0});
  Frames(1);
  EXPECT_EQ(Current(sleeper), EBehaviorID::Follow);

  // Placed far from the hero, about 40 away, so that the kill and not a nearby enemy ends its
  // sleep. The single frame lets Birth hand over to Sleep first.
  auto* other = Fighter("other sleeper", UnitCamp::HOSTIL, {30, 0, 30}, EBehaviorID::Sleep);
  Frames(1);
  other->ReduceHP(5000, {}, static_cast<EDamageType>(0));
  EXPECT_EQ(Current(other), EBehaviorID::Death) << "a sleeper killed in its sleep dies";
}

TEST_F(LifeBehaviorTest, WanderRefusesFightAndFollowsAnEnemyInReach) {
  link->pass = PassType::PT_KillTipAttrMonster;
  auto* u = Fighter("wanderer", UnitCamp::HOSTIL, {0, 0, 0}, EBehaviorID::Wander);
  u->atkDis = 3;
  u->viewDis = 4;
  // Outlasts the 45-frame Birth wait that this pass type brings, so the unit is wandering when
  // Fight is requested.
  Frames(46);
  ASSERT_EQ(Current(u), EBehaviorID::Wander);
  u->bvrCtrl()->TranBehavior(EBehaviorID::Fight);
  EXPECT_EQ(Current(u), EBehaviorID::Wander);
  Frames(160);  // the interval is at most 5 s: it has set off
  EXPECT_GT(link->Count(ReplayExecuteType::Move), 0u);
  auto* hero = Unit("hero", UnitCamp::FRIEND, {40, 0, 40});
  Frames(1);
  EXPECT_EQ(Current(u), EBehaviorID::Wander);
  // Placed relative to the unit, which has walked off by now. A distance of 2 is inside both
  // atkDis 3 and viewDis 4.
  hero->transform().set_position(u->position() + wf::Vector3{2, 0, 0});
  Frames(1);
  EXPECT_EQ(Current(u), EBehaviorID::Follow);
}

TEST_F(LifeBehaviorTest, MoveReportsArrivalEveryStepAndIdlesOnlyOutOfBattle) {
  int finished = 0;
  auto count = EventFunc<ZEvent>::FromCallable({1, 1}, [&](ZEvent&) { ++finished; });
  ZEventCenter::AddEventListener(MoveBvr::MOVE_FINISH, count);
  auto* u = Fighter("walker", UnitCamp::HOSTIL, {0, 0, 0}, EBehaviorID::Normal);
  Frames(1);
  link->battleStart = true;
  u->bvrCtrl()->TranBehavior(EBehaviorID::Move, {wf::Value(wf::Vector3{0.2f, 0, 0})});
  Frames(3);
  // Three steps give three events: arrival is reported again for as long as the unit stays in
  // Move, so a listener must cope with repeats.
  EXPECT_EQ(finished, 3);
  EXPECT_EQ(Current(u), EBehaviorID::Move) << "in battle the unit stays in Move";
  link->battleStart = false;
  Frames(1);
  EXPECT_EQ(Current(u), EBehaviorID::Normal);
  ZEventCenter::RemoveEventListener(MoveBvr::MOVE_FINISH, count);
}

TEST_F(LifeBehaviorTest, WinAlternatesItsClipsAndStopsWhenLeft) {
  auto* hero = Fighter<HeroBehaviorCtrl>("hero", UnitCamp::FRIEND, {0, 0, 0}, EBehaviorID::Normal);
  Frames(1);
  hero->bvrCtrl()->TranBehavior(EBehaviorID::Win);
  EXPECT_EQ(Clip(hero), "win");
  Frames(31);  // win 1 s
  EXPECT_EQ(Clip(hero), "idle");
  Frames(60);  // twice the idle clip
  EXPECT_EQ(Clip(hero), "win");
  hero->bvrCtrl()->TranBehavior(EBehaviorID::Normal);
  // One round of the alternation is 30 frames of win and 60 of idle, so 100 frames would expose
  // any step still scheduled from before the switch.
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    ASSERT_NE(Clip(hero), "win") << "no late step of the alternation, frame " << i;
  }
  hero->bvrCtrl()->TranBehavior(EBehaviorID::Win);
  Frames(31);
  EXPECT_EQ(Clip(hero), "idle") << "entered again, it starts over";
}

TEST_F(LifeBehaviorTest, ReviveLiesThenGetsUpAndFollows) {
  auto* u = Fighter("reviver", UnitCamp::HOSTIL, {0, 0, 0}, EBehaviorID::Normal);
  u->atkRange = 2;
  Frames(1);
  u->bvrCtrl()->TranBehavior(EBehaviorID::Revive);
  ASSERT_EQ(Current(u), EBehaviorID::Revive);
  EXPECT_EQ(Clip(u), "death");
  u->bvrCtrl()->TranBehavior(EBehaviorID::Fight);
  // The wait ends somewhere between these 30 frames and the 40 reached below, so lying takes more
  // than 1 s.
  Frames(30);
  EXPECT_EQ(Current(u), EBehaviorID::Revive) << "locked while lying";
  Frames(10);  // no reborn clip on this model: it gets up once the wait is over
  EXPECT_NE(Current(u), EBehaviorID::Revive);
  ASSERT_EQ(link->plots.size(), 1u);
  EXPECT_EQ(link->plots[0].first, 7);
}

TEST_F(LifeBehaviorTest, FightLocksWhileCastingAndChoosesAgainWhenTheTargetDies) {
  auto* hero = Fighter<HeroBehaviorCtrl>("hero", UnitCamp::FRIEND, {0, 0, 0}, EBehaviorID::Normal);
  auto* foe = Unit("foe", UnitCamp::HOSTIL, {1, 0, 0});
  Frames(1);
  hero->set_atkTarget(foe);
  hero->bvrCtrl()->TranBehavior(EBehaviorID::Fight);
  ASSERT_EQ(Current(hero), EBehaviorID::Fight);
  EXPECT_TRUE(hero->canAttack);
  // An index of 0 or more means a skill is in use and -1 means none, so Fight now locks and the
  // request for CheckTarget is held back.
  hero->fightCtrl->curUseSkillIndex = 0;  // a cast is under way
  hero->bvrCtrl()->TranBehavior(EBehaviorID::CheckTarget);
  EXPECT_EQ(Current(hero), EBehaviorID::Fight);
  EXPECT_TRUE(hero->bvrCtrl()->IsDo) << "deferred behind the cast";
  // The index is still 0 here, so it is the cooldown flag alone that lifts the lock.
  hero->fightCtrl->isUsingCD = true;
  EXPECT_FALSE(hero->bvrCtrl()->curBehavior()->IsLockingBehavior()) << "a cooling skill does not hold the machine";
  hero->fightCtrl->curUseSkillIndex = -1;
  hero->fightCtrl->isUsingCD = false;
  // Discards the CheckTarget deferred above. Left pending, it would be applied by the next tick
  // and hide whether Fight itself reacts to the dead target.
  hero->bvrCtrl()->IsDo = false;
  foe->isDeath = true;
  Frames(1);
  EXPECT_EQ(Current(hero), EBehaviorID::CheckTarget);
  EXPECT_FALSE(hero->canAttack);
}

TEST_F(LifeBehaviorTest, AFriendlyNpcPursuesBeyondItsFightDistanceAndIdlesAtItsPost) {
  Rows({{"friendNpc", {"id", "fightType", "fightDistance"}, {{"101", "1", "4"}}}});
  auto* npc = Fighter<FriendNpcBehaviorCtrl>("npc", UnitCamp::FRIEND, {0, 0, 0}, EBehaviorID::Normal);
  // The friendNpc row above is written for id 101. If the fixture numbered the unit otherwise, the
  // distances would not be found, so the test stops here.
  ASSERT_EQ(npc->id, 101);
  npc->set_unitType(UnitType::FriendNpc);
  npc->atkRange = 1;
  // Set by hand because this unit is not created from a placement; it already stands on its post
  // when it has nobody to chase.
  npc->InitPosition = npc->position();
  auto* foe = Unit("foe", UnitCamp::HOSTIL, {2, 0, 0});
  Frames(1);
  npc->set_atkTarget(foe);
  npc->bvrCtrl()->TranBehavior(EBehaviorID::Fight);
  foe->transform().set_position({4.3f, 0, 0});
  Frames(1);
  EXPECT_EQ(Current(npc), EBehaviorID::Pursuit) << "4.3 >= max(4, 1) + 0.2";
  auto& pursuit = static_cast<PursuitBvr&>(*npc->bvrCtrl()->curBehavior());
  EXPECT_FLOAT_EQ(pursuit._fightDis, 4);
  foe->transform().set_position({9, 0, 0});
  npc->set_atkTarget({});
  // Clearing the target is not enough, as the unit could pick the foe again from this list. With
  // both empty it stays in Pursuit and idles.
  link->monsters.clear();
  Frames(2);
  EXPECT_EQ(Current(npc), EBehaviorID::Pursuit);
  EXPECT_EQ(Clip(npc), "idle");
  link->monsters.push_back(foe);
  // Once the foe is listed again, 3 is inside the fight distance of 4 but outside atkRange 1, so
  // the unit closes in with Follow instead of fighting at once.
  foe->transform().set_position({3, 0, 0});
  Frames(1);
  EXPECT_EQ(Current(npc), EBehaviorID::Follow);
}

}  // namespace
}  // namespace game
