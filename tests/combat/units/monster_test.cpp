/*
 * Follows a monster from its config row through activation to its death. Tables fills the config,
 * Spawn creates a monster from a row and a placement, and the tests then read its attributes, its
 * current behaviour, or what the fixture's link and the event bus report. Tables has to run before
 * Spawn, which looks the row up there. Mode settings on the link, such as function, pass and
 * checkpointId, are set before the spawns they are meant to affect. Creation, the first behaviour
 * and removal are spread over time, so tests step frames between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/units/i_behavior_ctrl.h"
#include "combat/units/monster.h"
#include "core/event_bus.h"
#include "data/game_data_mgr.h"
#include "data/map_data.pb.h"
#include "data/mode_data.h"
#include "data/unit_cfg.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// The cells of each monster row below are matched to these names by position, so a column added or
// moved here needs the same change in all three rows.
const std::vector<std::string> kMonsterColumns = {"id",
                                                  "name",
                                                  "scale",
                                                  "halfwidth",
                                                  "atkrange",
                                                  "movespeed",
                                                  "identity",
                                                  "attack",
                                                  "phy_def",
                                                  "mag_def",
                                                  "hp",
                                                  "hitrate",
                                                  "crit",
                                                  "crit_hurt",
                                                  "damage_bonus",
                                                  "super_armor",
                                                  "anger_initial",
                                                  "anger_max",
                                                  "attack_growup",
                                                  "hp_growup",
                                                  "phydef_growup",
                                                  "crit_growup",
                                                  "real_damage",
                                                  "real_damage_growup",
                                                  "dropId",
                                                  "dropNum",
                                                  "initBehavior",
                                                  "isHideSummon"};

class MonsterTest : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    PreloadEffects();
  }
  // Rows: monster 1 plain, 2 a boss with a drop, 3 a hidden summon; checkpoint 1 with lineup rage.
  void Tables() {
    // Cells are text, as in a config sheet. crit_hurt, damage_bonus and super_armor are in
    // ten-thousandths: 15000 reads as 1.5 and 3000 as 30 %.
    Rows({{"monsters",
           kMonsterColumns,
           {{"1",    "imp",  "1.5", "0.4", "2",   "3",    "0",    "100", "20", "10", "1000", "50", "7", "15000",
             "2500", "3000", "40",  "100", "2.5", "10.5", "1.25", "0.5", "5",  "2",  "0",    "0",  "1", "False"},
            {"2", "ogre", "1", "1",   "2", "3", "1", "500", "0", "0", "9000", "0", "0", "0",
             "0", "0",    "0", "100", "0", "0", "0", "0",   "0", "0", "81",   "3", "1", "False"},
            {"3", "shade", "1", "0.5", "2", "3", "0", "10", "0", "0", "100", "0", "0", "0",
             "0", "0",     "0", "100", "0", "0", "0", "0",  "0", "0", "0",   "0", "1", "True"}}},
          {"checkpoint",
           {"id", "loc1_anger", "loc2_anger", "loc3_anger", "loc4_anger", "ifAppear"},
           {{"1", "10", "0", "30", "40", "1"}}},
          {"enemy_drop", {"id", "type"}, {{"81", "1"}, {"82", "5"}, {"83", "6"}}}});
    // Selects the checkpoint row above, from which robots take their lineup rage.
    link->checkpointId = 1;
  }
  // The type is set before Create, since creation depends on it: a Boss in a friend boss fight,
  // for example, looks for the shared record. The config lookup is dereferenced without a check,
  // so row must be an id that Tables has loaded. The type comes from the argument alone, so
  // Spawn(2) without one sets Monster even for the ogre.
  Monster* Spawn(std::int32_t row, std::int32_t lv = 4, UnitType type = UnitType::Monster) {
    auto* m = Unit<Monster>("monster", UnitCamp::HOSTIL, {0, 0, 0});
    m->set_unitType(type);
    JSCLevelMonsterConfig placement;
    placement.set_x(2), placement.set_y(0), placement.set_z(3), placement.set_rot(90), placement.set_lv(lv);
    m->Create(*CSDatacfgManager::Instance().GetmonstersCfg(row), placement);
    return m;
  }
  static EBehaviorID Current(CombatEntity* u) { return u->bvrCtrl()->curBehaviorID(); }
};

TEST_F(MonsterTest, CreationGrowsTheRowByTheLevel) {
  Tables();
  auto* m = Spawn(1, 4);
  // Level 4: attack 100 + 4 x 2.5, HP 1000 + 4 x 10.5, physical defence 20 + 4 x 1.25, crit 7 + 4 x 0.5.
  EXPECT_FLOAT_EQ(m->atkPower, 110);
  EXPECT_FLOAT_EQ(m->baseAtk, 110);
  EXPECT_FLOAT_EQ(m->maxHp, 1042);
  EXPECT_FLOAT_EQ(m->hp(), 1042);
  EXPECT_FLOAT_EQ(m->baseHp, 1042);
  EXPECT_FLOAT_EQ(m->PD, 25);
  EXPECT_FLOAT_EQ(m->MD, 10);
  EXPECT_FLOAT_EQ(m->crit, 9);
  // The row's real damage with its growth: 5 + 4 x 2.
  EXPECT_FLOAT_EQ(m->finalHurt, 13);
  EXPECT_FLOAT_EQ(m->critHurt, 1.5f);
  EXPECT_FLOAT_EQ(m->hurtP, 1.25f);  // the recomputation that ends creation adds the unit base of 1
  EXPECT_EQ(m->superArmor, 312) << "30 % of 1042, truncated";
  EXPECT_FLOAT_EQ(m->rage, 40);
  EXPECT_EQ(m->dropRwards.size(), 0u);
  // The placement asks for height 0, and creation puts the monster 0.1 above it.
  EXPECT_NEAR(m->position().y, 0.1f, 1e-5);
  EXPECT_NEAR(m->transform().localScale().x, 1.5f, 1e-6);
  EXPECT_EQ(m->gameObject().tag(), "Enemy");
  EXPECT_EQ(m->unitCamp, UnitCamp::HOSTIL);
  EXPECT_EQ(Current(m), EBehaviorID::Birth);
  EXPECT_FALSE(m->IsShowRender) << "hidden until activated";
}

TEST_F(MonsterTest, ABossInAFriendBossFightResumesTheSharedBoss) {
  Tables();
  link->function = FunctionType::CBT_Friend_boss;
  auto& data = CSGameDataMgr::Instance();
  data.playerData->power = 177;
  // Spawned before CurBossUnit is filled, to cover the fallback: the 9000 HP of the row stay.
  auto* logged = Spawn(2, 4, UnitType::Boss);  // no shared record: logged, config values kept
  EXPECT_FLOAT_EQ(logged->maxHp, 9000);
  EXPECT_TRUE(LogHas("shared boss"));
  // From here on a shared record exists. Its monsterID matches the row spawned next, and its hp is
  // below its maxHp, so a resumed boss can be told from a fresh one.
  data.bossData->CurBossUnit = std::make_shared<CSBossUnit>(nlohmann::ordered_json{{"bossId", "b1"},
                                                                                   {"type", 0},
                                                                                   {"progress", 0},
                                                                                   {"isOwner", 1},
                                                                                   {"invited", 0},
                                                                                   {"lv", 1},
                                                                                   {"hp", 1234},
                                                                                   {"monsterID", 2},
                                                                                   {"survivalTime", 0},
                                                                                   {"maxHp", 50000}});
  auto* boss = Spawn(2, 4, UnitType::Boss);
  EXPECT_FLOAT_EQ(boss->maxHp, 50000);
  // The boss goes on with the HP left in the record and does not start at full health.
  EXPECT_FLOAT_EQ(boss->hp(), 1234);
  // The row's attack of 500 does not survive in this mode.
  EXPECT_FLOAT_EQ(boss->atkPower, 14);
  EXPECT_FLOAT_EQ(boss->baseHp, 50000);  // the recomputation that ends creation takes the shared record's
}

TEST_F(MonsterTest, RobotOpponentsTakeTheirLineupRageInOrder) {
  Tables();
  // Starts the lineup from zero, because the place of a robot follows from how many monsters the
  // list holds when it is created.
  link->monsters.clear();
  std::vector<float> rages;
  for (int i = 0; i < 5; ++i) {
    auto* m = Unit<Monster>("robot", UnitCamp::HOSTIL, {0, 0, 0});
    // Unit has already listed the new monster. Taking it out again makes the list hold i monsters
    // during Create, so the first robot gets loc1_anger and the fourth loc4_anger.
    link->monsters.pop_back();  // counted once it is created, as the spawner lists it
    m->set_unitType(UnitType::RobotNPC);
    JSCLevelMonsterConfig placement;
    m->Create(*CSDatacfgManager::Instance().GetmonstersCfg(1), placement);
    link->monsters.push_back(m);
    rages.push_back(m->rage);
  }
  // Second place: loc2_anger is 0, so the row's 40 is used. The fifth robot has no column left and
  // does not get that fallback.
  EXPECT_EQ(rages, (std::vector<float>{10, 40, 30, 40, 0})) << "a 0 falls back to anger_initial; the fifth keeps 0";
}

TEST_F(MonsterTest, SummonAttributesComeFromTheSummoner) {
  Tables();
  auto* m = Spawn(1);
  // Replaces the maximum and the current HP together, so the summon starts at full health with 300
  // in place of 1042.
  m->SetMosterAttribute("hp", 300);
  m->SetMosterAttribute("attack", 45);
  m->SetMosterAttribute("speed", 9);
  EXPECT_FLOAT_EQ(m->maxHp, 300);
  EXPECT_FLOAT_EQ(m->hp(), 300);
  EXPECT_FLOAT_EQ(m->atkPower, 45);
  // The speed of 9 is not taken over; runSpeed stays at 1.
  EXPECT_FLOAT_EQ(m->runSpeed, 1);
}

TEST_F(MonsterTest, ActivationStartsTheFirstBehaviourHalfASecondLater) {
  Tables();
  link->started = true;
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 8});
  auto* m = Spawn(1);
  // Two frames take the monster from Birth to Normal, the state in which it waits for its trigger.
  Frames(2);
  ASSERT_EQ(Current(m), EBehaviorID::Normal);
  m->OnTriggerFun(hero, 365);
  EXPECT_TRUE(m->IsShowRender);
  // Ten frames are about 0.33 s, too early for the first behaviour. The eight after them bring the
  // wait to 0.6 s, past the half second.
  Frames(10);
  EXPECT_EQ(Current(m), EBehaviorID::Normal);
  Frames(8);
  EXPECT_EQ(Current(m), EBehaviorID::Follow);
  m->OnTriggerFun(hero, 365);  // activated once only
  EXPECT_EQ(Current(m), EBehaviorID::Follow);

  auto* hidden = Spawn(3);
  Frames(2);
  hidden->OnTriggerFun(hero, 365);
  // Sixteen frames are about 0.53 s, enough for an ordinary monster to have started.
  Frames(16);
  EXPECT_EQ(Current(hidden), EBehaviorID::Normal) << "a hidden summon takes no first behaviour";
  // The two listeners are m and hidden.
  EXPECT_EQ(ZEventCenter::E().ListenerCount("PLOT_END"), 2u) << "but it hears the bus";
  // Set before the next spawn. In this pass the same row ends up in Wander instead of Follow.
  link->pass = PassType::PT_KillTipAttrMonster;
  auto* wanderer = Spawn(1);
  Frames(50);
  wanderer->OnTriggerFun(hero, 365);
  Frames(16);
  EXPECT_EQ(Current(wanderer), EBehaviorID::Wander);
}

TEST_F(MonsterTest, AUnitRemovedBeforeItsFirstBehaviourIsLeftAlone) {
  Tables();
  auto* m = Spawn(1);
  Frames(1);
  m->OnTriggerFun(Unit("hero", UnitCamp::FRIEND, {0, 0, 8}), 365);
  // Destroyed while the half-second wait is still pending. The twenty frames after it, about 0.67
  // s, carry the test past the moment at which the behaviour would have started.
  wf::Destroy(&m->gameObject());
  Frames(20);  // the delayed step finds nothing to start
  SUCCEED();
}

TEST_F(MonsterTest, DeathTellsTheMonsterSideOnceAndDropsByType) {
  struct Case {
    std::int32_t drop;  // its type: 81 copper, 82 a daily prop, 83 a buff
    std::size_t drops;
    bool daily;
  };
  Tables();
  for (auto c : {Case{81, 1, false}, Case{82, 1, true}, Case{83, 0, false}}) {
    // The link collects over the whole test, so the reports of the previous case are cleared
    // before the next boss spawns.
    link->dying.clear(), link->dead.clear(), link->drops.clear();
    auto* boss = Spawn(2);
    // The row's dropNum of 3 still makes a single entry, which is then swapped for the drop of
    // this case.
    ASSERT_EQ(boss->dropRwards.size(), 1u);
    boss->dropRwards = {std::make_shared<EnemyDropData>(c.drop, 1)};
    Frames(1);
    // Far more than the 9000 HP of the row, so this one hit kills.
    boss->ReduceHP(100000, {}, static_cast<EDamageType>(0));
    EXPECT_TRUE(boss->dropRwards.empty()) << c.drop;
    // The buff drop is used up like the others, as the empty list shows, but never reaches the
    // link as a drop.
    ASSERT_EQ(link->drops.size(), c.drops) << c.drop;
    if (c.drops) {
      EXPECT_EQ(link->drops[0].second, c.daily) << c.drop;
    }
    // A second hit and a Suicide on the corpse try both ways of dying again; each list must still
    // hold the single id 2.
    boss->ReduceHP(100000, {}, static_cast<EDamageType>(0));
    boss->Suicide();
    EXPECT_EQ(link->dying, std::vector<std::int32_t>{2}) << "a corpse hit again is not reported again";
    EXPECT_EQ(link->dead, std::vector<std::int32_t>{2});
  }
}

TEST_F(MonsterTest, AWinDeathIsNotCountedAndDropsNothing) {
  Tables();
  // Row 2 carries a drop, so the empty drop list below comes from the kind of death and not from a
  // lack of loot.
  auto* boss = Spawn(2);
  Frames(1);
  boss->WinDead();
  EXPECT_TRUE(boss->isDeath);
  EXPECT_TRUE(link->dead.empty());
  EXPECT_TRUE(link->drops.empty());
}

TEST_F(MonsterTest, ARemovedMonsterNoLongerHearsTheBus) {
  Tables();
  auto* m = Spawn(1);
  Frames(1);
  m->isImmediateActive = true;
  m->OnTriggerFun(Unit("hero", UnitCamp::FRIEND, {0, 0, 8}), 365);
  // Clear runs before the object is destroyed. The events sent afterwards would reach a monster
  // that no longer exists if a listener had stayed on the bus.
  m->Clear();
  wf::Destroy(&m->gameObject());
  Frames(1);
  ZEventCenter::DispatchEvent(ZEvent("OTHERDEAD", wf::Value(5), wf::Value(0), wf::Value(true)));
  ZEventCenter::DispatchEvent(ZEvent("PLOT_END", wf::Value(1)));
  EXPECT_EQ(ZEventCenter::E().ListenerCount("OTHERDEAD"), 0u);
}

}  // namespace
}  // namespace game
