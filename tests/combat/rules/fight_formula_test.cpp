/*
 * Checks the separate parts of the fight formula: band chances, the kind of a hit, level and
 * element factors, the resist roll and the total of a damaging buff. Each case writes the
 * attributes it needs on two units and compares the result with hand-worked values. Only the hit
 * kind is sampled from real rolls, because its check is about which outcomes can occur; the resist
 * roll is passed in as an argument.
 */
#include "combat/rules/fight_formula.h"

#include <set>

#include "support/arena_fixture.h"

namespace game {
namespace {

class FightFormulaTest : public testing::ArenaTest {
 protected:
  CombatEntity* self = nullptr;
  CombatEntity* target = nullptr;
  void SetUp() override {
    ArenaTest::SetUp();
    self = Unit("self", UnitCamp::FRIEND, {0, 0, 0}, false);
    target = Unit("target", UnitCamp::HOSTIL, {1, 0, 0}, false);
  }
  std::set<EDamageType> Kinds(std::int32_t skillID) {
    std::set<EDamageType> seen;
    // 400 rolls make it very unlikely to miss even a narrow band: one of 0.03 stays unseen with a
    // chance of about 0.97^400, roughly 5 in a million.
    for (int i = 0; i < 400; ++i) seen.insert(FightFormula::GetDamageType(*self, *target, skillID));
    return seen;
  }
};

TEST_F(FightFormulaTest, BandChanceGrowsWithTheDifferenceAndIsClamped) {
  // The chance is d / (d + 4000) + 0.03 plus the second argument, clamped to 0 and the third. 1000
  // gives 0.2 + 0.03 = 0.23, and 4000 gives 0.53, cut to 0.5.
  EXPECT_FLOAT_EQ(FightFormula::BandChance(1000, 0, 0.5f), 0.23f);
  EXPECT_FLOAT_EQ(FightFormula::BandChance(4000, 0, 0.5f), 0.5f);
  // At -4000 the divisor is zero, so the result must be 0 even though the second argument adds
  // 0.2.
  EXPECT_FLOAT_EQ(FightFormula::BandChance(-4000, 0.2f, 1), 0);
  EXPECT_FLOAT_EQ(FightFormula::BandChance(-3999, 0, 1), 0);  // clamped up from below zero
  EXPECT_FLOAT_EQ(FightFormula::BandChance(0, 0.1f, 1), 0.13f);
  EXPECT_FLOAT_EQ(FightFormula::RangeValue(3, 0, 2), 2);
  EXPECT_FLOAT_EQ(FightFormula::RangeValue(-3, 0, 2), 0);
}

TEST_F(FightFormulaTest, OnlyANormalAttackIsDodged) {
  Rows({{"skill", {"id", "type"}, {{"1", "0"}, {"2", "2"}, {"3", "3"}}}});
  target->dodge = 8000;      // pD 0.5
  // 8000 / 12000 + 0.03 is about 0.70. Starting at 0.5, the block band runs past 1 and leaves no
  // room for a critical or normal hit of skill 2.
  target->withstand = 8000;  // the block band covers the rest of the roll
  EXPECT_EQ(Kinds(2), (std::set<EDamageType>{EDamageType::DODGE, EDamageType::WITHSTAND}));
  // For a rage skill a roll inside the dodge band counts as NORMAL. The band keeps its place, so
  // block still starts at 0.5.
  EXPECT_EQ(Kinds(1), (std::set<EDamageType>{EDamageType::NORMAL, EDamageType::WITHSTAND}));
  EXPECT_EQ(Kinds(3), (std::set<EDamageType>{EDamageType::NORMAL}));  // a combo skill always hits plainly
  target->dodge = -4000;  // no dodge band, so the critical band starts at the bottom of the roll
  target->withstand = -4000;
  self->crit = 80000;
  auto kinds = Kinds(2);
  EXPECT_FALSE(kinds.count(EDamageType::DODGE));
  EXPECT_FALSE(kinds.count(EDamageType::WITHSTAND));
  EXPECT_TRUE(kinds.count(EDamageType::CRIT));
}

TEST_F(FightFormulaTest, LevelFactorOnlyWhereTheCheckpointRepressesAndClamped) {
  Rows({{"checkpoint", {"id", "islvrepress"}, {{"1", "1"}, {"2", "0"}}}});
  self->level = 50;
  target->level = 30;
  // Without a checkpoint the factor is 0, so the lookup must cope with an id that has no row.
  EXPECT_FLOAT_EQ(FightFormula::GetLevelStifle(*self, *target), 0);  // no checkpoint
  link->checkpointId = 2;
  EXPECT_FLOAT_EQ(FightFormula::GetLevelStifle(*self, *target), 0);
  link->checkpointId = 1;
  // The factor is not proportional to the gap: 20 levels ahead gives 0.2, while 5 levels behind
  // already gives -0.1.
  EXPECT_FLOAT_EQ(FightFormula::GetLevelStifle(*self, *target), 0.2f);
  self->level = 25;
  EXPECT_FLOAT_EQ(FightFormula::GetLevelStifle(*self, *target), -0.1f);
}

TEST_F(FightFormulaTest, ElementFactorByTargetElement) {
  Rows({{"element",
         {"id", "modulus1", "modulus2", "modulus3", "modulus4", "modulus5", "modulus6", "modulus7", "modulus8"},
         {{"1", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8"}}}});
  // The attacker's element picks the row and the target's element picks the column, modulus1 to
  // modulus8. Elements 0, 9 and -1 have no column and give 0.
  self->element = static_cast<HERO_ELEMENT>(1);
  struct Case {
    int element;
    float factor;
  } cases[] = {{0, 0}, {1, 0.1f}, {3, 0.3f}, {8, 0.8f}, {9, 0}, {-1, 0}};
  for (auto c : cases) {
    target->element = static_cast<HERO_ELEMENT>(c.element);
    EXPECT_FLOAT_EQ(FightFormula::GetElementRestraint(*self, *target), c.factor) << c.element;
  }
  self->element = static_cast<HERO_ELEMENT>(2);  // no row
  target->element = static_cast<HERO_ELEMENT>(1);
  EXPECT_FLOAT_EQ(FightFormula::GetElementRestraint(*self, *target), 0);
  // Looking up the missing row 2 must not insert an empty entry, so the table still holds one
  // element.
  EXPECT_EQ(FightFormula::elementDic().size(), 1u);
}

TEST_F(FightFormulaTest, ResistRollByResistanceKind) {
  target->stable = 2000;
  // The chance is 8000 / (8000 + 2000) = 0.8, and a roll equal to it still lands.
  EXPECT_TRUE(FightFormula::IsAddFun(8000, 1, *target, 0.8f));
  EXPECT_FALSE(FightFormula::IsAddFun(8000, 1, *target, 0.81f));
  EXPECT_FALSE(FightFormula::IsAddFun(8000, 0, *target, 0));  // kind 0 never lands
  EXPECT_TRUE(FightFormula::IsAddFun(8000, 4, *target, 1));   // kind 4 always lands
  EXPECT_TRUE(FightFormula::IsAddFun(0, 0x104, *target, 1));  // the low 8 bits choose
  // Kind 2 weighs against unyielding instead of stable: 0 / (0 + 10000) gives no chance.
  target->unyielding = 10000;
  EXPECT_FALSE(FightFormula::IsAddFun(0, 2, *target, 0.5f));
  // This overload takes the resistance itself. -10 + 5 is not positive, so even a roll of 0 fails;
  // 10 / (10 + 0) = 1 lets a roll of 1 land.
  EXPECT_FALSE(FightFormula::IsAddFun(-10, 5, 0.0f));  // no positive total, no landing
  EXPECT_TRUE(FightFormula::IsAddFun(10, 0, 1.0f));
}

TEST_F(FightFormulaTest, BuffDamageTotalOfTheHpPulses) {
  target->maxHp = 10000;
  // Functions 72 and 75 take ten-thousandths of maxHp: 1 % of 10000 over 5 pulses is 500. 73 and
  // 74 take a flat 30 x 5 = 150, and 71 counts for nothing.
  EXPECT_NEAR(FightFormula::BuffFunHurt(*target, 5, 72, 100), 500, 1e-3f);
  EXPECT_NEAR(FightFormula::BuffFunHurt(*target, 5, 75, 100), 500, 1e-3f);
  EXPECT_FLOAT_EQ(FightFormula::BuffFunHurt(*target, 5, 73, 30), 150);
  EXPECT_FLOAT_EQ(FightFormula::BuffFunHurt(*target, 5, 74, 30), 150);
  EXPECT_FLOAT_EQ(FightFormula::BuffFunHurt(*target, 5, 71, 30), 0);
}

}  // namespace
}  // namespace game
