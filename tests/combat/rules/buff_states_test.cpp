/*
 * Checks buff states that react to hits, time or distance, by adding rows to a hero and a monster
 * and reading back their buff lists and hp. Load must run first in each test, because it fills the
 * tables and then creates both units. States are set off either by calling a Check method directly
 * or by running frames at 30 per second.
 */
#include <gtest/gtest.h>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/buff_fixture.h"
#include "combat/rules/fight_enum.h"
#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"

namespace game {
namespace {

using testing::BuffRow;
// Marks rows that serve only as visible results: the tests look for their ids, not for what they
// do.
constexpr int fAT = 61;

class BuffStatesTest : public testing::BuffTest {};

// Hits 1 and 2 add 21 and 22. Hit 3 reaches para1 = 3, so 30 goes to the foe, the count returns to
// 0 and 20 is added.
TEST_F(BuffStatesTest, PlagueDustGivesChainBuffsByCountAndReleasesOnTheLastHit) {
  Load({{.id = 1,
         .fun1 = 47,
         .para1 = 3,
         .fun2 = 301,
         .para2 = 30,
         .fun3 = 302,
         .para3 = 30,
         .fun4 = 303,
         .para4 = 30,
         .permanent = true},
        {.id = 2, .fun1 = 143, .para1 = 20, .fun2 = 301, .para2 = 21, .fun3 = 302, .para3 = 22, .permanent = true},
        {.id = 20, .fun1 = fAT, .selfRepeat = true},
        {.id = 21, .fun1 = fAT, .selfRepeat = true},
        {.id = 22, .fun1 = fAT, .selfRepeat = true},
        {.id = 30, .fun1 = fAT, .selfRepeat = true}});
  Ctrl(hero).AddBuff(1);
  Ctrl(hero).AddBuff(2);
  for (int hit = 0; hit < 3; ++hit) Ctrl(hero).CheckPlagueDust();
  EXPECT_EQ(Ids(hero), (std::vector<int>{1, 2, 21, 22, 20})) << "counts 1, 2, then the release and count 0";
  EXPECT_EQ(Ids(foe), (std::vector<int>{30})) << "the release threw its buff on the only enemy";
}

TEST_F(BuffStatesTest, ATimeBombExplodesWhenItRunsOutButNotWhenRemoved) {
  Load({{.id = 1, .time = 1, .fun1 = 45, .para1 = 30000, .fun2 = 301, .para2 = 5}, {.id = 5, .fun1 = fAT}});
  // The hero gives the monster the bomb; the blast reaches the hero's enemies around the carrier.
  Ctrl(foe).AddBuff(1, hero);
  Ctrl(foe).RemoveBuffByID(1);
  // Outlasts the bomb's 1 s, so a state left behind by the removal would have gone off by now.
  Seconds(1.5f);
  EXPECT_FALSE(Ctrl(foe).IsHaveBuff(5));
  Ctrl(foe).AddBuff(1, hero);
  EXPECT_EQ(Ctrl(foe).buffStateList.size(), 1u);
  EXPECT_EQ(Ctrl(foe).buffStateList[0]->srcID, hero->id);
  Seconds(1.2f);
  EXPECT_TRUE(Ctrl(foe).IsHaveBuff(5));
  EXPECT_TRUE(Ctrl(foe).buffStateList.empty());
  EXPECT_TRUE(Ctrl(foe).timeBombBuffState.empty());
}

TEST_F(BuffStatesTest, InfectionSpreadsThenWaitsForItsCooldown) {
  Load({{.id = 1, .fun1 = 48, .para1 = 10000, .fun2 = 301, .para2 = 300, .permanent = true},
        {.id = 2, .fun1 = fAT, .anti = 1, .selfRepeat = true}});
  Ctrl(hero).AddBuff(1);
  Seconds(3.1f);  // the record's clock starts at 0
  Ctrl(foe).AddBuff(2, hero);
  EXPECT_EQ(Ids(foe), (std::vector<int>{2, 2})) << "the only enemy got it again from the spread";
  Ctrl(foe).AddBuff(2, hero);
  EXPECT_EQ(Ids(foe).size(), 3u) << "within 3 s of the last spread";
  // Buff 2 lasts 10 s, so the three earlier copies are still held; one new copy plus one spread
  // makes five.
  Seconds(3.1f);
  Ctrl(foe).AddBuff(2, hero);
  EXPECT_EQ(Ids(foe).size(), 5u);
}

TEST_F(BuffStatesTest, FierceWindHitsMarkedEnemiesOnNormalAttacksAndDelaysByDistance) {
  Load({{.id = 1, .fun1 = 144, .para1 = 5, .fun2 = 301, .para2 = 7, .fun3 = 302, .para3 = 8, .permanent = true},
        {.id = 6, .time = 30, .fun1 = 6},
        {.id = 7, .fun1 = fAT},
        {.id = 8, .fun1 = 62}},
       {{"skill", {"id", "type"}, {{"100", "2"}, {"101", "0"}}}});
  foe->transform().set_position({0, 0, 25});
  Ctrl(hero).AddBuff(1);
  Skill normal, ultimate;
  normal.mTplID = 100;
  ultimate.mTplID = 101;
  Ctrl(hero).CheckFierceWind(normal);
  EXPECT_TRUE(Ctrl(foe).buffList.empty()) << "the enemy holds no stun (bit 5)";
  Ctrl(foe).AddBuff(6);
  Ctrl(hero).CheckFierceWind(ultimate);
  EXPECT_EQ(Ids(foe), (std::vector<int>{6}));
  Ctrl(hero).CheckFierceWind(normal);
  EXPECT_EQ(Ids(foe), (std::vector<int>{6, 7}));
  // 2.4 s and then 2.6 s bracket the expected 2.5 s. Buff 6 lasts 30 s, so the mark cannot run out
  // meanwhile.
  Seconds(2.4f);
  EXPECT_FALSE(Ctrl(foe).IsHaveBuff(8));
  Seconds(0.2f);
  EXPECT_TRUE(Ctrl(foe).IsHaveBuff(8)) << "25 units away: 2.5 s later";
}

TEST_F(BuffStatesTest, TheDelayedHpLossTakesTheSourcesAttackOnceAfterTheStateStarts) {
  Load({{.id = 1, .fun1 = 145, .para1 = 5000, .fun2 = 301, .para2 = 100}});
  hero->Base(HERO_ATT_KEY::attack) = 1000;
  hero->CalcuFinalProp();
  Ctrl(foe).AddBuff(1, hero);
  EXPECT_FLOAT_EQ(foe->hp(), 1000);
  Seconds(0.1f);
  // The loss is 600: half of attack 1000 (para1 5000 of 10000) plus para2 100.
  EXPECT_FLOAT_EQ(foe->hp(), 400);
  Seconds(1);
  EXPECT_FLOAT_EQ(foe->hp(), 400);
}

TEST_F(BuffStatesTest, NearDeathProtectionIsFoundBySlotOne) {
  Load({{.id = 1, .fun1 = 16, .para1 = 9, .fun2 = 118, .para2 = 2}, {.id = 2, .fun2 = 16, .para2 = 9}});
  Ctrl(hero).AddBuff(2);
  // Row 2 carries the same 16 and 9 but in the second slot, so the lookup answers 0, meaning none.
  EXPECT_EQ(Ctrl(hero).GetNDPBuffID(9), 0);
  Ctrl(hero).AddBuff(1);
  EXPECT_EQ(Ctrl(hero).GetNDPBuffID(9), 1);
  ASSERT_TRUE(hero->NDPNum);
  EXPECT_EQ(hero->NDPNum->at(1), 2);
  Ctrl(hero).RemoveNDPBuff(1);
  EXPECT_EQ(Ids(hero), (std::vector<int>{2}));
}

}  // namespace
}  // namespace game
