/*
 * Checks how the parallel buff lists of a skill become buffs on units through AddSkillBuff. An
 * entry needs the right moment, a passed chance, receivers from its target rule and a passed
 * landing roll. The tests fill the lists, mostly through Entries, vary one of these conditions and
 * count what the units hold. Buffs stay until they are cleared, so a later count within a test
 * includes earlier adds.
 */
#include <gtest/gtest.h>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/buff_fixture.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/fight_enum.h"
#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"

namespace game {
namespace {

using FightEnum::ESkillBuffEvent;
using FightEnum::ESkillBuffTarget;
using testing::BuffRow;
using E = ESkillBuffEvent;
using T = ESkillBuffTarget;

class SkillBuffTest : public testing::BuffTest {
 protected:
  Skill skill;
  void SetUp() override {
    BuffTest::SetUp();
    // selfRepeat is set because the counts below need one id to be held several times, as in fifty
    // adds drawn from ids 1 and 2.
    Load({{.id = 1, .fun1 = 61, .anti = 1, .selfRepeat = true},
          {.id = 2, .fun1 = 62, .anti = 1, .selfRepeat = true},
          {.id = 3, .fun1 = 63, .anti = 1, .selfRepeat = true}});
    // A high landing rate leaves the outcome to moments, chances and target rules until a test
    // lowers it.
    skill.buffHitPer = 10000;
  }
  void Entries(std::vector<int> ids, std::vector<int> chances, std::vector<T> targets, E event = E::SKILL_RST) {
    skill.buffid = ids;
    skill.buffprob = chances;
    skill.bufftarget = targets;
    skill.buffevent = std::vector<E>(ids.size(), event);
  }
};

TEST_F(SkillBuffTest, EntriesRollAtTheirOwnMomentAndACertainChanceAlwaysFires) {
  Entries({1, 2}, {10000, 10000}, {T::SELF, T::SELF});
  (*skill.buffevent)[1] = E::START_USE_SKILL;
  Ctrl(hero).AddSkillBuff(skill, E::SKILL_RST, false);
  EXPECT_EQ(Ids(hero), (std::vector<int>{1}));
  Ctrl(hero).AddSkillBuff(skill, E::START_USE_SKILL, false);
  EXPECT_EQ(Ids(hero), (std::vector<int>{1, 2}));
}

TEST_F(SkillBuffTest, AMutexRollFiresAtMostOneEntry) {
  Entries({1, 2}, {3000, 3000}, {T::SELF, T::SELF});
  int none = 0;
  for (int i = 0; i < 400; ++i) {
    const auto before = Ctrl(hero).buffList.size();
    Ctrl(hero).AddSkillBuff(skill, E::SKILL_RST, true);
    const auto added = Ctrl(hero).buffList.size() - before;
    EXPECT_LE(added, 1u);
    none += added == 0;
    Ctrl(hero).buffClear();
  }
  // A roll adds nothing with chance 1 - 0.3 - 0.3 = 0.4, about 160 times in 400, and the bounds
  // lie some four standard deviations either side. Separate rolls for the two entries could add
  // both, which the check in the loop rules out.
  EXPECT_GT(none, 120);
  EXPECT_LT(none, 200) << "about four rolls in ten add nothing";
  Entries({1, 2}, {6000, 6000}, {T::SELF, T::SELF});
  // The chances sum to 12000, past the full 10000, so no roll is left without an entry.
  for (int i = 0; i < 50; ++i) Ctrl(hero).AddSkillBuff(skill, E::SKILL_RST, true);
  EXPECT_EQ(Ids(hero).size(), 50u) << "with chances of 10000 or more one always fires";
}

TEST_F(SkillBuffTest, TargetRulesPickTheirReceivers) {
  auto* second = Fighter("second", UnitCamp::FRIEND, {2, 0, 0});
  // With a tip of 5 on both allies the SS rules expect two adds per receiver where the plain rules
  // expect one.
  hero->IntelligenceTip = 5, second->IntelligenceTip = 5;
  hero->fightCtrl->hitList = {foe};
  struct Case {
    T target;
    std::vector<std::size_t> counts;  // hero, second, foe
  } cases[] = {
      {T::SELF, {1, 0, 0}},
      {T::HIT_TARGET, {0, 0, 1}},
      {T::SS_ADDBUFF_SELF, {2, 0, 0}},
      {T::SS_ADDBUFF_HIT, {0, 0, 2}},
      {T::SS_ADDBUFF_ALL, {2, 2, 0}},
      {T::SELF_ALL, {1, 1, 0}},
      {T::ALL_ELEMENT_ALL, {0, 0, 0}},
      {T::ADDBUFF_ALLMONSTER, {0, 0, 1}},
      {T::LEI_ADDBUFF_ALL, {0, 0, 0}},
      {static_cast<T>(40), {0, 0, 0}},
  };
  for (auto& c : cases) {
    Entries({1}, {10000}, {c.target});
    Ctrl(hero).AddSkillBuff(skill, E::SKILL_RST, false);
    EXPECT_EQ(Ctrl(hero).buffList.size(), c.counts[0]) << static_cast<int>(c.target);
    EXPECT_EQ(Ctrl(second).buffList.size(), c.counts[1]) << static_cast<int>(c.target);
    EXPECT_EQ(Ctrl(foe).buffList.size(), c.counts[2]) << static_cast<int>(c.target);
    // Without this clear the counts would carry over into the next case.
    for (auto* u :
         {static_cast<CombatEntity*>(hero), static_cast<CombatEntity*>(second), static_cast<CombatEntity*>(foe)})
      u->buffCtrl->buffClear();
  }
  EXPECT_EQ(link->GlobalBuffIDList, (std::vector<int>{1}));
  EXPECT_FLOAT_EQ(link->sharedAttack, hero->atkPower);
}

TEST_F(SkillBuffTest, SquadRulesNeedTheirElementsAndCountries) {
  auto* b = Fighter("b", UnitCamp::FRIEND, {2, 0, 0});
  auto* c = Fighter("c", UnitCamp::FRIEND, {4, 0, 0});
  for (auto* u : {static_cast<CombatEntity*>(hero), static_cast<CombatEntity*>(b), static_cast<CombatEntity*>(c)})
    u->element = HERO_ELEMENT::HE_FIRE, u->country = 2;
  for (T t : {T::HUO_ADDBUFF_ALL, T::SHU_ADDBUFF_ALL, T::ALL_ELEMENT_SELF, T::LEI_ADDBUFF_ALL, T::WU_ADDBUFF_ALL}) {
    Entries({1}, {10000}, {t});
    Ctrl(hero).AddSkillBuff(skill, E::SKILL_RST, false);
  }
  EXPECT_EQ(Ids(c).size(), 2u) << "three fire heroes and three of country 2; no other rule";
  hero->element = HERO_ELEMENT::HE_WIND, b->element = HERO_ELEMENT::HE_RAY, c->element = HERO_ELEMENT::HE_WATER;
  Entries({1}, {10000}, {T::ALL_ELEMENT_SELF});
  Ctrl(hero).AddSkillBuff(skill, E::SKILL_RST, false);
  // Nothing was cleared, so these two are left from the loop: ALL_ELEMENT_SELF added nothing
  // there, with one element, nor here, with three.
  EXPECT_EQ(Ids(hero).size(), 2u) << "three elements are not all four";
}

TEST_F(SkillBuffTest, TheWeakestAllyIsTheFirstOfEquals) {
  auto* second = Fighter("second", UnitCamp::FRIEND, {2, 0, 0});
  // The tie at 500 goes to the hero, who comes first; at 400 the second is strictly lower and
  // takes the buff.
  hero->set_hp(500), second->set_hp(500);
  Entries({1}, {10000}, {T::SELF_HP_MIM});
  Ctrl(hero).AddSkillBuff(skill, E::SKILL_RST, false);
  EXPECT_EQ(Ids(hero).size(), 1u);
  EXPECT_TRUE(Ids(second).empty());
  second->set_hp(400);
  Ctrl(hero).AddSkillBuff(skill, E::SKILL_RST, false);
  EXPECT_EQ(Ids(second).size(), 1u);
}

TEST_F(SkillBuffTest, OnlyHeroSideAndHeroNpcCastersHaveASquad) {
  // The tip is the one that earned the hero two buffs, so the empty list comes from who casts, not
  // from a lacking tip.
  foe->IntelligenceTip = 5;
  Entries({1}, {10000}, {T::SS_ADDBUFF_SELF});
  Ctrl(foe).AddSkillBuff(skill, E::SKILL_RST, false);
  EXPECT_TRUE(Ctrl(foe).buffList.empty());
}

TEST_F(SkillBuffTest, TheLandingRollMeetsResistanceAndShowsTheResistTextForDebuffs) {
  foe->stable = 1000000;
  // A rate of 1 against a stability of a million makes landing all but impossible, although the
  // entry's own chance is certain.
  skill.buffHitPer = 1;
  Entries({1}, {10000}, {T::HIT_TARGET});
  hero->fightCtrl->hitList = {foe};
  Ctrl(hero).AddSkillBuff(skill, E::SKILL_RST, false);
  EXPECT_TRUE(Ctrl(foe).buffList.empty());
  EXPECT_EQ(link->Texts(8), 1u);
  Entries({99}, {10000}, {T::SELF});
  Ctrl(hero).AddSkillBuff(skill, E::SKILL_RST, false);
  EXPECT_TRUE(LogHas("buff表里找不到buff id：99 HERO：" + std::to_string(hero->id)));
}

TEST_F(SkillBuffTest, ShortListsCountMissingEntriesAsNothing) {
  skill.buffid = {1, 2, 3};
  // The single chance is not reused: entry 2 has a target and a moment but no chance, and entry 3
  // lacks a target as well.
  skill.buffprob = {10000};
  skill.bufftarget = {T::SELF, T::SELF};
  skill.buffevent = {E::SKILL_RST, E::SKILL_RST, E::SKILL_RST};
  Ctrl(hero).AddSkillBuff(skill, E::SKILL_RST, false);
  EXPECT_EQ(Ids(hero), (std::vector<int>{1}));
}

}  // namespace
}  // namespace game
