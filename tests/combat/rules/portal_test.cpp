/*
 * Checks the portal, a unit that brings out monsters from a list when it casts. Make writes the
 * spawn settings into the portal row and creates the portal, which turns the text into _cacheList.
 * OnUseingSkill then takes monsters from that list, and UnitUpdate decides whether the portal
 * waits, goes on fighting or dies. Most tests call these two by hand, so a round takes no game
 * time; one lets real casts run over frames. Monsters that have come out stay in PortalEntityList
 * until they die, and the portal's end depends on that list being empty.
 */
#include "combat/rules/portal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/rules/fight_ctrl.h"
#include "combat/rules/fight_enum.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/event_bus.h"
#include "data/combat_cfg.h"
#include "data/map_data.pb.h"
#include "data/unit_cfg.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class PortalTest : public testing::ArenaTest {
 protected:
  std::int32_t wins = 0;

  void SetUp() override {
    ArenaTest::SetUp();
    PreloadEffects();
    // Templates exist for m1 and m2 only. Monster 1005 names the icon "none", which is how a
    // missing resource is tested.
    LoadUnitTemplate("m1");
    LoadUnitTemplate("m2");
    link->container = wf::SceneObject::Create("Monsters");
    link->started = true;
    LoadRows();
    ZEventCenter::AddEventListener("COMBAT_WIN", EventFunc<ZEvent>::FromCallable({3, 4}, [this](ZEvent&) { ++wins; }));
  }

  // The rows load once a test; each portal gets its own spawn settings written into the portal row first.
  void LoadRows() {
    // The identity column decides what comes out: 0 is a monster, 1 a boss, and 5 is a type the
    // portal refuses. The portal's own row has 1 hp.
    Rows({{"monsters",
           {"id", "name", "icon", "identity", "hp", "scale"},
           {{"900", "gate", "portal", "2", "1", "1"},
            {"1001", "imp", "m1", "0", "100", "1"},
            {"1002", "orc", "m2", "0", "100", "2"},
            {"1003", "king", "m1", "1", "100", "1"},
            {"1004", "cart", "m1", "5", "100", "1"},
            {"1005", "ghost", "none", "0", "100", "1"}}},
          {"portal",
           {"id", "theWay", "bigTime", "enemyArr", "brushType", "radius", "active"},
           {{"900", "1", "3", "", "1", "2", "0"}}},
          {"skill",
           {"id", "type", "fun_type", "target", "activecount", "activetime", "cdtime", "if_target", "distance",
            "trigger"},
           {{"1", "1", "0", "1", "1", "0.1", "1", "False", "99", "2"}}},
          {"checkpoint", {"id", "passValue"}, {{"1", "0"}}}});
    link->checkpointId = 1;
  }
  // brushType 1 brings out one monster per cast and 2 a whole group on a ring. theWay 1 ends a
  // round with a timed wait, 2 waits until the monsters are dead. A passValue above 0 is the
  // number of rounds to survive, and a monseterNum above 0 replaces the counts in the text.
  Portal* Make(const std::string& enemyArr, int brushType, int theWay, std::int32_t passValue = 0,
               std::int32_t monseterNum = 0) {
    auto& data = CSDatacfgManager::Instance();
    auto* row = data.GetportalCfg(900);
    // Has to happen before Create, which reads the row. All portals use row 900, so the values
    // stay there until the next Make.
    row->enemyArr = enemyArr, row->brushType = brushType, row->theWay = theWay;
    data.GetcheckpointCfg(1)->passValue = passValue;
    auto* go = UnitObject("portal", {5, 0, 5});
    auto* portal = go->AddComponent<Portal>();
    portal->set_unitType(UnitType::Portal);
    portal->set_MonseterNum(monseterNum);
    JSCLevelMonsterConfig placement;
    placement.set_x(5), placement.set_y(0), placement.set_z(5), placement.set_lv(4);
    portal->Create(*CSDatacfgManager::Instance().GetmonstersCfg(900), placement);
    return portal;
  }
  static EBehaviorID Behavior(Portal* p) { return p->bvrCtrl()->curBehavior()->id(); }
  static Monster* Spawned(Portal* p, std::size_t i) { return dynamic_cast<Monster*>(p->PortalEntityList[i].Raw()); }
  static void KillAll(Portal* p) {
    // Walks over a copy, because a dying monster removes itself from PortalEntityList and would
    // break a loop over the list itself.
    for (auto list = p->PortalEntityList; auto& r : list)
      if (auto* u = r.Alive()) u->Dead();
  }
};

TEST_F(PortalTest, TheSpawnListSplitsIntoGroups) {
  struct Case {
    std::string text;
    std::int32_t monseterNum;
    std::vector<std::int32_t> list;
  };
  // A -1 separates two groups. Empty pieces between semicolons vanish without a separator, but
  // "1001" without a count still counts as a group: it yields no monster and leaves its -1. With
  // monseterNum 3, counts of 2 and 1 both become 3.
  for (const auto& c : std::vector<Case>{{"1001,2;1002,1", 0, {1001, 1001, -1, 1002}},
                                         {"1001,3", 0, {1001, 1001, 1001}},
                                         {"1001;1002,1", 0, {-1, 1002}},
                                         {";;1001,1;", 0, {1001}},
                                         {"1001,2;1002,1", 3, {1001, 1001, 1001, -1, 1002, 1002, 1002}},
                                         {"", 0, {}}}) {
    auto* p = Make(c.text, 1, 1, 0, c.monseterNum);
    EXPECT_EQ(p->_cacheList, c.list) << c.text;
    EXPECT_TRUE(p->isNotSelected);
    EXPECT_EQ(p->unitCamp, UnitCamp::NEUTRAL);
    EXPECT_FALSE(p->children()->activeSelf()) << "active 0 hides the visual";
  }
  // Only the empty text is logged; the other odd texts are accepted silently.
  EXPECT_EQ(LogCount("portal配表中enemyArr=="), 1);
}

TEST_F(PortalTest, TakingFromTheListAndRingPositions) {
  auto* p = Make("1001,2;1002,1;1001,1", 2, 2);
  // Takes a whole group together with the separator behind it, so the next call starts at 1002.
  // TopMonsterId takes one value at a time and does hand out the separator.
  EXPECT_EQ(p->TopMonsterIds(), (std::vector<std::int32_t>{1001, 1001}));
  EXPECT_EQ(p->TopMonsterId(), 1002);
  EXPECT_EQ(p->TopMonsterId(), -1);
  EXPECT_EQ(p->TopMonsterIds(), (std::vector<std::int32_t>{1001}));
  // 0 means that the list is used up, while -1 means that only a group has ended.
  EXPECT_EQ(p->TopMonsterId(), 0);
  EXPECT_TRUE(p->TopMonsterIds().empty());

  EXPECT_TRUE(p->GetPosition(0).empty());
  ASSERT_EQ(p->GetPosition(1).size(), 1u);
  const wf::Vector3 centre = p->position();
  EXPECT_EQ(p->GetPosition(1)[0], centre);
  auto ring = p->GetPosition(3);
  ASSERT_EQ(ring.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(wf::Distance(ring[k], centre), 2, 1e-5f);
    const wf::Vector3 a = ring[k] - centre, b = ring[(k + 1) % 3] - centre;
    // The dot product divided by 4, the square of the radius 2, is the cosine of the angle between
    // neighbours: a third of a turn for three points.
    EXPECT_NEAR(std::acos((a.x * b.x + a.z * b.z) / 4) * 180 / 3.14159265f, 120, 1e-3f);
  }
  EXPECT_NEAR(ring[0].z, 7, 1e-5f) << "the first point straight ahead";
}

TEST_F(PortalTest, SinglesOneACastThenAnEmptyListStopsCasting) {
  auto* p = Make("1001,3", 1, 1);
  // The turn must not matter to a single monster, which comes out at the portal's own position.
  p->transform().set_eulerAngles({0, 90, 0});
  for (int i = 0; i < 3; ++i) p->OnUseingSkill(1);
  ASSERT_EQ(p->PortalEntityList.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    auto* m = Spawned(p, i);
    EXPECT_EQ(m->id, 1001);
    EXPECT_NEAR(m->position().x, 5, 1e-4f);
    EXPECT_NEAR(m->position().z, 5, 1e-4f);
    EXPECT_EQ(m->level, 4);
    EXPECT_EQ(m->parMonster.Raw(), p);
    EXPECT_EQ(m->transform().parent(), &link->container->transform());
    EXPECT_TRUE(m->isAttack) << "activated against the portal";
  }
  EXPECT_EQ(link->npcsAdded.size(), 3u);
  EXPECT_EQ(link->portalBattleStarts, 3);
  // The fourth cast finds nothing left. It stops the casting but does not kill the portal, which
  // lives on until its monsters are dead.
  p->OnUseingSkill(1);
  EXPECT_EQ(Behavior(p), EBehaviorID::None);
  p->UnitUpdate();
  EXPECT_FALSE(p->isDeath) << "its monsters still live";
  KillAll(p);
  EXPECT_TRUE(p->PortalEntityList.empty()) << "dead monsters leave the portal's list";
  p->UnitUpdate();
  EXPECT_TRUE(p->isDeath);
  // The list ran out without a separator, so with single spawns no round was counted.
  EXPECT_EQ(p->curRound(), 0);
  EXPECT_EQ(link->dead.back(), 900) << "the monster side hears of its death";
  Frames(1);
  EXPECT_FALSE(wf::Ref<Portal>(p));
}

TEST_F(PortalTest, GroupsOnARingWaitForTheirDeaths) {
  auto* p = Make("1001,2;1002,2", 2, 2);
  p->OnUseingSkill(1);
  ASSERT_EQ(p->PortalEntityList.size(), 2u);
  // Two points on a ring of radius 2 around z = 5 lie opposite each other, at 7 and 3.
  EXPECT_NEAR(Spawned(p, 0)->position().z, 7, 1e-4f);
  EXPECT_NEAR(Spawned(p, 1)->position().z, 3, 1e-4f);
  EXPECT_EQ(Behavior(p), EBehaviorID::None);
  EXPECT_TRUE(p->isPortalFinish());
  EXPECT_EQ(p->curRound(), 1);
  p->UnitUpdate();
  EXPECT_TRUE(p->isPortalFinish()) << "waits while a monster lives";
  KillAll(p);
  // With no monster left, this update opens the next round and puts the portal back to fighting.
  p->UnitUpdate();
  EXPECT_FALSE(p->isPortalFinish());
  EXPECT_EQ(Behavior(p), EBehaviorID::Fight);
  p->OnUseingSkill(1);
  ASSERT_EQ(p->PortalEntityList.size(), 2u);
  EXPECT_EQ(Spawned(p, 0)->id, 1002);
  EXPECT_FLOAT_EQ(Spawned(p, 0)->transform().localScale().x, 2);
  KillAll(p);
  p->UnitUpdate();
  EXPECT_TRUE(p->isDeath);
  EXPECT_EQ(p->curRound(), 2);
}

TEST_F(PortalTest, TheEndOfASingleGroupWaitsByTimeOrForDeaths) {
  auto* timed = Make("1001,1;1002,1", 1, 1);
  timed->OnUseingSkill(1);
  // The first cast brings out 1001; the second meets the separator, which ends the round without a
  // new monster.
  timed->OnUseingSkill(1);
  EXPECT_EQ(Behavior(timed), EBehaviorID::FightWait);
  EXPECT_TRUE(timed->isPortalFinish());
  EXPECT_EQ(timed->curRound(), 1);

  // The list is just {-1, 1002}, so the very first cast already meets a separator.
  auto* waiting = Make("1001;1002,1", 1, 2);
  waiting->OnUseingSkill(1);
  EXPECT_TRUE(waiting->PortalEntityList.empty()) << "a group without a count gives only its separator";
  EXPECT_EQ(Behavior(waiting), EBehaviorID::None);
  EXPECT_EQ(waiting->curRound(), 1);
  waiting->UnitUpdate();
  EXPECT_EQ(Behavior(waiting), EBehaviorID::Fight) << "nothing to wait for: the next round at once";

  auto* skipping = Make("1001;1002,1", 2, 2);
  skipping->OnUseingSkill(1);
  ASSERT_EQ(skipping->PortalEntityList.size(), 1u) << "a group that yields nothing is skipped, not a dead end";
  EXPECT_EQ(Spawned(skipping, 0)->id, 1002);
}

TEST_F(PortalTest, PassTypeFourWinsAfterItsRoundsAndDiesOnce) {
  link->pass = PassType::PT_alive_boshu;
  // Two groups and a passValue of 2: the last death ends both the list and the required rounds in
  // the same update.
  auto* p = Make("1001,1;1001,1", 2, 2, 2);
  p->OnUseingSkill(1);
  KillAll(p);
  p->UnitUpdate();
  EXPECT_EQ(wins, 0);
  p->OnUseingSkill(1);
  KillAll(p);
  // Taken after the monsters have died, so that their deaths do not count towards the one that is
  // expected.
  const auto deathsBefore = link->dead.size();
  p->UnitUpdate();
  EXPECT_TRUE(p->isDeath);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(link->dead.size(), deathsBefore + 1) << "the list's end and the round count ask for one death";
  p->UnitUpdate();
  p->OnUseingSkill(1);
  EXPECT_EQ(wins, 1) << "a dead portal does nothing";
}

TEST_F(PortalTest, BadEntriesAreLoggedAndUsedUp) {
  auto* p = Make("404,1;1005,1;1004,1;1003,1", 2, 2);
  // Each cast uses up one bad or good group and counts a round, even if nothing came out, which
  // leads to a curRound of 4.
  for (int i = 0; i < 4; ++i) p->OnUseingSkill(1);
  EXPECT_EQ(LogCount("找不到ID为404的配置"), 1);
  EXPECT_EQ(LogCount("找不到名称为none的资源"), 1);
  EXPECT_EQ(LogCount("传送门不可创建类型为5的怪物!!!"), 1);
  ASSERT_EQ(p->PortalEntityList.size(), 1u) << "only the boss came out";
  EXPECT_EQ(link->bossUnit.Raw(), p->PortalEntityList[0].Raw());
  EXPECT_EQ(p->PortalEntityList[0]->unitType(), UnitType::Boss);
  EXPECT_EQ(p->curRound(), 4);
  // Gives the refused monster's object the frame it needs to disappear before the children are
  // counted.
  Frames(1);
  EXPECT_EQ(link->container->transform().childCount(), 1) << "the refused monster's object is gone too";
}

TEST_F(PortalTest, OnceActivatedItsOwnCastsBringOutTheList) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {5, 0, 8});
  hero->set_unitType(UnitType::Hero);
  auto* p = Make("1001,2;1002,1", 1, 1);
  p->skills = "1";
  p->Init();
  p->OnTriggerFun(wf::Ref<CombatEntity>(hero), 365);
  // The 240 frames are an upper limit against a hang; the loop ends as soon as the second imp is
  // out.
  for (int i = 0; i < 240 && p->PortalEntityList.size() < 2; ++i) Frames(1);
  ASSERT_EQ(p->PortalEntityList.size(), 2u) << "two casts, one imp each";
  for (int i = 0; i < 120 && !p->isPortalFinish(); ++i) Frames(1);
  EXPECT_TRUE(p->isPortalFinish()) << "the separator ends the round";
  EXPECT_EQ(Behavior(p), EBehaviorID::FightWait);
}

TEST_F(PortalTest, HitsAndTheEndOfTheFightLeaveItAlone) {
  auto* p = Make("1001,2", 1, 1);
  // 500 damage against 1 hp would kill any unit that takes hits.
  p->BeAttacked(500, nullptr, EDamageType::NORMAL, 0);
  EXPECT_FLOAT_EQ(p->hp(), 1);
  EXPECT_FALSE(p->isDeath);
  // Once the fight is over, a cast brings out nothing although the list still holds two monsters.
  link->battleEnd = true;
  p->OnUseingSkill(1);
  EXPECT_TRUE(p->PortalEntityList.empty());
}

}  // namespace
}  // namespace game
