/*
 * Builds Skill objects from small in-memory tables and checks how the text cells turn into lists
 * and numbers. A test writes its rows first, then may record learned skills on the fixture's unit,
 * and only then constructs a Skill, which reads both. Constructing with two numbers takes the
 * skill row, while the form with a third number also adds the upgrade and awakening rows of the
 * learned record. Lists that belong together are checked for equal length, and a mismatch is
 * logged and replaced by defaults instead of stopping the construction.
 */
#include "combat/rules/skill.h"

#include "data/hero_unit.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class SkillTest : public testing::ArenaTest {
 protected:
  // The owner passed to each Skill; the learned records and awakening lists that a Skill looks up
  // are stored on it.
  CombatEntity* unit = nullptr;
  void SetUp() override {
    ArenaTest::SetUp();
    unit = Unit("caster", UnitCamp::FRIEND, {0, 0, 0}, false);
  }
  // A learned record of the unit at state 1 whose upgrade row is upId.
  void Learn(std::uint32_t skillId, std::int32_t upId, std::uint32_t state = 1) {
    // Call Rows first: the config is looked up here, from the table as it stands now. Learning the
    // same id again replaces the earlier record.
    auto record = std::make_shared<CSSkillData>(skillId, 3, state, upId);
    record->cfg = CSDatacfgManager::Instance().GetskillCfg(static_cast<std::int32_t>(skillId));
    unit->skillDic[skillId] = record;
  }
};

TEST_F(SkillTest, RowListsKeepTheirDefaultsWhenCountsDisagree) {
  Rows({{"skill",
         {"id", "effect_skill", "skill_showtime", "effect_sing", "sing_playspeed", "active_spacing", "activecount",
          "zoomintime", "zoominoffset", "action", "actiontime"},
         {{"1", "11,12", "0.1,0.2", "21,22,23", "2,3", "", "3", "1", "1,2", "a,b", "0.8"},
          {"2", "11", "", "21,22,23", "", "0.5,0.5", "3", "1", "1,2,3", "", ""}}}});
  Skill one(1, 0, *unit);
  ASSERT_TRUE(one.effcetEvent);
  // The table has no event column, so the list is filled to the length of effect_skill, two
  // entries, and the absence counts as one logged mismatch.
  EXPECT_EQ(*one.effcetEvent, (std::vector<std::int32_t>{2, 2}));  // no event list: after each hit
  EXPECT_EQ(LogCount("技能特效事件与技能特效数量不统一"), 1);
  // Three singing effects meet two speeds, so the whole list becomes 0 and neither 2 nor 3
  // survives. Row 2 leaves the cell empty and gets 1 for each effect instead, so a wrong length
  // and a missing list have different defaults.
  EXPECT_EQ(*one.castingEffectPlaySpeed, (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(LogCount("技能施法特效与技能施法特效速度数量不统一"), 1);
  EXPECT_EQ(*one.effectPlaySpeed, (std::vector<float>{1, 1}));
  // An empty cell gives activecount zeros, here 3. In row 2 the two given spacings stay as they
  // are although activecount is 3, and only the log tells of it.
  EXPECT_EQ(*one.activeSpacing, (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(one.zoominoffset, wf::Vector3(0, 0, 0)) << "two pieces are no offset";
  EXPECT_EQ(*one.action, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(*one.actionTime, (std::vector<float>{0.8f}));  // each list keeps its own count
  EXPECT_FLOAT_EQ(Skill::At(one.actionTime, 1), 0) << "a missing entry reads as 0";

  Skill two(2, 1, *unit);
  EXPECT_EQ(*two.castingEffectPlaySpeed, (std::vector<float>{1, 1, 1}));
  EXPECT_EQ(*two.activeSpacing, (std::vector<float>{0.5f, 0.5f}));
  EXPECT_EQ(LogCount("active_spacing与activecount不一致"), 1);
  EXPECT_EQ(two.zoominoffset, wf::Vector3(1, 2, 3));
  // An empty cell leaves the list pointer null, so callers must test it before use, or read
  // through Skill::At.
  EXPECT_FALSE(two.action);
  EXPECT_FALSE(two.sound);
}

TEST_F(SkillTest, SummonListsAndNonsenseNeverStopConstruction) {
  Rows({{"skill",
         {"id", "summonid", "summon_time", "summon_attackper", "buffid", "buffprob", "buffbreak", "effect_skill"},
         {{"1", "501,502", "1", "", "x,,7", "1000", "1,0,abc", ",,"},
          {"2", "0", "", "", "", "", "", ""},
          {"3", "501", "0.5", "3000", "", "", "", ""}}}});
  Skill one(1, 0, *unit);
  // The ids decide the length. One time for two ids and an empty factor list are both replaced by
  // two zeros, each with its own log line. Row 3 has one of each, so its values are kept.
  EXPECT_EQ(*one.summonid, (std::vector<std::int32_t>{501, 502}));
  EXPECT_EQ(*one.summonTime, (std::vector<float>{0, 0}));
  EXPECT_EQ(*one.summonAttackper, (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(LogCount("召唤怪的延迟时间与召唤ID数量不统一"), 1);
  EXPECT_EQ(LogCount("召唤怪的攻击系数与召唤ID数量不统一"), 1);
  // In "x,,7" the x reads as 0, the empty piece vanishes and 7 moves up to index 1, so positions
  // in the text and in the list can differ.
  EXPECT_EQ(*one.buffid, (std::vector<std::int32_t>{0, 7})) << "an empty piece is no entry, a wrong one is 0";
  EXPECT_EQ(*one.buffbreak, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Skill::At(one.buffprob, 2), 0);
  // A cell of commas alone gives a list that exists but is empty, unlike an empty cell, which
  // gives none.
  ASSERT_TRUE(one.effect);
  EXPECT_TRUE(one.effect->empty());
  Skill two(2, 1, *unit);
  EXPECT_FALSE(two.summonid) << "\"0\" is no summon";
  EXPECT_FALSE(two.buffid);
  Skill three(3, 2, *unit);
  EXPECT_EQ(*three.summonTime, (std::vector<float>{0.5f}));
  EXPECT_EQ(*three.summonAttackper, (std::vector<std::int32_t>{3000}));
}

TEST_F(SkillTest, LearnedSkillAddsUpgradeAndAwakeningRows) {
  Rows({{"skill", {"id", "type", "sputter_id"}, {{"10", "0", "11"}, {"11", "4", "0"}}},
        {"skill_upgrade",
         {"id", "damage_add_per", "damage_add_value", "ratio_add", "cd", "buffid", "buffprob", "callNpcId",
          "sputter_radius", "sputter_num", "sputter_hurt"},
         {{"100", "15000", "200", "5000", "6", "1,2", "3000,2000", "0", "0", "0", "0"},
          {"110", "0", "0", "0", "0", "", "", "0", "2", "3", "0.5"},
          {"700", "1000", "10", "0", "-1", "", "1000,0", "0", "0", "0", "0"},
          {"9999999", "0", "0", "0", "0", "", "", "0", "0", "0", "0"}}}});
  // Skill 10 names skill 11 in sputter_id, so both are learned: the splash numbers come from
  // upgrade row 110 of skill 11, not from row 100.
  Learn(10, 100);
  Learn(11, 110);
  // The two lists run in parallel: 10 stands at index 1, so its awakening grade is 700, also at
  // index 1.
  unit->godEquipAwakenSkillIDs = {9, 10};
  unit->godEquipAwakenSkillGradeIDs = {1, 700};
  Skill s(10, 0, 3, *unit);
  EXPECT_TRUE(s.isActive);
  // Upgrade and awakening add up: 200 + 10 = 210 and (15000 + 1000) / 10000 = 1.6. The cooldown is
  // 6 - 1 = 5, and the chances are 3000 + 1000 and 2000 + 0.
  EXPECT_EQ(s.damage_add_value, 210);
  EXPECT_FLOAT_EQ(s.damage_add_per, 1.6f);
  EXPECT_FLOAT_EQ(s.CD, 5);
  EXPECT_EQ(*s.buffprob, (std::vector<std::int32_t>{4000, 2000}));
  EXPECT_TRUE(s.isSputter);
  EXPECT_FLOAT_EQ(s.sputter_radius, 2);
  EXPECT_EQ(s.sputter_num, 3);
  EXPECT_FALSE(s.summonid);

  unit->godEquipAwakenSkillGradeIDs = {1, 701};  // no such grade: the neutral row with its empty chance list
  // The record is shared with the unit and outlives the first Skill, so its flag is cleared before
  // the next one is built.
  unit->skillDic[10]->isAwaken = false;
  Skill plain(10, 0, 3, *unit);
  EXPECT_EQ(*plain.buffprob, (std::vector<std::int32_t>{3000, 2000}));
}

TEST_F(SkillTest, AnAwakeningListOfAnotherLengthZeroesEveryChance) {
  Rows({{"skill", {"id", "type"}, {{"10", "0"}}},
        {"skill_upgrade", {"id", "buffid", "buffprob"}, {{"100", "1,2", "3000,2000"}, {"700", "", "1000"}}}});
  Learn(10, 100);
  unit->godEquipAwakenSkillIDs = {10};
  unit->godEquipAwakenSkillGradeIDs = {700};
  Skill s(10, 0, 3, *unit);
  // The awakening list has one chance against two buffs. It is not added to the first one, which
  // would give 4000 and 2000; both drop to 0. An empty awakening list, as in the test before,
  // changes nothing.
  EXPECT_EQ(*s.buffprob, (std::vector<std::int32_t>{0, 0}));
}

TEST_F(SkillTest, SkillIdArrJoinsTheLearnedSkillsUpgradeBuffLists) {
  Rows({{"skill", {"id", "skillIdArr", "buffid"}, {{"1", "101,102", "9"}, {"101", "", ""}, {"102", "", ""}}},
        {"skill_upgrade",
         {"id", "buffid", "buffprob", "buffevent", "bufftarget", "buffbreak"},
         {{"201", "5", "3000", "1", "1", "1"}, {"202", "6", "2000", "2", "2", "0"}, {"9999999", "", "", "", "", ""}}}});
  Learn(101, 201);
  Learn(102, 202);
  Skill both(1, 0, *unit);
  // The row's own buff 9 is absent: the lists of skills 101 and 102 take its place, in the order
  // of skillIdArr.
  EXPECT_EQ(*both.buffid, (std::vector<std::int32_t>{5, 6}));
  EXPECT_EQ(*both.buffprob, (std::vector<std::int32_t>{3000, 2000}));
  EXPECT_EQ(*both.buffbreak, (std::vector<bool>{true, false}));
  EXPECT_EQ(Skill::At(both.bufftarget, 1), FightEnum::ESkillBuffTarget::HIT_TARGET);

  // The "," after skill 101 is left hanging when 102 adds nothing; it makes no buff, so the lists stay side by side.
  unit->skillDic[102]->state = 0;
  Skill unlearned(1, 0, *unit);
  EXPECT_EQ(*unlearned.buffid, (std::vector<std::int32_t>{5}));
  EXPECT_EQ(*unlearned.buffprob, (std::vector<std::int32_t>{3000}));
  EXPECT_EQ(*unlearned.buffbreak, (std::vector<bool>{true}));

  // A record with state 0 is passed over, while a missing record is also logged. The lists come
  // out the same in both cases.
  unit->skillDic.erase(102);
  Skill one(1, 0, *unit);
  EXPECT_EQ(LogCount("的玩家身上没有ID102的技能"), 1);
  EXPECT_EQ(*one.buffid, (std::vector<std::int32_t>{5}));
  EXPECT_EQ(*one.buffprob, (std::vector<std::int32_t>{3000}));
}

TEST_F(SkillTest, CooldownDistanceAndShortening) {
  Rows({{"skill", {"id", "cdtime", "distance", "action", "actiontime"}, {{"1", "6", "2", "a,b", "0.8,0.7"}}}});
  Skill s(1, 0, *unit);
  EXPECT_TRUE(s.isInCD());
  // Exactly 6 seconds have passed, which is enough; moving the last use 0.01 s later leaves 5.99 s
  // and the skill is cooling again.
  s.mLastUseTime = wf::Clock::Instance().time() - 6;
  EXPECT_FALSE(s.isInCD()) << "ready at exactly the cooldown";
  s.mLastUseTime += 0.01f;
  EXPECT_TRUE(s.isInCD());
  s.RudeceCD(5);
  // 6 - 5 would leave 1, but the cooldown stops at 1.5, which equals the two action times 0.8 +
  // 0.7.
  EXPECT_FLOAT_EQ(s.CD, 1.5f);
  // The distance 2 and the last argument 1 make 3, and the reach goes 0.2 beyond that: 3.2 still
  // passes, 3.21 does not.
  EXPECT_TRUE(s.CheckUseDistance({0, 0, 0}, {3.2f, 0, 0}, 1));
  EXPECT_FALSE(s.CheckUseDistance({0, 0, 0}, {3.21f, 0, 0}, 1));
}

}  // namespace
}  // namespace game
