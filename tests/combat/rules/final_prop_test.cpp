/*
 * Checks how a unit's final attributes are rebuilt from its base data, its bonuses and its active
 * buffs. Two small unit classes route CalcuFinalProp to the hero or monster calculation, and
 * adding or removing a buff triggers the recalculation again. The cases then compare attack, HP
 * and speed with worked values and look at the replay records. HP needs care throughout, since it
 * has to follow a changed maximum without being lost or exceeding it.
 */
#include <gtest/gtest.h>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/buff_fixture.h"
#include "combat/units/combat_att_plus.h"
#include "combat/units/final_prop.h"
#include "data/game_data_mgr.h"
#include "data/hero_unit.h"
#include "data/player_data.h"

namespace game {
namespace {

using testing::BuffRow;
using K = HERO_ATT_KEY;

// A hero of the player's team, recomputed from its record through its bonus set.
class RecordHero : public CombatEntity {
 public:
  std::shared_ptr<CSHeroUnit> tpl = std::make_shared<CSHeroUnit>();
  // Own bonuses are kept in the unit, so they are applied again at each recalculation.
  CombatAttPlus plus;
  void CalcuFinalProp() override { FinalProp::Hero(*this, tpl, plus); }
};

// A monster recomputed from its row.
class RowMonster : public CombatEntity {
 public:
  float baseHp = 0;
  // Monster writes the grown HP back through baseHp, which is how a case can compare it with
  // maxHp.
  void CalcuFinalProp() override { FinalProp::Monster(*this, 300, 40, 50, baseHp); }
};

class FinalPropTest : public testing::BuffTest {};

TEST(CombatAttPlus, BonusesFillTheirAccumulators) {
  CombatAttPlus p;
  // Both numbers of damage_bonus go into one sum, 50 + 100 = 150. For destroy the flat and the
  // percentage part stay apart.
  p.AddPlusAttribute("damage_bonus", 50, 100);
  p.AddPlusAttribute("destory", 3, 4);
  // The key that fills the destroy fields is spelled "destory" above. This spelling and the null
  // key change nothing, as the values 3 and 4 below show.
  p.AddPlusAttribute("destroy", 100, 100);
  p.AddPlusAttribute(nullptr, 1, 1);
  p.AddPlusAttribute("attack", 0, 1000);
  EXPECT_EQ(p.att.damage_bonus, 150u);
  EXPECT_EQ(p.att.destroy, 3u);
  EXPECT_EQ(p.att.destroy_per, 4u);
  // 999 x 1.1 = 1098.9 is cut to 1098, not rounded. In the same way 10.5 + 150 gives 160.
  EXPECT_EQ(p.GetAttribute(K::attack, 999), 1098u);
  EXPECT_EQ(p.GetAttribute(K::damage_bonus, 10.5f), 160u);
  EXPECT_EQ(p.GetAttribute(K::firm, 7.9f), 7u);
  EXPECT_EQ(CombatAttPlus::EnemyToString(K::phy_def), "phy_def");
  p.Clear();
  EXPECT_EQ(p.att.damage_bonus, 0u);
}

TEST_F(FinalPropTest, AnOutOfRangeKeyLogsAndGivesZero) {
  CombatAttPlus p;
  // The base of 5 is not passed through: an unknown key yields 0 and logs its number.
  EXPECT_EQ(p.GetAttribute(static_cast<K>(30), 5), 0u);
  EXPECT_TRUE(LogHas("enmu(HERO_ATT_KEY)没有类型30的对应值......."));
}

TEST_F(FinalPropTest, AHerosAttackGoesThroughLeaderReinforcementOwnBonusAndBuffs) {
  Load({{.id = 1, .fun1 = 50, .para1 = 1000, .fun2 = 61, .para2 = 7}, {.id = 2, .fun1 = 93, .para1 = 100}});
  auto& heroData = *CSGameDataMgr::Instance().heroData;
  heroData.leaderPlusAttDic["attack"] = std::make_shared<CSPlusAtt>("attack", 5, 1000);
  heroData.reinPlusAttDic["attack"] = std::make_shared<CSPlusAtt>("attack", 10, 0);
  auto* u = Unit<RecordHero>("recorded", UnitCamp::FRIEND, {1, 0, 0});
  u->set_unitType(UnitType::Hero);
  u->tpl->attack = 1000;
  u->tpl->hp = 2000;
  u->plus.AddPlusAttribute("attack", 20, 500);
  u->Init();
  u->CalcuFinalProp();
  // The parts do not simply add up. Leader 10 % and reinforcement 10 give 1110, the own 5 % makes
  // 1165.5, the floor gives 1165, and the flat 5 and 20 come last.
  EXPECT_FLOAT_EQ(u->atkPower, 1190) << "5 + 20 + floor(1.05 x (1000 x 1.1 + 10))";
  EXPECT_FLOAT_EQ(u->maxHp, 2000);
  EXPECT_FLOAT_EQ(u->hp(), 2000) << "the HP share stays when the max grows";
  u->buffCtrl->AddBuff(1);
  // 1190 x 1.1 + 7 = 1316, so the percentage is applied before the flat bonus.
  EXPECT_FLOAT_EQ(u->atkPower, 1316) << "+10 % and +7";
  u->buffCtrl->RemoveBuffByID(1);
  u->set_hp(800);  // 40 %: three fifths lost
  // 800 of 2000 HP means 60 % is lost, which is three steps of 20 %. Buff 2 adds 100 per step:
  // 1190 + 300 = 1490.
  EXPECT_FLOAT_EQ(FinalProp::BuffInHp(*u), 3);
  u->buffCtrl->AddBuff(2);
  EXPECT_FLOAT_EQ(u->atkPower, 1490);
}

TEST_F(FinalPropTest, MaxHpChangesKeepTheShareOrCapTheHp) {
  Load({{.id = 1, .fun1 = 53, .para1 = 2000},
        {.id = 2, .fun1 = 53, .para1 = -2000},
        {.id = 3, .fun1 = 53, .para1 = -6000}});
  hero->set_hp(500);
  Ctrl(hero).AddBuff(1);
  // The maximum grows from 1000 to 1200, and half of it is now 600.
  EXPECT_FLOAT_EQ(hero->hp(), 600);
  Ctrl(hero).RemoveBuffByID(1);
  // Removing a buff recalculates the maximum as well, so HP is set back to 500 before each new
  // case.
  hero->set_hp(500);
  Ctrl(hero).AddBuff(2);
  EXPECT_FLOAT_EQ(hero->maxHp, 800);
  // 500 still fits under 800 and stays. With -60 % the maximum is 400, and HP is cut down to it.
  EXPECT_FLOAT_EQ(hero->hp(), 500);
  Ctrl(hero).RemoveBuffByID(2);
  hero->set_hp(500);
  Ctrl(hero).AddBuff(3);
  EXPECT_FLOAT_EQ(hero->hp(), 400);
}

TEST_F(FinalPropTest, AZeroMaxHpNeverDividesTheHp) {
  Load({{.id = 1}});
  // With 0 of 0 HP the share would be 0 / 0, and a NaN would spread into the HP once the maximum
  // is back at 1000.
  hero->maxHp = 0;
  hero->set_hp(0);
  hero->CalcuFinalProp();
  EXPECT_FLOAT_EQ(hero->maxHp, 1000);
  EXPECT_FLOAT_EQ(hero->hp(), 0);
}

TEST_F(FinalPropTest, AMonsterGrowsItsRowByLevel) {
  Load({{.id = 1, .fun1 = 54, .para1 = 1000, .fun2 = 78, .para2 = -20000, .fun3 = 135, .para3 = 500}},
       {{"monsters",
         {"id", "hp", "hp_growup", "hitrate", "hitrate_growup", "crit_hurt", "damage_reflect", "firm"},
         {{"900", "1000", "10.5", "100", "2.5", "15000", "300", "12"}}}});
  link->records.clear();
  auto* m = Unit<RowMonster>("row", UnitCamp::HOSTIL, {3, 0, 0});
  // The id selects the row, and level and scale feed the calculation, so they are set before Init
  // and the buff.
  m->id = 900;
  m->level = 3;
  m->scale = 2;
  m->set_unitType(UnitType::Monster);
  m->Init();
  m->buffCtrl->AddBuff(1);
  // 1000 + 3 x 10.5 = 1031.5 is cut to 1031. The hit rate is likewise cut from 107.5 to 107 before
  // the buff's 10 %.
  EXPECT_FLOAT_EQ(m->baseHp, 1031);
  EXPECT_FLOAT_EQ(m->maxHp, 1031);
  EXPECT_FLOAT_EQ(m->atkPower, 300);
  EXPECT_FLOAT_EQ(m->hits, 107 * 1.1f);
  // -20000 stands for -200 %, which is held at -1.
  EXPECT_FLOAT_EQ(m->cureP, -1) << "healing never falls below none";
  // 15000 / 10000 = 1.5 from the row, plus 500 / 10000 = 0.05 from the buff.
  EXPECT_FLOAT_EQ(m->critHurt, 1.55f);
  EXPECT_FLOAT_EQ(m->rHurt, 0.03f);
  EXPECT_EQ(m->stable, 12);
  EXPECT_FLOAT_EQ(m->modelScale, 2);
  EXPECT_EQ(link->Count(ReplayExecuteType::HeroAttr), 0u) << "monsters record no attribute changes";
}

TEST_F(FinalPropTest, SpeedChangesAreRecordedForTheReplay) {
  Load({{.id = 1, .fun1 = 76, .para1 = 10000}});
  // Earlier records are dropped so that the counts cover this buff alone: one for the change to
  // 0.5 and one for the return to 1.
  link->records.clear();
  Ctrl(hero).AddBuff(1);
  EXPECT_FLOAT_EQ(hero->atkSpeed, 0.5f);
  ASSERT_EQ(link->Count(ReplayExecuteType::HeroAttr), 1u);
  Ctrl(hero).RemoveBuffByID(1);
  EXPECT_FLOAT_EQ(hero->atkSpeed, 1);
  EXPECT_EQ(link->Count(ReplayExecuteType::HeroAttr), 2u);
}

}  // namespace
}  // namespace game
