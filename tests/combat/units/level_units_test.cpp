/*
 * Builds level units from config rows and checks how they react to round events, damage and
 * movement: barrier gates, a gold box, a boss, a friendly guard and an escorted cart. The fixture
 * writes the tables first, then Make or Gate creates a unit and hands it its monsters row, whose
 * id also selects its row in the table for its kind. Tests then dispatch events on the shared bus
 * or run frames, and read the results from the unit and from link. Listeners that capture test
 * locals are removed before the test ends. A last test, without the fixture, covers the hero
 * factory's names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/units/friend_units.h"
#include "combat/units/hero_factory.h"
#include "combat/units/i_behavior_ctrl.h"
#include "combat/units/level_units.h"
#include "core/event_bus.h"
#include "data/map_data.pb.h"
#include "data/unit_cfg.h"
#include "platform/physics/collider.h"
#include "platform/render/effects.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class LevelUnitsTest : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    PreloadEffects();
    // The ids tie the tables together: 11 and 12 have gate rows, 40 and 50 have friendNpc rows. 30
    // has no gate row, which the missing-row test relies on.
    Rows({{"monsters",
           {"id", "name", "hp", "anger_max", "atkrange", "movespeed", "initBehavior", "isHideSummon"},
           {{"11", "gate", "100", "0", "1", "0", "1", "False"},
            {"12", "gate2", "100", "0", "1", "0", "1", "False"},
            {"20", "box", "500", "0", "1", "0", "0", "False"},
            {"30", "boss", "5000", "100", "2", "3", "1", "False"},
            {"40", "guard", "800", "100", "1", "3", "1", "False"},
            {"50", "cart", "2000", "0", "1", "2", "1", "False"}}},
          {"barrierGate",
           {"id", "initState", "openWay", "openParameter", "closeWay", "closeParameter"},
           {{"11", "0", "1", "2", "1", "3"}, {"12", "1", "0", "0", "1", "1"}}},
          {"friendNpc",
           {"id", "fightType", "viewDistance", "fightDistance", "targetPoin", "effect_friend"},
           {{"40", "1", "6", "4", "", "0"}, {"50", "2", "0", "0", "0,0,4;0,0,10", "0"}}},
          {"checkpoint", {"id", "friendNpc"}, {{"1", "40"}}}});
    // Checkpoint 1 names 40 as its friendNpc, so the guard made from row 40 is the one whose state
    // gets reported.
    link->checkpointId = 1;
  }
  // The row must exist, since the lookup result is dereferenced. The point is passed twice, to the
  // object and to the placement, so that both agree.
  template <class T>
  T* Make(std::int32_t row, wf::Vector3 at, UnitCamp camp = UnitCamp::HOSTIL) {
    auto* u = Unit<T>("unit", camp, at);
    JSCLevelMonsterConfig placement;
    placement.set_x(at.x), placement.set_y(at.y), placement.set_z(at.z);
    u->Create(*CSDatacfgManager::Instance().GetmonstersCfg(row), placement);
    return u;
  }
  // Builds the object by hand because a gate works on a collider and a child particle system. They
  // are in place before Create runs.
  BarrierGat* Gate(std::int32_t row) {
    auto* root = wf::SceneObject::Create("gate");
    root->AddComponent<wf::Seeker>();
    root->AddComponent<wf::BoxCollider>()->set_size({4, 2, 1});
    auto* fx = wf::SceneObject::Create("fx");
    fx->transform().SetParent(&root->transform(), false);
    fx->AddComponent<wf::ParticleSystem>();
    auto* gate = root->AddComponent<BarrierGat>();
    JSCLevelMonsterConfig placement;
    gate->Create(*CSDatacfgManager::Instance().GetmonstersCfg(row), placement);
    return gate;
  }
  // Event rounds count from 0 while the gate rows count from 1: row 11 has openParameter 2 and
  // goes up at BATTLE_START with 1, not with 0.
  static void Raise(const char* name, std::int32_t round) {
    ZEventCenter::DispatchEvent(ZEvent(name, wf::Value(round)));
  }
  static EBehaviorID Current(CombatEntity* u) { return u->bvrCtrl()->curBehaviorID(); }
};

TEST_F(LevelUnitsTest, AGateGoesUpAndDownByItsRoundsAndOnlyHidesAtTheLast) {
  link->rounds = 3;
  auto* gate = Gate(11);
  EXPECT_FALSE(gate->IsState);
  EXPECT_FALSE(gate->gameObject().activeSelf());
  EXPECT_EQ(gate->unitCamp, UnitCamp::NEUTRAL);
  EXPECT_TRUE(gate->isNotSelected);
  Raise("BATTLE_START", 0);
  EXPECT_FALSE(gate->IsState);
  Raise("BATTLE_START", 1);
  EXPECT_TRUE(gate->IsState);
  EXPECT_TRUE(gate->boxCollider()->enabled());
  EXPECT_TRUE(gate->gameObject().GetComponentInChildren<wf::ParticleSystem>(true)->isPlaying());
  // With three rounds, index 2 is the last. It matches row 11's closeParameter 3, yet the gate is
  // just deactivated and IsState stays true.
  link->round = 2;
  Raise("BATTLE_ENDED", 2);
  EXPECT_FALSE(gate->gameObject().activeSelf());
  EXPECT_TRUE(gate->IsState) << "the last round only hides it";

  auto* early = Gate(12);
  EXPECT_TRUE(early->IsState && early->gameObject().activeSelf());
  // Round 0 is not the last, so row 12's closeParameter 1 gives a real closing: the state drops
  // and the collider is switched off.
  link->round = 0;
  Raise("BATTLE_ENDED", 0);
  EXPECT_FALSE(early->IsState);
  EXPECT_FALSE(early->boxCollider()->enabled());
}

TEST_F(LevelUnitsTest, AGateWithoutItsRowIsLoggedAndLeftAsMade) {
  // Row 30 is a valid monsters row, so creation gets as far as the gate table and fails there.
  auto* gate = Gate(30);
  EXPECT_TRUE(LogHas("barrierGat配表中找不到ID:30的信息"));
  Raise("BATTLE_START", 1);
  Raise("BATTLE_ENDED", 2);
  EXPECT_FALSE(gate->IsState);
  EXPECT_TRUE(gate->gameObject().activeSelf()) << "the round events pass it by";
}

TEST_F(LevelUnitsTest, AGoldBoxIsShownAtOnceRunsOnlyItsMachineAndDies) {
  auto* box = Make<GoldBox>(20, {0, 0, 0});
  EXPECT_TRUE(box->IsShowRender);
  EXPECT_EQ(box->hatredCtrl, nullptr);
  EXPECT_EQ(box->bvrCtrl()->curBehaviorID(), EBehaviorID::Birth);
  box->OnTriggerBehaivir({});
  EXPECT_EQ(box->bvrCtrl()->curBehavior()->id(), EBehaviorID::None);
  Frames(2);
  // Row 20 gives 500 hp, so a single hit of 1000 kills, even though the machine has been moved to
  // None.
  box->ReduceHP(1000, {}, static_cast<EDamageType>(0));
  EXPECT_TRUE(box->isDeath);
}

TEST_F(LevelUnitsTest, ABossDiesWithTheCameraDashOnceAndKeepsItsTarget) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 3});
  auto* boss = Make<Boss>(30, {0, 0, 0});
  boss->set_unitType(UnitType::Boss);
  boss->set_atkTarget(hero);
  boss->AfterAttack();
  EXPECT_TRUE(boss->_atkTarget == wf::Ref<CombatEntity>(hero));
  boss->ReduceHP(9000, {}, static_cast<EDamageType>(0));
  // The first hit already exceeds the 5000 hp. The second strikes a dead boss and must add neither
  // another blur nor another death entry.
  boss->ReduceHP(9000, {}, static_cast<EDamageType>(0));
  EXPECT_EQ(link->motionBlurs.size(), 1u);
  EXPECT_EQ(link->dead.size(), 1u);
}

TEST_F(LevelUnitsTest, AGuardWalksHomeFromBeyondItsAreaThenPursues) {
  std::vector<std::string> states;
  // The handle is kept because the same one is needed for removal. The lambda refers to a local,
  // so it must not stay registered after the test.
  auto seen = EventFunc<ZEvent>::FromCallable({7, 7}, [&](ZEvent& e) { states.push_back(e.name); });
  ZEventCenter::AddEventListener("FRIEND_NPC_STATE", seen);
  auto* npc = Make<FriendNpc>(40, {0, 0, 0}, UnitCamp::FRIEND);
  EXPECT_EQ(npc->unitType(), UnitType::FriendNpc);
  EXPECT_TRUE(npc->IsShowRender) << "shown at once";
  link->started = true;
  Frames(2);
  EXPECT_EQ(Current(npc), EBehaviorID::Normal);
  npc->OnTriggerFun(Unit("hero", UnitCamp::FRIEND, {0, 0, -3}), 365);
  Frames(18);
  EXPECT_EQ(states.size(), 1u) << "its id is the checkpoint's friendly NPC";
  EXPECT_EQ(Current(npc), EBehaviorID::Pursuit);
  // This is 5 along z from the post, beyond row 40's fightDistance of 4 though within its
  // viewDistance of 6, and one step is enough to turn Pursuit into Move.
  npc->transform().set_position({0, 0.1f, 5});
  Frames(1);
  EXPECT_EQ(Current(npc), EBehaviorID::Move);
  ZEventCenter::RemoveEventListener("FRIEND_NPC_STATE", seen);
}

TEST_F(LevelUnitsTest, TheCartWalksItsRouteReportsProgressAndWins) {
  link->pass = PassType::PT_biaoche;
  link->started = true;
  int wins = 0;
  auto won = EventFunc<ZEvent>::FromCallable({8, 8}, [&](ZEvent&) { ++wins; });
  ZEventCenter::AddEventListener("COMBAT_WIN", won);
  auto* cart = Make<Biaoche>(50, {0, 0, 0}, UnitCamp::FRIEND);
  ASSERT_EQ(cart->targetPointArr.size(), 2u);
  // The route runs from 0 to 4 and on to 10 along z: 4 + 6 = 10.
  EXPECT_NEAR(cart->_maxDis, 10, 0.01f);
  EXPECT_EQ(cart->MoveJindu(), 0);
  Frames(2);
  EXPECT_EQ(Current(cart), EBehaviorID::Move);
  ZEventCenter::DispatchEvent(ZEvent(Biaoche::MOVE_TO_END));
  ZEventCenter::DispatchEvent(ZEvent(Biaoche::MOVE_TO_END));  // two in one frame: two points on
  EXPECT_EQ(cart->_aimCount, 2);
  EXPECT_EQ(wins, 1);
  // _aimCount already equals the two route points, so this event arrives with no point left to aim
  // at.
  ZEventCenter::DispatchEvent(ZEvent(Biaoche::MOVE_TO_END));
  Frames(2);  // past the last point: no point is read beyond the route
  ZEventCenter::RemoveEventListener("COMBAT_WIN", won);
}

TEST_F(LevelUnitsTest, AKilledCartIsRemovedInTheSameFrame) {
  auto* cart = Make<Biaoche>(50, {0, 0, 0}, UnitCamp::FRIEND);
  wf::Ref<CombatEntity> ref(cart);
  Frames(1);
  cart->ReduceHP(5000, {}, static_cast<EDamageType>(0));
  // The death is recorded during the hit itself, before a frame runs; the object goes in the next
  // frame, after which cart must not be used and ref tests false.
  EXPECT_EQ(link->dead.size(), 1u);
  Frames(1);
  EXPECT_FALSE(ref);
  ZEventCenter::DispatchEvent(ZEvent(Biaoche::MOVE_TO_END));  // no listener left behind
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(HeroFactory, NamesTheRemoteOrPlainHeroOnEveryCall) {
  // The second round repeats the calls to show that a name does not depend on earlier ones. A
  // second argument of 0 gives the plain hero, 1 and 2 the remote one, whichever first argument is
  // used here.
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(HeroFactory::Create(1, 1), "RemoteHero");
    EXPECT_EQ(HeroFactory::Create(1, 0), "Hero");
    EXPECT_EQ(HeroFactory::Create(9, 2), "RemoteHero");
  }
}

}  // namespace
}  // namespace game
