/*
 * Checks heroes from their building out of a record or a table row, through moves, rounds and
 * arrivals, to their death, and then the hostile hero NPCs, which share the tables and records.
 * The fixture loads small text tables, and the tests build records from them and hand these to
 * Create, which fills the unit's values, skills and behaviour control. The link object stands for
 * the fight's driver: tests set its flags to choose a situation and read back what the hero
 * reported to it. Its flags and lists stay as they are between the cases of one test, so loops
 * reset what they count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/units/bvr_requests.h"
#include "combat/units/hero.h"
#include "combat/units/hero_npc.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/event_bus.h"
#include "data/game_data_mgr.h"
#include "data/map_data.pb.h"
#include "data/player_data.h"
#include "data/skill_cfg.h"
#include "data/unit_cfg.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// The rows in SetUp give their values in this order, so a new column needs a value at the same
// place in both hero rows.
const std::vector<std::string> kHeroColumns = {
    "id",  "name",           "icon",          "largeIcon",      "atktype",  "attack",      "phy_def", "mag_def",
    "hp",  "crit",           "anger_initial", "anger_max",      "atkrange", "movespeed",   "skills",  "rim",
    "rgb", "quatilyforshow", "ifeffects",     "findEnemyRange", "sex",      "damage_bonus"};

class HeroTest : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    PreloadEffects();
    // The tests lean on the differences between the rows. Hero 1 has no skills of its own, hero 2
    // has 31 and 32. Checkpoint 1 gives rage for slots 1, 3 and 4 but 0 for slot 2, and checkpoint
    // 2 gives none at all.
    Rows({{"heros",
           kHeroColumns,
           {{"1",   "guan", "guan", "guan_l", "0",   "120",     "30", "20", "2000", "15", "20",
             "100", "2",    "4",    "",       "1.5", "255,0,0", "3",  "1",  "8",    "1",  "2500"},
            {"2",  "huang", "huang", "",      "1", "90", "10", "10", "1500", "0", "0",
             "80", "6",     "3",     "31,32", "0", "",   "2",  "0",  "9",    "2", "0"}}},
          {"checkpoint",
           {"id", "loc1_anger", "loc2_anger", "loc3_anger", "loc4_anger", "ifAppear", "IsExtryHero", "hero_Pos",
            "hero_Px", "loseValue"},
           {{"1", "10", "0", "30", "40", "1", "False", "", "0", "3"},
            {"2", "0", "0", "0", "0", "1", "True", "5,0,5", "90", "3"}}},
          {"skill", {"id", "type"}, {{"1", "0"}, {"2", "5"}, {"3", "2"}}},
          {"skill_upgrade",
           {"id", "skill_id", "skill_level"},
           {{"100", "1", "2"}, {"200", "2", "1"}, {"300", "3", "1"}}},
          {"JJCCoefficient", {"id", "attack", "phy_def", "mag_def", "hp"}, {{"7", "20000", "0", "0", "5000"}}}});
    link->checkpointId = 1;
  }

  static herosCfg* Row(std::int32_t id) { return CSDatacfgManager::Instance().GetherosCfg(id); }
  // Makes a record at level 10 that is ready to fight. Row and lineup can be chosen, since the row
  // gives the values and the lineup picks the slot whose rage the checkpoint hands out.
  static HeroUnitPtr Record(std::uint32_t id, std::int32_t row = 1, std::int32_t lineup = 1) {
    auto r = std::make_shared<CSHeroUnit>(id, Row(row));
    r->Init();
    r->lv = 10;
    r->lineup = static_cast<HERO_LINEUP>(lineup);
    r->state = HERO_STATE::HS_FIGHTING;
    return r;
  }
  // A hero outside every list, as a spawner has it before it joins the team.
  Hero* Bare(const std::string& name = "hero") { return UnitObject(name, {0, 0, 0})->AddComponent<Hero>(); }
  Hero* Spawn(const HeroUnitPtr& r) {
    auto* h = Bare();
    h->Create(r);
    return h;
  }
  static EBehaviorID Current(CombatEntity* u) { return u->bvrCtrl()->curBehaviorID(); }
};

TEST_F(HeroTest, BuildsFromItsRecordThroughTheBonusSet) {
  auto r = Record(1);
  // Shares are stored in ten-thousandths: 500 becomes 0.05. In the same way the row's damage bonus
  // of 2500 becomes the 0.25 in the hurtP of 1.25.
  r->crit_per = 500;
  Hero* h = Spawn(r);
  EXPECT_EQ(h->id, 1);
  EXPECT_EQ(h->showname, "guan");
  EXPECT_EQ(h->gameObject().name(), "guan");
  EXPECT_EQ(h->gameObject().tag(), "Hero");
  EXPECT_EQ(h->largeIcon, "guan_l");
  EXPECT_EQ(h->unitCamp, UnitCamp::FRIEND);
  EXPECT_EQ(h->unitTag, UnitTag::Hero);
  EXPECT_EQ(h->atkUnitTag, UnitTag::Enemy);
  EXPECT_FLOAT_EQ(h->atkPower, 120);
  EXPECT_FLOAT_EQ(h->PD, 30);
  EXPECT_FLOAT_EQ(h->maxHp, 2000);
  EXPECT_FLOAT_EQ(h->hp(), 2000);
  EXPECT_FLOAT_EQ(h->crit, 15);
  EXPECT_FLOAT_EQ(h->critP, 0.05f);
  EXPECT_FLOAT_EQ(h->hurtP, 1.25f);  // the recomputation adds the unit base of 1
  EXPECT_FLOAT_EQ(h->atkRange, 2);
  EXPECT_FLOAT_EQ(h->originSpeed, 4);
  EXPECT_FLOAT_EQ(h->findEnemyRange, 8);
  EXPECT_FLOAT_EQ(h->maxRage, 100);
  EXPECT_EQ(h->IntelligenceTip, 3);
  EXPECT_FALSE(h->IsBattling);
  ASSERT_TRUE(h->bvrCtrl());
  EXPECT_FLOAT_EQ(link->herosMaxHp, 2000);
  EXPECT_TRUE(ZEventCenter::E().HasEventListener("BATTLE_ENDED"));
}

TEST_F(HeroTest, LineupRageThenCarriedRageAndHp) {
  struct Case {
    // A value of -1 means that nothing was carried over, while 0 is a real value and empties the
    // bar. The Per fields are shares in percent, and the plain ones are absolute and win over the
    // share: a rage share of 50 with an absolute 30 gives 30.
    std::int32_t lineup, hpPer, hp, mpPer, mp;
    float wantHp, wantRage;
  };
  const Case cases[] = {
      {1, -1, -1, -1, -1, 2000, 10},                                // slot rage of the checkpoint
      {2, -1, -1, -1, -1, 2000, 20},                                // slot rage 0: the record's initial rage
      {3, -1, -1, -1, -1, 2000, 30}, {5, -1, -1, -1, -1, 2000, 0},  // lineup 5 takes none
      {1, 50, -1, -1, -1, 1000, 10}, {1, 50, 0, -1, -1, 0, 10},     // an absolute 0 beats the share
      {1, -1, 700, -1, -1, 700, 10}, {1, -1, -1, 0, -1, 2000, 0},   // a share of 0 clears lineup rage
      {1, -1, -1, 50, -1, 2000, 50}, {1, -1, -1, 50, 30, 2000, 30},
  };
  for (const Case& c : cases) {
    auto r = Record(1, 1, c.lineup);
    r->residual_hpPer = c.hpPer, r->residual_hp = c.hp, r->residual_mpPer = c.mpPer, r->residual_mp = c.mp;
    Hero* h = Spawn(r);
    EXPECT_FLOAT_EQ(h->hp(), c.wantHp) << c.lineup << " " << c.hpPer << " " << c.hp;
    EXPECT_FLOAT_EQ(h->rage, c.wantRage) << c.lineup << " " << c.mpPer << " " << c.mp;
  }
}

TEST_F(HeroTest, RepeatedSkillsKeepTheFirstAndAwakenedListsPairUp) {
  auto r = Record(1);
  // The two entries for 7 are separate objects with the same id, so the repeat has to be found by
  // id and not by pointer.
  r->skillList = {std::make_shared<CSSkillData>(7), std::make_shared<CSSkillData>(7), std::make_shared<CSSkillData>(8)};
  // Three ids meet one grade, so the lists are cut to the one full pair of 1 and 9. Code that
  // walks both lists with a single index then stays within them.
  r->godEquipAwakenSkillIDs = {1, 2, 3};
  r->godEquipAwakenSkillGradeIDs = {9};
  Hero* h = Spawn(r);
  EXPECT_EQ(h->skills, "7,8");
  EXPECT_EQ(h->skillDic.size(), 2u);
  EXPECT_EQ(h->godEquipAwakenSkillIDs, std::vector<std::int32_t>{1});
  EXPECT_EQ(h->godEquipAwakenSkillGradeIDs, std::vector<std::int32_t>{9});
  EXPECT_EQ(LogCount("skill 7 is listed twice"), 1);
}

TEST_F(HeroTest, BuildsFromARowAtAStandPoint) {
  JSCLevelHeroPointConfig point;
  point.set_x(1), point.set_y(0), point.set_z(2), point.set_rot(90);
  Hero* h = Bare();
  h->Create(*Row(2), point, nullptr);
  ASSERT_TRUE(h->tpl);
  // Without a given list the record gets level 99 and makes its skills from the row's "31,32".
  // With a list, as further down, the level is 1 and the row's skills are left out.
  EXPECT_EQ(h->tpl->lv, 99u);
  ASSERT_EQ(h->tpl->skillList.size(), 2u);
  for (auto& s : h->tpl->skillList) {
    EXPECT_EQ(s->level, 1u);
    EXPECT_EQ(s->state, 1u);
    EXPECT_TRUE(s->noUpgrade);
  }
  EXPECT_EQ(h->skills, "31,32");
  EXPECT_EQ(h->tpl->lineup, HERO_LINEUP::HL_ONE);  // nobody in the team yet
  EXPECT_EQ(h->unitType(), UnitType::Hero);
  // The point lies at height 0, so the start position is not a plain copy of it.
  EXPECT_FLOAT_EQ(h->startPos.y, 0.1f);
  EXPECT_FLOAT_EQ(h->position().x, 1);
  EXPECT_FLOAT_EQ(h->maxRage, 80);

  // Hero 2's row still names 31 and 32; finding just 40 below shows that the given list replaces
  // them and is not added to them.
  std::vector<std::shared_ptr<CSSkillData>> given = {std::make_shared<CSSkillData>(40, 3, 1, -1)};
  Hero* g = Bare("given");
  g->Create(*Row(2), point, &given);
  EXPECT_EQ(g->tpl->lv, 1u);
  EXPECT_EQ(g->skills, "40");
}

TEST_F(HeroTest, ActivationAlwaysShowsTheHeroAppearEffect) {
  JSCLevelHeroPointConfig point;
  Hero* h = Bare();
  h->Create(*Row(1), point, nullptr);  // the row asks for a birth effect
  h->OnTriggerFun(12);
  // The row asks for a birth effect as well, yet a single effect is expected, so the two must not
  // both be shown.
  ASSERT_EQ(link->effects.size(), 1u);
  EXPECT_EQ(link->effects[0].id, 366);
  EXPECT_TRUE(h->isAttack);
  EXPECT_TRUE(ZEventCenter::E().HasEventListener("OTHERDEAD"));
}

TEST_F(HeroTest, OnlyTheCaptainTakesTapMoves) {
  Hero* h = Spawn(Record(1));
  h->set_unitType(UnitType::Hero);
  const EBehaviorID before = Current(h);
  const float speed = h->speed;
  // A hero who is not the captain must ignore the tap completely, keeping both its behaviour and
  // its speed.
  h->SingleMove({3, 0, 3}, true);
  EXPECT_EQ(Current(h), before);
  EXPECT_FLOAT_EQ(h->speed, speed);

  h->set_unitType(UnitType::Captain);
  h->SingleMove({3, 0, 3}, true);
  EXPECT_EQ(Current(h), EBehaviorID::ForceMove);
  // The origin speed of row 1 is 4, so at a run speed of 1 the forced walk goes at 8.
  EXPECT_FLOAT_EQ(h->speed, h->originSpeed * h->runSpeed * 2);
}

TEST_F(HeroTest, FollowersCatchUpWithTheCaptain) {
  Hero* captain = Spawn(Record(1));
  captain->set_unitType(UnitType::Captain);
  // The captain has 2 left to go, which is what the followers are measured against.
  captain->pTarget->transform().set_position({0, 0, 2});
  link->captainUnit = captain;
  struct Case {
    float distance, factor;
  };
  // A follower with more way left than the captain speeds up, one with less slows down, and one
  // with the same keeps its pace. With row 2's speed of 3 that is 5.1, 2.4 and 3.
  for (const Case& c : {Case{6, 1.7f}, Case{1, 0.8f}, Case{2, 1}}) {
    Hero* f = Spawn(Record(2, 2));
    f->set_unitType(UnitType::Hero);
    f->IsAutoMove = true;
    f->pTarget->transform().set_position({c.distance, 0, 0});
    f->AutoFastRun();
    EXPECT_FLOAT_EQ(f->speed, f->originSpeed * c.factor) << c.distance;
  }
}

TEST_F(HeroTest, ArrivalUnderTheWaitFlagStopsAndTellsTheHerosOwnDispatcher) {
  Hero* h = Spawn(Record(1));
  int heard = 0;
  struct Ear {
    int* n;
    void On(ZEvent&) { ++*n; }
  } ear{&heard};
  h->eventDispatch.AddEventListener(Hero::TARGET_REACHED, EventFunc<ZEvent>::Bind<&Ear::On>(&ear));
  // While the driver waits for arrivals, the hero stops and reports to its own dispatcher.
  link->waitTargetReached = true;
  h->bStartMove = true;
  h->OnTargetReached();
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(h->bStartMove);
  EXPECT_TRUE(h->IsAIMoveEndReached);

  link->waitTargetReached = false;
  // Set moving again, so that the stop below is a real change.
  h->set_canMove(true);
  h->OnTargetReached();  // no battle, no auto mode: the hero stands
  EXPECT_FALSE(h->canMove());
  // Without the wait flag this second arrival was not reported, so the count has not moved.
  EXPECT_EQ(heard, 1);
}

TEST_F(HeroTest, RoundsRaiseAndLowerTheDriversBattleFlagAndTheCaptainMarchesOn) {
  Hero* h = Spawn(Record(1));
  h->set_unitType(UnitType::Captain);
  // The check stays armed until it finds an enemy. An empty search must neither start the battle
  // nor use the check up.
  h->IsCheckTarget = true;
  h->OnCheckTarget();  // nobody hostile yet
  EXPECT_FALSE(link->battleStart);
  EXPECT_TRUE(h->IsCheckTarget);

  // At distance 6 the imp is within the search range of 8 but outside the attack range of 2, so
  // the hero has to walk before it can fight.
  Unit("imp", UnitCamp::HOSTIL, {0, 0, 6});
  h->OnCheckTarget();
  EXPECT_TRUE(link->battleStart);
  EXPECT_FALSE(h->IsCheckTarget);
  EXPECT_EQ(Current(h), EBehaviorID::Follow) << "the check finds the imp and walks up to it";

  link->autoMode = true;
  ZEvent ended("BATTLE_ENDED");
  h->OnCurHostMonsterDead(ended);
  EXPECT_FALSE(link->battleStart);
  EXPECT_EQ(Current(h), EBehaviorID::Normal);
  EXPECT_EQ(link->autoModes, std::vector<bool>{true}) << "the captain restarts the march with the auto flag";

  // Raised again by hand, because the round before lowered it; otherwise a handler that wrongly
  // lowered it could not be noticed.
  link->battleStart = true;
  link->win = true;
  h->OnCurHostMonsterDead(ended);  // a won fight changes nothing
  EXPECT_TRUE(link->battleStart);
  EXPECT_EQ(link->autoModes.size(), 1u);
}

TEST_F(HeroTest, ArrivalInBattleFollowsTheNavigationModeAndOutsideItTheAutoMode) {
  struct Case {
    bool battle;
    std::int32_t navigation;
    bool shifted, autoMode, captain;
    EBehaviorID want;
    std::size_t marchStarts;
  };
  const Case cases[] = {
      {true, 3, false, false, false, EBehaviorID::Normal, 0},  // full free: back to choosing
      {true, 3, true, false, false, EBehaviorID::Move, 0},     // full free while shifted: only the speed
      {true, 1, false, false, false, EBehaviorID::Fight, 0},   // locked on the target
      {true, 2, false, false, false, EBehaviorID::Fight, 0},
      {false, 1, false, true, true, EBehaviorID::Move, 1},   // the captain marches on
      {false, 1, false, true, false, EBehaviorID::Move, 0},  // a follower only stops
  };
  for (const Case& c : cases) {
    Hero* h = Spawn(Record(1));
    h->set_unitType(c.captain ? UnitType::Captain : UnitType::Hero);
    // Each case begins in Move, so a case that wants Move shows that the arrival asked for no
    // other behaviour.
    RequestBehavior(h, EBehaviorID::Move, {wf::Value(wf::Vector3{0, 0, 4})});
    ASSERT_EQ(Current(h), EBehaviorID::Move);
    link->battleStart = c.battle, link->navigation = c.navigation, link->autoMode = c.autoMode;
    // The driver's list is shared by the cases and would otherwise carry the captain's march over
    // into the next one.
    link->autoModes.clear();
    h->set_forceShift(c.shifted);
    // Set away from 1, so that the reset on arrival can be seen.
    h->SetRunSpeed(2);
    h->OnTargetReached();
    EXPECT_EQ(Current(h), c.want) << c.battle << " " << c.navigation << " " << c.shifted << " " << c.captain;
    EXPECT_EQ(link->autoModes.size(), c.marchStarts) << c.battle << " " << c.captain;
    EXPECT_FLOAT_EQ(h->runSpeed, 1) << "every arrival ends at run speed 1";
    EXPECT_TRUE(h->IsAIMoveEndReached);
  }
}

TEST_F(HeroTest, TheTeamHearsOfADeathBeforeAndAfterTheHerosOwnOnlyOnce) {
  Hero* h = Spawn(Record(1));
  h->Dead();
  h->Dead();  // a corpse hit again
  using Told = std::vector<std::pair<std::int32_t, bool>>;
  // Each pair holds the hero's id and a flag that is false in the notice before its own death and
  // true in the one after. One entry in each list shows that the second call was stopped before
  // either notice.
  EXPECT_EQ(link->heroesDying, (Told{{1, false}}));
  EXPECT_EQ(link->heroesDead, (Told{{1, true}}));
  EXPECT_TRUE(h->skillDic.empty());
}

TEST_F(HeroTest, SkillUpgradeRowsByTypeAndLevel) {
  ASSERT_TRUE(CSDatacfgManager::Instance().GetskillCfg(1));
  // Makes sure the tables were really loaded: several lookups below expect -1, which empty tables
  // would give as well.
  ASSERT_EQ(CSDatacfgManager::Instance().Getskill_upgradeCfgDic().size(), 3u);
  // The answer is the id of the upgrade row and not a level: skill 1 at level 2 is row 100. A
  // level without a row, like 3, gives -1.
  EXPECT_EQ(Hero::SkillUpId(1, 2), 100);
  EXPECT_EQ(Hero::SkillUpId(1, 3), -1);
  EXPECT_EQ(Hero::SkillUpId(2, 1), 200);
  EXPECT_EQ(Hero::SkillUpId(2, 0), -1);  // type 5 only from level 1 on
  EXPECT_EQ(Hero::SkillUpId(3, 1), -1);  // other types are never looked up
  EXPECT_EQ(Hero::SkillUpId(9, 1), -1);
  EXPECT_EQ(LogCount("skill 9: no skill row"), 1);
}

TEST_F(HeroTest, AMissingRowIsLoggedAndTheHeroIsNotBuilt) {
  Hero* h = Bare();
  // The record exists but has no table row behind it. Create has to stop before it stores the
  // record or builds the behaviour control, so both are still empty afterwards.
  h->Create(std::make_shared<CSHeroUnit>(404, nullptr));
  EXPECT_EQ(LogCount("hero 404: no heros row"), 1);
  EXPECT_FALSE(h->tpl);
  EXPECT_FALSE(h->bvrCtrl());
}

// ---- Hero NPCs. ----

class HeroNpcTest : public HeroTest {
 protected:
  // Builds an NPC from a record and a level point, without adding it to the driver's list of
  // hostiles. That matters below, where the length of this list decides the lineup.
  HeroNpc* SpawnNpc(const HeroUnitPtr& r) {
    auto* n = UnitObject("npc", {0, 0, 0})->AddComponent<HeroNpc>();
    JSCLevelMonsterConfig at;
    at.set_x(2), at.set_y(0), at.set_z(3), at.set_rot(0);
    n->Create(r, at);
    return n;
  }
};

TEST_F(HeroNpcTest, BuildsAsAHostileHeroWithLineupFromTheHostiles) {
  HeroNpc* first = SpawnNpc(Record(1));
  EXPECT_EQ(first->unitCamp, UnitCamp::HOSTIL);
  EXPECT_EQ(first->gameObject().tag(), "Hero");
  EXPECT_EQ(first->unitTag, UnitTag::Hero);
  EXPECT_TRUE(first->isInFinish);
  EXPECT_FLOAT_EQ(first->startPos.y, 0.1f);
  EXPECT_FLOAT_EQ(first->rage, 10);  // no hostile yet: lineup 1
  EXPECT_FLOAT_EQ(first->maxHp, 2000);

  // These two units do join the hostiles, so the next NPC counts as the third and gets the 30 of
  // slot 3. Three more make five, which is past the last slot.
  for (int i = 0; i < 2; ++i) Unit("m", UnitCamp::HOSTIL, {0, 0, 0});
  EXPECT_FLOAT_EQ(SpawnNpc(Record(1))->rage, 30);  // the third takes slot 3
  for (int i = 0; i < 3; ++i) Unit("m", UnitCamp::HOSTIL, {0, 0, 0});
  EXPECT_FLOAT_EQ(SpawnNpc(Record(1))->rage, 0);  // five hostiles: no lineup rage
  link->checkpointId = 2;
  // Cut back to two hostiles, so that the NPC takes slot 3 again, this time under a checkpoint
  // that gives it 0. The record's initial rage of 20 then steps in.
  link->monsters.resize(2);
  EXPECT_FLOAT_EQ(SpawnNpc(Record(1))->rage, 20);  // slot 3 gives 0: the record's own

  HeroNpc* moved = SpawnNpc(Record(1));
  const wf::Vector3 at = moved->position();
  // Changes where the NPC is recorded to start, but does not move it there.
  moved->InitPos({9, 0, 9}, wf::AngleAxis(45, {0, 1, 0}));
  EXPECT_FLOAT_EQ(moved->startPos.x, 9);
  EXPECT_FLOAT_EQ(moved->position().x, at.x);
}

TEST_F(HeroNpcTest, ARankCoefficientBelowOneWholeMultipleLeavesHpAlone) {
  link->function = FunctionType::CBT_Kruunu;
  auto other = std::make_shared<CSOtherPlayer>();
  // Rank 7 leads to the coefficient row with 5000 for hp, which is half of one whole in
  // ten-thousandths. Less than one whole adds nothing, so hp stays at 2000 and is neither halved
  // nor emptied.
  other->rank = 7;
  other->roleId = 55;
  // Has to be in place before the NPC is built, since building it reads the other player's rank
  // and role id.
  CSGameDataMgr::Instance().playerData->currentOtherPlayer = other;
  HeroNpc* n = SpawnNpc(Record(1));
  EXPECT_EQ(n->playerId, 55u);
  EXPECT_FLOAT_EQ(n->maxHp, 2000);
  EXPECT_FLOAT_EQ(n->hp(), 2000);
}

TEST_F(HeroNpcTest, DiesOnceByTheMonsterRules) {
  HeroNpc* n = SpawnNpc(Record(1));
  // Put in by hand because the record brings no skills; without it the check for an empty table
  // would pass even if Dead cleared nothing.
  n->skillDic[1] = std::make_shared<CSSkillData>(1);
  n->Dead();
  n->Dead();
  // The death is reported with the NPC's id in the driver's list of dead, once for two calls.
  EXPECT_EQ(link->dead, std::vector<std::int32_t>{1});
  EXPECT_TRUE(n->skillDic.empty());
}

}  // namespace
}  // namespace game
