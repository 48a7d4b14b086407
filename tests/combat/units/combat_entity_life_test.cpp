/*
 * Follows a CombatEntity from Init through activation, its per-frame update and its death or
 * removal. Ready creates a HookedUnit, gives it a CountingCtrl whose behaviours count their steps,
 * and calls Init. A test then sets state on the unit or on link, which stands for the running
 * fight, steps the arena with Frames at thirty to the second, and reads which parts of the update
 * ran. The step count shows whether the machine was ticked, oneSecTimer and the hooks show the
 * slow part, and health shows the one-second ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/units/combat_entity.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/behaviour_util.h"
#include "core/event_bus.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// A unit kind that counts its hooks and can die inside its 0.2-second hook.
class HookedUnit : public CombatEntity {
 public:
  std::vector<std::string> hooks;
  bool dieOnDelay = false;
  int moves = 0;
  void OnDelayTime() override {
    hooks.push_back("delay");
    // This sets the bare flag instead of calling Dead, so no Death behaviour is entered and the
    // test sees just how the update reacts to it.
    if (dieOnDelay) isDeath = true;
  }
  void OnLevelTime() override { hooks.push_back("level"); }
  void OnAttckTime() override { hooks.push_back("attack"); }
  // Replaces the real movement, so a moving unit stays where it is and the count tells how often
  // the update got this far.
  void UpdateMove() override { ++moves; }
};

class Counting : public IBehavior {
 public:
  explicit Counting(EBehaviorID which) : which_(which) {}
  EBehaviorID id() const override { return which_; }
  void DoEntering() override { ++entries; }
  void DoLeaving() override {}
  // One step stands for one tick of the machine, which is what the tests on stopped updates
  // compare.
  void Reason() override { ++steps; }
  void Action() override {}
  int steps = 0, entries = 0;

 private:
  EBehaviorID which_;
};

// Dies as the real one does: marks the unit dead on entry, and after a few steps clears it, whose machine clear
// leaves this behaviour, which destroys the unit object.
class Dying : public Counting {
 public:
  Dying() : Counting(EBehaviorID::Death) {}
  wf::ValueArray args;
  void SetParams(const wf::ValueArray& a) override { args = a; }
  void DoEntering() override {
    Counting::DoEntering();
    entity->isDeath = true;
  }
  void Reason() override {
    // The equality makes the request for Clear happen once. Clear leaves this behaviour and so
    // reaches DoLeaving before it returns; nothing here may touch the unit afterwards.
    if (++steps == 3) entity->Clear();
  }
  void DoLeaving() override {
    if (auto* u = entity.Alive()) {
      // Delayed calls are stopped before the object goes, so that none is left to run on a removed
      // unit.
      u->StopDelayedCalls();
      wf::Destroy(&u->gameObject());
    }
  }
};

class CountingCtrl : public IBehaviorCtrl {
 public:
  using IBehaviorCtrl::IBehaviorCtrl;
  void Init() override {
    AddBehavior(std::make_shared<Counting>(EBehaviorID::Birth));
    AddBehavior(std::make_shared<Counting>(EBehaviorID::Fight));
    AddBehavior(std::make_shared<Dying>());
    SetCurBehavior(EBehaviorID::Birth, {});
  }
  // The cast is valid because each behaviour added in Init is a Counting or derives from it.
  Counting& current() { return static_cast<Counting&>(*curBehavior()); }
};

class UnitLifeTest : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    // Checkpoint 1 has a boss animation and appear effects, and its camera wait of 0.1 is what
    // Init is later expected to copy. Checkpoint 2 has zeros there, so tests switch to it, before
    // calling Ready, for a fight without either.
    Rows({{"checkpoint",
           {"id", "bossAnimationId", "ifAppear", "Camera_waittime", "energy_rate"},
           {{"1", "5", "1", "0.1", "10000"}, {"2", "0", "0", "0", "10000"}}},
          {"effect", {"id", "srcname"}, {{"365", "aura"}, {"366", "hitfx"}}}});
    link->checkpointId = 1;
    PreloadEffects();
  }
  template <class T = HookedUnit>
  T* Ready(const std::string& name, UnitCamp camp = UnitCamp::HOSTIL, UnitType type = UnitType::Monster) {
    auto* u = Unit<T>(name, camp, {0, 0, 0});
    // Type and controller are set before Init, which fills the machine and decides by the type
    // whether the unit starts visible.
    u->set_unitType(type);
    u->set_bvrCtrl(std::make_shared<CountingCtrl>(u));
    u->Init();
    return u;
  }
  static CountingCtrl& Machine(CombatEntity* u) { return static_cast<CountingCtrl&>(*u->bvrCtrl()); }
  // Reads the renderer itself, so a test can compare what is drawn with the IsShowRender flag.
  static bool Shown(CombatEntity* u) {
    return u->gameObject().GetComponentInChildren<wf::SkinnedMeshRenderer>(true)->enabled();
  }
};

TEST_F(UnitLifeTest, InitBuildsTheUnitAndLeavesItHidden) {
  auto* u = Ready("grunt");
  EXPECT_TRUE(u->fightCtrl && u->buffCtrl && u->hatredCtrl && u->PlotFightMgr);
  EXPECT_TRUE(u->canFight);
  EXPECT_FALSE(u->canMove());
  EXPECT_FLOAT_EQ(u->atkSpeed, 1);
  EXPECT_FLOAT_EQ(u->turningSpeed, 10);
  EXPECT_EQ(u->pointNum, 12);
  EXPECT_EQ(u->isAtkpoint.size(), 12u);
  // The length of the death clip, which Dead later passes on to the Death behaviour.
  EXPECT_FLOAT_EQ(u->deathTime, 1.5f);
  EXPECT_FLOAT_EQ(u->dealyBackMoveCameraTime, 0.1f);
  EXPECT_EQ(u->characterAnim->aniName, "idle");
  EXPECT_TRUE(u->characterAnim->unit == wf::Ref<CombatEntity>(u));
  EXPECT_EQ(Machine(u).curBehaviorID(), EBehaviorID::Birth);

  auto* moveTarget = u->pTarget.Alive();
  ASSERT_TRUE(moveTarget);
  EXPECT_EQ(moveTarget->name(), "grunt_moveTarget");
  EXPECT_FALSE(moveTarget->activeSelf());
  // Move targets hang under one shared root instead of under their unit, so they do not move along
  // with it.
  EXPECT_EQ(moveTarget->transform().parent(), &CombatEntity::moveTargetRoot()->transform());
  EXPECT_EQ(u->target.Alive(), &moveTarget->transform());

  auto* run = u->runEffPS.Alive();
  ASSERT_TRUE(run);
  EXPECT_FALSE(run->isPlaying());
  EXPECT_EQ(run->transform().parent(), &u->transform());
  EXPECT_NEAR(wf::Distance(run->transform().localPosition(), {0, 0.2f, -0.4f}), 0, 1e-5);

  // Hidden covers the flag, the body's renderer, the shadow and the run effect; the unit object
  // itself stays active and keeps updating.
  EXPECT_FALSE(u->IsShowRender);
  EXPECT_FALSE(Shown(u));
  EXPECT_FALSE(u->shadow->enabled());
  EXPECT_FALSE(run->gameObject().activeSelf());
}

TEST_F(UnitLifeTest, OnlyABossWithAnEntranceShowIsOnStageFromTheStart) {
  EXPECT_TRUE(Ready("boss", UnitCamp::HOSTIL, UnitType::Boss)->IsShowRender);
  EXPECT_FALSE(Ready("elite", UnitCamp::HOSTIL, UnitType::Monster)->IsShowRender);
  link->checkpointId = 2;
  EXPECT_FALSE(Ready("plain boss", UnitCamp::HOSTIL, UnitType::Boss)->IsShowRender);
}

TEST_F(UnitLifeTest, EffectRowsGiveTheAuraAndTheHitEffectAndAMissingOneIsNamed) {
  LoadEffect("aura");
  auto* u = Unit<HookedUnit>("mage", UnitCamp::HOSTIL, {0, 0, 0});
  u->elementEff = 365;
  u->atkedEff = 366;
  u->Init();
  EXPECT_EQ(u->AtkedEffName, "hitfx");
  EXPECT_TRUE(u->transform().Find("aura(Clone)")) << "the aura hangs under the unit";

  auto* v = Unit<HookedUnit>("odd", UnitCamp::HOSTIL, {0, 0, 0});
  // No effect row has this id. Init logs the unit's name and the id, and still builds the
  // controllers.
  v->elementEff = 999;
  v->Init();
  EXPECT_TRUE(LogHas("odd: effect row 999 is missing"));
  EXPECT_TRUE(v->fightCtrl) << "Init goes on";
}

TEST_F(UnitLifeTest, ActivationShowsTheUnitBehindItsBirthEffectOnce) {
  auto* u = Ready("grunt");
  u->IsBirthEffect = true;
  u->OnTriggerFun(42);
  ASSERT_EQ(link->effects.size(), 1u);
  EXPECT_EQ(link->effects[0].id, 42);
  EXPECT_FALSE(u->IsShowRender);
  // The effect comes at once and the unit later: still hidden after 23 frames (about 0.77 s),
  // shown by frame 25 (about 0.83 s).
  Frames(23);
  EXPECT_FALSE(u->IsShowRender);
  Frames(2);
  EXPECT_TRUE(u->IsShowRender);
  EXPECT_TRUE(Shown(u));
  u->OnTriggerFun(42);
  EXPECT_EQ(link->effects.size(), 1u) << "a shown unit ignores a second activation";
}

TEST_F(UnitLifeTest, ASummonedMonsterWalksInWithoutBirthEffectButStillLate) {
  auto* u = Ready("summon");
  u->IsBirthEffect = true;
  u->isSummoning = true;
  u->OnTriggerFun(42);
  EXPECT_TRUE(link->effects.empty());
  EXPECT_FALSE(u->IsShowRender);
  Frames(25);
  EXPECT_TRUE(u->IsShowRender);
}

TEST_F(UnitLifeTest, WithoutAppearEffectsActivationShowsAtOnce) {
  link->checkpointId = 2;
  auto* u = Ready("grunt");
  u->IsBirthEffect = true;
  u->OnTriggerFun(42);
  EXPECT_TRUE(u->IsShowRender);
  EXPECT_TRUE(link->effects.empty());
}

TEST_F(UnitLifeTest, ADestroyedUnitsDelayedCallsNeverRun) {
  auto* u = Ready("grunt");
  u->IsBirthEffect = true;
  u->OnTriggerFun(42);
  ASSERT_EQ(u->delayList.size(), 2u);
  // The ids are copied because the unit empties its own list when it is destroyed.
  auto ids = u->delayList;
  wf::Destroy(&u->gameObject());
  Frames(1);
  for (auto id : ids) EXPECT_FALSE(BehaviourUtil::IsPending(id));
  EXPECT_TRUE(u->delayList.empty());
}

TEST_F(UnitLifeTest, ARegenerationThatAppearsHealsOnTheNextFrameThenEverySecond) {
  auto* u = Ready("grunt");
  u->set_hp(500);
  // With no regeneration to apply, one and a half seconds pass and no new wait is started. That is
  // why the amount set next heals on the very next frame.
  Frames(45);
  EXPECT_FLOAT_EQ(u->hp(), 500);
  u->HPRstNum = 20;
  Frames(1);
  EXPECT_FLOAT_EQ(u->hp(), 520);
  // This completes 30 frames since the heal was set, still short of a second one; the two frames
  // after it leave room for rounding.
  Frames(29);
  EXPECT_FLOAT_EQ(u->hp(), 520);
  Frames(2);
  EXPECT_FLOAT_EQ(u->hp(), 540);
}

TEST_F(UnitLifeTest, ADamageAuraWithNobodyInReachStillWaitsASecond) {
  auto* u = Ready("burner");
  u->buffCtrl->realBuffState = EBuffState::AURA_REDUCEHP;
  // The radius is given in ten-thousandths of a unit: 20000 / 10000 = 2, so a hero at 1 is hit and
  // one at 5 is not.
  u->AuraReduceHPRadius = 20000;  // two units
  u->AuraReduceHPNum = 10;
  // The aura ticks on this frame with nobody near and starts its one-second wait all the same. The
  // hero that arrives next therefore goes unhurt for 27 more frames.
  Frames(1);
  auto* hero = Unit("hero", UnitCamp::FRIEND, {1, 0, 0});
  Frames(27);
  EXPECT_FLOAT_EQ(hero->hp(), 1000);
  Frames(4);
  EXPECT_FLOAT_EQ(hero->hp(), 990);
  auto* far = Unit("far hero", UnitCamp::FRIEND, {5, 0, 0});
  Frames(31);
  EXPECT_FLOAT_EQ(hero->hp(), 980);
  EXPECT_FLOAT_EQ(far->hp(), 1000);
}

TEST_F(UnitLifeTest, AnImmediateTickCutsTheAmountAndWaitsLongerForTheNext) {
  auto* u = Ready("grunt");
  u->set_hp(500);
  // The fraction is dropped before healing, 20.7 to 20, so health ends at 520. A direct call also
  // sets the next wait to 1.1 s.
  u->HPRstNum = 20.7f;
  u->OneSecAddHP();
  EXPECT_FLOAT_EQ(u->hp(), 520);
  EXPECT_FLOAT_EQ(u->oneSecAddHPTickTime, 1.1f);
}

TEST_F(UnitLifeTest, GadAndDevilUnitsRunTheirSkillsButNotTheirMachine) {
  for (auto type : {UnitType::Gad, UnitType::Devil, UnitType::Monster}) {
    auto* u = Ready("unit", UnitCamp::HOSTIL, type);
    Frames(3);
    // All three kinds get the same three frames; the machine of Gad and Devil must not step once.
    EXPECT_EQ(Machine(u).current().steps, type == UnitType::Monster ? 3 : 0) << static_cast<int>(type);
  }
}

TEST_F(UnitLifeTest, PausedUpdateKeepsTheHitEffectsRunningButNoTickTimerOrMove) {
  auto* u = Ready("grunt");
  u->buffCtrl->realBuffState = EBuffState::PAUSE_UPDATE;
  u->set_hp(500);
  u->HPRstNum = 20;
  u->atkedEffpsTimes[0] = 0.5f;
  u->set_canMove(true);
  Frames(10);
  EXPECT_FLOAT_EQ(u->hp(), 500);
  EXPECT_FLOAT_EQ(u->oneSecTimer, 0);
  EXPECT_EQ(u->moves, 0);
  EXPECT_EQ(Machine(u).current().steps, 0);
  // The hit effect timer runs down through the pause: 0.5 - 10 / 30 is about 0.17.
  EXPECT_LT(u->atkedEffpsTimes[0], 0.2f);
}

TEST_F(UnitLifeTest, AWonFightStopsTheHeroesAtTheFreezeStepButNotTheMonsters) {
  auto* hero = Ready("hero", UnitCamp::FRIEND, UnitType::Hero);
  auto* monster = Ready("monster");
  link->win = true;
  Frames(3);
  EXPECT_FLOAT_EQ(hero->oneSecTimer, 0);
  EXPECT_EQ(Machine(hero).current().steps, 0);
  EXPECT_GT(monster->oneSecTimer, 0);
  EXPECT_EQ(Machine(monster).current().steps, 3);
}

TEST_F(UnitLifeTest, TheSlowHooksRunInOrderWhenMoreThanAFifthOfASecondHasPassed) {
  auto* u = Ready("grunt");
  // The expected count, with the same float sums the unit makes.
  int expected = 0;
  float t = 0;
  for (int i = 0; i < 60; ++i) {
    t += 1.0f / 30;
    // The comparison is strict and six frames add up to almost exactly 0.2, so rounding decides
    // whether a round takes six or seven. Repeating the sums avoids a fixed count that might be
    // off. The timer restarts from zero, without carrying over the excess.
    if (t > 0.2f) ++expected, t = 0;
  }
  Frames(60);
  ASSERT_EQ(u->hooks.size(), 3u * static_cast<std::size_t>(expected));
  EXPECT_EQ((std::vector<std::string>(u->hooks.begin(), u->hooks.begin() + 3)),
            (std::vector<std::string>{"delay", "level", "attack"}));
}

TEST_F(UnitLifeTest, DyingInTheDelayHookEndsTheUpdateAtOnce) {
  auto* u = Ready("grunt");
  u->dieOnDelay = true;
  Frames(10);
  // The level and attack hooks of the same round are skipped, and later frames add nothing because
  // a dead unit no longer reaches its hooks.
  EXPECT_EQ(u->hooks, (std::vector<std::string>{"delay"}));
  EXPECT_GT(u->oneSecTimer, 0.2f) << "the timer is not reset";
}

TEST_F(UnitLifeTest, NothingRunsWithoutAFightOrDuringTheShows) {
  auto* u = Ready("grunt");
  link->bossShow = true;
  Frames(3);
  EXPECT_EQ(Machine(u).current().steps, 0);
  link->bossShow = false;
  link->cameraAnimation = true;
  Frames(3);
  EXPECT_EQ(Machine(u).current().steps, 0);
  link->cameraAnimation = false;
  // The fight itself is removed here, and a unit created afterwards must stay idle too.
  wf::Destroy(link->driver.Alive());
  Frames(1);
  auto* late = Ready("no fight");
  Frames(3);
  EXPECT_EQ(Machine(late).current().steps, 0);
}

TEST_F(UnitLifeTest, ADeadUnitOnlyTicksItsMachine) {
  auto* u = Ready("grunt");
  u->isDeath = true;
  u->set_hp(500);
  u->HPRstNum = 20;
  Frames(5);
  // The machine has to go on after death, since it is the Death behaviour's steps that lead to the
  // unit's removal.
  EXPECT_EQ(Machine(u).current().steps, 5);
  EXPECT_FLOAT_EQ(u->hp(), 500);
  EXPECT_FLOAT_EQ(u->oneSecTimer, 0);
}

TEST_F(UnitLifeTest, ThePlotAndTheEndOfBattleStopTheUpdateAfterTheHitEffects) {
  auto* u = Ready("grunt");
  u->atkedEffpsTimes[2] = 1;
  link->ploting = true;
  Frames(3);
  EXPECT_EQ(Machine(u).current().steps, 0);
  EXPECT_LT(u->atkedEffpsTimes[2], 1);
  link->cameraShot = true;  // a camera shot lets the plot go on
  Frames(1);
  EXPECT_EQ(Machine(u).current().steps, 1);
  link->battleEnd = true;
  // The camera shot is still on, so this also shows that it does not lift the stop at the end of
  // the battle.
  Frames(1);
  EXPECT_EQ(Machine(u).current().steps, 1);
}

TEST_F(UnitLifeTest, TheCaptainTakesTheCameraWhileMovingAndGivesItBackAfterItsDelay) {
  auto* c = Ready("captain", UnitCamp::FRIEND, UnitType::Captain);
  c->set_canMove(true);
  Frames(1);
  ASSERT_EQ(link->cameraFollows.size(), 1u);
  EXPECT_TRUE(link->cameraFollows[0].first);
  c->set_canMove(false);
  c->canAttack = true;
  // The wait is the 0.1 s from the checkpoint row, about three frames. Two more frames bring the
  // camera back, and further requests by then are allowed for.
  Frames(3);
  EXPECT_EQ(link->cameraFollows.size(), 1u) << "0.1 s to wait";
  Frames(2);
  ASSERT_GE(link->cameraFollows.size(), 2u);
  EXPECT_FALSE(link->cameraFollows[1].first);
}

TEST_F(UnitLifeTest, SuperArmorComesBackForMonstersOnlyAndRuneMarksLapse) {
  auto* m = Ready("monster");
  auto* h = Ready("hero", UnitCamp::FRIEND, UnitType::Hero);
  for (auto* u : {static_cast<CombatEntity*>(m), static_cast<CombatEntity*>(h)}) {
    u->superArmor = 30;
    u->curSuperArmor = -1;
    // Both times run out within the three frames, 0.1 s against 0.05 s. The monster's armour
    // returns to its full 30 and the hero's stays broken; of the rune counts runeNum drops to 0,
    // while runeNumAllSkill is kept.
    u->curSuperArmorTime = 0.05f;
    u->runeTime = 0.05f;
    u->runeNum = 2;
    u->runeNumAllSkill = 2;
  }
  Frames(3);
  EXPECT_FLOAT_EQ(m->curSuperArmor, 30);
  EXPECT_FLOAT_EQ(h->curSuperArmor, -1);
  EXPECT_EQ(m->runeNum, 0);
  EXPECT_EQ(m->runeNumAllSkill, 2);
}

TEST_F(UnitLifeTest, AMovingUnitWalksAndAStandingOneIdlesBeforeTheBattle) {
  auto* u = Ready("grunt");
  u->set_canMove(true);
  Frames(2);
  EXPECT_EQ(u->moves, 2);
  u->set_canMove(false);
  // Before the battle starts a standing unit is put back to idle within a frame, though attack is
  // a one-second clip. Once battleStart is set the same clip is left to play.
  u->characterAnim->Play("attack", 0, true);
  Frames(1);
  EXPECT_EQ(u->characterAnim->aniName, "idle");
  link->battleStart = true;
  u->characterAnim->Play("attack", 0, true);
  Frames(1);
  EXPECT_EQ(u->characterAnim->aniName, "attack");
}

TEST_F(UnitLifeTest, FocusAttackSetsTheTargetAndAsksForFight) {
  auto* u = Ready("grunt");
  auto* hero = Ready("hero", UnitCamp::FRIEND, UnitType::Hero);
  u->FocusAttack(hero);
  EXPECT_EQ(u->_atkTarget.Alive(), hero);
  EXPECT_EQ(Machine(u).curBehaviorID(), EBehaviorID::Fight);
}

TEST_F(UnitLifeTest, AUnitKilledByItsOwnTickDiesOnceAndIsRemovedByItsDeath) {
  auto* u = Ready("fading");
  std::vector<std::string> events;
  auto listen = EventFunc<ZEvent>::FromCallable({1, 1}, [&](ZEvent& e) { events.push_back(e.name); });
  ZEventCenter::AddEventListener("OTHERDEAD", listen);
  u->set_hp(5);
  // The tick takes 10 from 5, and health stops at 0 instead of going negative.
  u->HPSecDecNum = 10;
  Frames(1);
  EXPECT_FLOAT_EQ(u->hp(), 0);
  EXPECT_TRUE(u->isDeath);
  EXPECT_EQ(Machine(u).curBehaviorID(), EBehaviorID::Death);
  auto& dying = static_cast<Dying&>(*Machine(u).curBehavior());
  ASSERT_EQ(dying.args.size(), 1u);
  EXPECT_FLOAT_EQ(dying.args[0].AsFloat(), 1.5f) << "the death clip's length";
  EXPECT_EQ(link->Count(ReplayExecuteType::Dead), 1u);
  u->Dead();
  EXPECT_EQ(events.size(), 1u) << "a second death only logs";
  EXPECT_TRUE(LogHas("fading 已经死亡怎么还死..."));
  wf::Ref<CombatEntity> ref(u);
  // Dying clears the unit on its third step, so five frames are enough. After this u and dying
  // refer to destroyed objects, and the Ref is the one thing left to ask.
  Frames(5);
  EXPECT_FALSE(ref) << "the Death behaviour's end removed the unit";
  // The listener captures the local events list by reference, so it has to be taken off before the
  // test returns.
  ZEventCenter::RemoveEventListener("OTHERDEAD", listen);
}

TEST_F(UnitLifeTest, LeavingTheSceneMidFightLeavesNoCallToRunOnAGoneUnit) {
  auto* u = Ready("grunt");
  u->IsBirthEffect = true;
  u->OnTriggerFun(42);
  // Appearing, the shader refresh and the path request are all started before the scene goes, so
  // that work from several sources may be outstanding at once.
  u->RefreshShader();
  u->set_canMove(true);
  u->Arrive({3, 0, 3});
  wf::SceneWorld::Instance().ResetActiveScene("next");
  // Forty frames, about 1.3 s, outlast the appearance delay. The count takes no unit and so covers
  // whatever is still queued anywhere.
  Frames(40);
  EXPECT_EQ(BehaviourUtil::PendingCount(), 0u);
}

TEST_F(UnitLifeTest, ClearStopsTheUnitAndDropsItsMachineAndSkills) {
  auto* u = Ready("grunt");
  u->Clear();
  EXPECT_FALSE(u->enabled());
  EXPECT_FALSE(u->fightCtrl);
  EXPECT_FALSE(u->PlotFightMgr);
  // The controller object stays on the unit and just loses its table of behaviours, which is why
  // Machine can still be called here.
  EXPECT_FALSE(Machine(u).behaviors);
  u->Clear();  // a second clear finds nothing left to do
  Frames(2);
}

}  // namespace
}  // namespace game
