/*
 * Checks the amount and kind of a hit, from attack power through defence, skill factors, block or
 * critical, shield and immunity to the rounded value, plus heals and buff damage totals. The
 * fixture fixes attack power, level and table rows so that expected values can be worked out by
 * hand. Roll scripts the two random numbers of one hit and returns its result; cases about a
 * single factor call the formula function directly. Cases change the caster and foe as they go, so
 * later expectations depend on earlier assignments.
 */
#include "cast_fixture.h"
#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_formula.h"
#include "combat/rules/team_skill_mgr.h"
#include "data/combat_cfg.h"

namespace game {
namespace {

using testing::CastTest;

// Rolls are scripted: the hit-kind roll first, then the spread factor.
class DamageRoll : public CastTest {
 protected:
  void SetUp() override {
    CastTest::SetUp();
    // The three skills differ by type: 1 is a normal attack, 2 a rage skill and 3 a combo skill.
    // Buff 1 runs for 5 and buff 2 is permanent, which the buff totals rely on.
    Rows({{"skill", {"id", "type", "coefficient"}, {{"1", "2", "10000"}, {"2", "0", "10000"}, {"3", "3", "10000"}}},
          {"buff",
           {"id", "lasttime", "permanent", "fun1", "para1", "fun2", "para2", "fun3", "para3"},
           {{"1", "5", "False", "72", "100", "73", "10", "8", "99"},
            {"2", "5", "True", "72", "100", "0", "0", "0", "0"}}}});
    Skills({1, 2, 3});
    foe->buffCtrl = std::make_shared<BuffCtrl>(foe);
    caster->atkPower = 100;  // against no defence: a normal damage of 100
    caster->level = 16;
  }
  DamageResult Roll(float kindRoll, float spread = 1.0f, std::int32_t skill = 1) {
    // The order matters: swapped values would use the spread as the kind roll and scale the damage
    // by the kind roll.
    wf::Random::Instance().Script({kindRoll, spread});
    return FightFormula::Damage(*caster, *foe, skill);
  }
};

TEST_F(DamageRoll, PlainBlockedAndCriticalHits) {
  caster->critHurt = 1.5f;
  auto plain = Roll(0.5f);
  // 100 + sqrt(16) = 104. The later values build on it: a block halves it to 52, and critHurt 1.5
  // makes it 156.
  EXPECT_EQ(plain.value, 104) << "100 and the square root of the level";
  EXPECT_EQ(plain.damageType, EDamageType::NORMAL);
  // A difference of 4000 gives 4000 / (4000 + 4000) + 0.03 = 0.53. The block band follows the
  // dodge band of 0.03, so it ends at 0.56.
  foe->withstand = 4000;  // the block band is 0.03 to 0.56
  auto blocked = Roll(0.3f);
  EXPECT_EQ(blocked.damageType, EDamageType::WITHSTAND);
  EXPECT_EQ(blocked.value, 52);
  // Block goes back to its base width of 0.03, which moves the critical band's start to 0.06. The
  // same roll of 0.3 now lands in that band.
  foe->withstand = 0;
  caster->crit = 4000;  // the critical band is 0.06 to 0.59
  auto crit = Roll(0.3f);
  EXPECT_EQ(crit.damageType, EDamageType::CRIT);
  EXPECT_EQ(crit.value, 156);
  caster->crit = 0;
  EXPECT_EQ(Roll(0.5f, 1.1f).value, 114) << "104 x 1.1 = 114.4";
  caster->finalHurt = 0.5f;
  // Level 0 removes the square root term, leaving 100 x spread + finalHurt, so that the rounding
  // of halves can be seen alone.
  caster->level = 0;
  EXPECT_EQ(Roll(0.9f, 1.025f).value, 103) << "102.5 + 0.5 rounds to 103";
  EXPECT_EQ(Roll(0.9f, 1.035f).value, 104) << "103.5 + 0.5 = 104";
  // 102.5 goes to the even 102. Rounding halves up would give 103.
  caster->finalHurt = 0;
  EXPECT_EQ(Roll(0.9f, 1.025f).value, 102) << "a half goes to even";
}

TEST_F(DamageRoll, AShieldAbsorbsUntilItBreaks) {
  caster->level = 0;
  caster->atkPower = 80;
  foe->buffCtrl->realBuffState = EBuffState::SHIELD;
  // The shield takes 50 of the 80 and the other 30 reach the foe. With 40 against 50 nothing gets
  // through, 10 shield points remain, and the hit is reported as SHIELD.
  foe->curShieldNum = 50;
  auto through = Roll(0.5f);
  EXPECT_EQ(through.value, 30);
  EXPECT_EQ(through.damageType, EDamageType::NORMAL);
  EXPECT_EQ(foe->curShieldNum, 0);
  foe->curShieldNum = 50;
  caster->atkPower = 40;
  auto held = Roll(0.5f);
  EXPECT_EQ(held.value, 0);
  EXPECT_EQ(held.damageType, EDamageType::SHIELD);
  EXPECT_EQ(foe->curShieldNum, 10);
}

TEST_F(DamageRoll, ImmunityAndUnselectableTargetsTakeNothing) {
  foe->buffCtrl->realBuffState = EBuffState::ANTI_HURT;
  EXPECT_EQ(FightFormula::Damage(*caster, *foe, 1).damageType, EDamageType::IMMUNITY);
  foe->buffCtrl->realBuffState = EBuffState::ANIT_NUM;
  // Each stopped hit uses up one count, so the effect must be missing after the first hit and
  // present after the second. The third hit lands.
  foe->curAntiNum = 2;
  foe->AntiEndEffectID = 88;
  EXPECT_EQ(FightFormula::Damage(*caster, *foe, 1).damageType, EDamageType::IMMUNITY);
  EXPECT_TRUE(link->effects.empty());
  EXPECT_EQ(FightFormula::Damage(*caster, *foe, 1).damageType, EDamageType::IMMUNITY);
  ASSERT_EQ(link->effects.size(), 1u) << "the counter's end effect plays on the last hit it stops";
  EXPECT_EQ(link->effects[0].id, 88);
  EXPECT_EQ(Roll(0.5f).damageType, EDamageType::NORMAL) << "spent";
  foe->isNotSelected = true;
  auto r = FightFormula::Damage(*caster, *foe, 1);
  EXPECT_FALSE(r.result);
  EXPECT_EQ(r.value, 0);
}

TEST_F(DamageRoll, NormalDamageByDefenceKindAndSkillKind) {
  foe->PD = 50;
  foe->MD = 100;
  struct Case {
    std::int32_t damageType, skill;
    // damageType sets the defence weights: type 0 takes 20 % of PD and 80 % of MD, type 1 the
    // reverse. For type 1 that is 100 - 60 = 40, the base of the rage and combo cases.
    float expected;
  } cases[] = {
      {0, 1, 100 - (50 * 0.2f + 100 * 0.8f)},  // 10
      {1, 1, 100 - (50 * 0.8f + 100 * 0.2f)},  // 40
      {2, 1, 100},                             // no defence of its own
      {1, 2, 40 * 1.5f},                       // a rage skill and its bonus
      {1, 3, 40 * 2},                          // the combo factor
      {1, 99, 0},                              // no such skill
  };
  // Both bonuses stay set for all cases. Skill 1 still gives 40, so neither leaks into a normal
  // attack.
  caster->ActiveSkillDamageAddPer = 0.5f;
  TeamSkillMgr::Instance().damage = 2;
  for (auto c : cases) {
    caster->damageType = c.damageType;
    EXPECT_FLOAT_EQ(FightFormula::GetNormalDamage(*caster, *foe, c.skill), c.expected) << c.damageType << c.skill;
  }
  foe->PD = foe->MD = 1000;
  EXPECT_EQ(FightFormula::GetNormalDamage(*caster, *foe, 1), 0) << "never below 0";
}

TEST_F(DamageRoll, SkillFactorsReadShortBuffListsAsZero) {
  Skill& s = *ctrl->skillList[0];
  s.damage_add_per = 2;
  s.damage_add_value = 30;
  // The three lists are read in parallel by position. Entry 0 matches skill 1 and adds 5000 /
  // 10000 = 0.5; entry 2 matches too but has no percentage, and the empty value list adds nothing.
  caster->AddDamageSkillIDs = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, 7, 1});
  caster->AddDamageValuePer = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{5000});
  caster->AddDamageValue = std::make_shared<std::vector<std::int32_t>>();
  EXPECT_FLOAT_EQ(FightFormula::GetSkillAddDamage(*caster, *foe, s), 3) << "2 x 1.5, the third entry adds nothing";
  s.isThump = true;
  // The thump factor multiplies both results: 3 x 2 = 6 for the percentage and 30 x 2 = 60 for the
  // flat value.
  s.thumpAddValue = 2;
  EXPECT_FLOAT_EQ(FightFormula::GetSkillAddDamage(*caster, *foe, s), 6);
  EXPECT_FLOAT_EQ(FightFormula::GetSkillAddValueDamage(*caster, *foe, s), 60);
}

TEST_F(DamageRoll, HealsRoundUpAndBuffTotalsSumTheirPulses) {
  Skill& s = *ctrl->skillList[0];
  caster->atkPower = 1000;
  s.damage_add_per = 1.5f;
  s.damage_add_value = 200;
  foe->cureP = 0.5f;
  // (1000 x 1.5 + 200) x 1.5 = 2550. With cureP 0.0001 the product is 1700.17, which becomes 1701.
  EXPECT_EQ(FightFormula::Cure(*caster, *foe, s), 2550);
  foe->cureP = 0.0001f;
  EXPECT_EQ(FightFormula::Cure(*caster, *foe, s), 1701);
  foe->maxHp = 10000;
  Buff pulses, permanent;
  pulses.buffDB = CSDatacfgManager::Instance().GetbuffCfg(1);
  permanent.buffDB = CSDatacfgManager::Instance().GetbuffCfg(2);
  // Function 72 takes 100 / 10000 of 10000 HP, so 100 per pulse and 500 over 5 pulses. Function 73
  // adds a flat 10 x 5 = 50, and function 8 adds nothing.
  EXPECT_NEAR(FightFormula::BuffHurt(pulses, *foe), 500 + 50, 1e-3);
  EXPECT_EQ(FightFormula::BuffHurt(permanent, *foe), 0);
}

}  // namespace
}  // namespace game
