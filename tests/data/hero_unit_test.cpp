/*
 * Covers the ways a CSHeroUnit gets its numbers: from the script layer's JSON, from its config row
 * through Init, from a replay record, or by id alone. It also covers the skill data a unit
 * carries, whose upgrade and awaken rows are looked up in the config tables, and the Formula
 * functions that compute growth. ModelTest supplies the tables and the JSON builders. Most
 * expected values therefore come from fixture rows and change with them.
 */
#include <gtest/gtest.h>

#include "data/formula.h"
#include "data/hero_unit.h"
#include "data/skill_cfg.h"
#include "data/unit_cfg.h"
#include "model_fixture.h"

namespace game::testing {
namespace {

using HeroUnit = ModelTest;

TEST_F(HeroUnit, ReadsTheScriptLayersJson) {
  Json j = WithSkills(HeroJson(101, 2, 5), {1002, 1005});
  j["skillUpLvIDList"][0] = 20010;
  j["GodEquipAwakenSkillIDs"] = {1002};
  // One awaken skill id is paired with two grade ids, so the surplus 7 is dropped; the reverse,
  // too few grades, is an error.
  j["GodEquipAwakenSkillGradeIDs"] = {20019, 7};
  j["destroy"] = 11;
  j["destory_per"] = 12;
  j["residual_hp"] = 300;
  j["anger_max"] = -5;
  CSHeroUnit unit(j);
  EXPECT_EQ(unit.id(), 101u);
  EXPECT_EQ(unit.uuid.size(), 32u);
  EXPECT_EQ(unit.state, HERO_STATE::HS_RESCUE);
  EXPECT_EQ(unit.location, 2u);
  EXPECT_EQ(unit.destroy, 11u);
  EXPECT_EQ(unit.destory_per, 12u);
  EXPECT_EQ(unit.anger_max, -5);
  EXPECT_EQ(unit.residual_hp, 300);
  EXPECT_EQ(unit.residual_mp, -1);  // absent residuals read -1
  EXPECT_EQ(unit.residual_hpPer, -1);
  EXPECT_EQ(unit.atkrange, 1.5f);
  ASSERT_EQ(unit.skillList.size(), 2u);
  EXPECT_EQ(unit.skillList[0]->upLvID, 20010);
  ASSERT_NE(unit.skillList[0]->cfg, nullptr);
  EXPECT_EQ(unit.skillList[0]->cfg->name, "烈焰斩");
  EXPECT_EQ(unit.godEquipAwakenSkillGradeIDs, (std::vector<std::int32_t>{20019}));  // the length of the ids
  EXPECT_EQ(unit.name(), "关羽");
  EXPECT_EQ(unit.WithEage(), (std::vector<std::uint32_t>{101, 102}));
  EXPECT_EQ(unit.HeroElement(), HERO_ELEMENT::HE_WIND);
}

TEST_F(HeroUnit, MissingOrWrongKeysFailWithTheirName) {
  // Each case spoils one thing in a complete unit and names the key the error must quote.
  // 4294967296 is one more than an unsigned 32-bit field can hold, and must be refused rather than
  // wrap to 0.
  struct Case {
    const char* what;
    void (*spoil)(Json&);
    const char* key;
  } cases[] = {
      {"missing id", [](Json& j) { j.erase("id"); }, "\"id\""},
      {"missing last key", [](Json& j) { j.erase("movespeed"); }, "\"movespeed\""},
      {"negative unsigned", [](Json& j) { j["lv"] = -1; }, "\"lv\""},
      {"text for a number", [](Json& j) { j["attack"] = "5"; }, "\"attack\""},
      {"too big", [](Json& j) { j["hp"] = 4294967296ll; }, "\"hp\""},
      {"short skill levels", [](Json& j) { j["skillIdList"] = {1001}; }, "\"skillLvList\""},
      {"short grade list", [](Json& j) { j["GodEquipAwakenSkillIDs"] = {1}; }, "\"GodEquipAwakenSkillGradeIDs\""},
      {"null skill list", [](Json& j) { j["skillIdList"] = nullptr; }, "\"skillIdList\""},
  };
  for (const auto& c : cases) {
    Json j = HeroJson(101);
    c.spoil(j);
    // The exception is caught by hand because its text has to be searched for the key, which
    // EXPECT_THROW does not offer.
    try {
      CSHeroUnit unit(j);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const ModelLoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST_F(HeroUnit, InitCopiesTheHerosRowButLeavesCritHurt) {
  // Building a unit from an id does not copy the row's numbers; attack stays 0 until Init is
  // called.
  CSHeroUnit unit(103, nullptr);
  EXPECT_EQ(unit.attack, 0u);
  // Both fields are given values the row does not have, to show which ones Init writes: dodge_per
  // is reset to 0 while crit_hurt keeps its 77.
  unit.crit_hurt = 77;
  unit.dodge_per = 9;
  unit.Init();
  EXPECT_EQ(unit.attack, 120u);
  EXPECT_EQ(unit.destroy, 20u);  // from the row's "destory"
  EXPECT_EQ(unit.damage_reduce, 500u);
  EXPECT_EQ(unit.beHurtAnger, 15);
  EXPECT_EQ(unit.movespeed, 2.8f);
  EXPECT_EQ(unit.crit_hurt, 77u);
  EXPECT_EQ(unit.dodge_per, 0u);
  EXPECT_EQ(unit.residual_hp, -1);
}

TEST_F(HeroUnit, IdWritesKeepTheFirstUuid) {
  CSHeroUnit unit;
  EXPECT_TRUE(unit.uuid.empty());
  unit.set_id(101);
  std::string first = unit.uuid;
  // A second id switches the config row but not the uuid, so the unit keeps its identity when its
  // id changes.
  unit.set_id(102);
  EXPECT_EQ(unit.uuid, first);
  EXPECT_EQ(unit.config()->name, "诸葛亮");
  CSHeroUnit missing;
  // An unknown id is accepted here and fails only later: config gives null, and name, which needs
  // the row, throws.
  missing.set_id(4242);
  EXPECT_EQ(missing.config(), nullptr);
  EXPECT_THROW(missing.name(), ModelLoadError);
}

TEST_F(HeroUnit, ReplayRecordGivesOnlyItsFields) {
  ReplayHeroUnit record{102, 1234.9f, 7, 2.5f, 0, 0};
  CSHeroUnit unit(record);
  EXPECT_EQ(unit.id(), 102u);
  EXPECT_EQ(unit.hp, 1234u);  // toward zero
  EXPECT_EQ(unit.lv, 7u);
  EXPECT_EQ(unit.movespeed, 2.5f);
  EXPECT_EQ(unit.attack, 0u);
}

TEST_F(HeroUnit, SkillGradesAndUpgrades) {
  CSSkillData plain(1002, 1, 1, 20010);
  EXPECT_EQ(plain.GetUpgradeCfg()->id, 20010);
  EXPECT_TRUE(plain.IsUpgrade());
  EXPECT_EQ(plain.GetAwakenGradeCfg()->id, kNeutralGradeRow);
  EXPECT_FALSE(plain.isAwaken);

  CSSkillData awakened(1002, 1, 1, 20010);
  awakened.isAwaken = true;
  awakened.awakenSkillID = 20019;
  EXPECT_EQ(awakened.GetAwakenGradeCfg()->id, 20019);
  EXPECT_TRUE(awakened.isAwaken);
  // GetAwakenGradeCfg is not a plain read: when the row is absent it also clears isAwaken, so code
  // that tests the flag afterwards sees a different answer than before the call.
  awakened.awakenSkillID = 4444;  // no such row: the grade falls back and the flag clears
  EXPECT_EQ(awakened.GetAwakenGradeCfg()->id, kNeutralGradeRow);
  EXPECT_FALSE(awakened.isAwaken);

  EXPECT_EQ(CSSkillData(1002, 1, 1, -1).GetUpgradeCfg(), nullptr);
  // An upgrade needs a known skill, an upgrade row that applies to that skill, and noUpgrade
  // unset. Row 20010 suits skill 1002 but not 1001, 1004 or 1005, and an upLvID of 0 never counts.
  struct Case {
    std::uint32_t skill;
    std::int32_t upLvID;
    bool noUpgrade;
    bool expected;
  } cases[] = {{1002, 20010, false, true},  {1003, 20020, false, true},  {1006, 20030, false, true},
               {1001, 20010, false, false}, {1004, 20010, false, false}, {1005, 20010, false, false},
               {1002, 0, false, false},     {1002, 20010, true, false},  {9999, 20010, false, false}};
  for (auto c : cases) {
    CSSkillData skill(c.skill, 1, 1, c.upLvID);
    skill.noUpgrade = c.noUpgrade;
    EXPECT_EQ(skill.IsUpgrade(), c.expected) << c.skill << " " << c.upLvID;
  }
}

TEST(Formula, RoundsThroughFloat32AndFloors) {
  // The rate is in ten-thousandths: 1001 x 2500 / 10000 is 250.25, giving 250, and 3 x 2500 /
  // 10000 is 0.75, giving 0. 16777217 is 2^24 + 1, the first whole number a float32 cannot hold.
  auto rein = Formula::ComputReinPlusAtt(1001, 16777217, 3, 0, 2500);
  EXPECT_EQ(rein.hp, 250u);          // 250.25 floored
  EXPECT_EQ(rein.attack, 4194304u);  // 16777217 x 2500 rounds to a float32 first
  EXPECT_EQ(rein.phy_def, 0u);
  // The results fit a growth that is zero at 12: 3 x (10 - 12) x 7 = -42, and with 12 the product
  // vanishes. Values below 12 therefore lower the attribute.
  EXPECT_EQ(Formula::ComputStarUpGrowUp(3, 10, 7), -42);
  EXPECT_EQ(Formula::ComputStarUpGrowUp(5, 12, 100), 0);
  EXPECT_EQ(Formula::ComputStarUpGrowUpAdd(14, 3, 10), 60);
  EXPECT_EQ(Formula::ComputStarUpCurAtt(2, 14, 3, 10), 120);
  EXPECT_EQ(Formula::ComputStarUpCurAtt(1, 13, 16777217, 1), 16777216);  // past 2^24 the float32 step shows
  EXPECT_EQ(Formula::ComputHeroTrainUpperlimit(100, 1, 20), 100);
  // The limit starts at the base for level 1 and rises by the step for each level after it: 100 +
  // 10 x 20 = 300 at level 11.
  EXPECT_EQ(Formula::ComputHeroTrainUpperlimit(100, 11, 20), 300);
}

}  // namespace
}  // namespace game::testing
