/*
 * Checks how a fight controller picks the next skill, refuses or starts a cast, and keeps its
 * positions valid while its skill list changes. Each case loads table rows with Rows, builds the
 * caster's list from IDs with Skills, then sets rage, cooldowns, buff state or scripted rolls
 * before asking the controller. UseSkill and CanUseSkill take a position in skillList, while
 * UseSkillByID and SetNextSkillID take an ID. Rows has to come before Skills, because an ID
 * without a row is left out of the list.
 */
#include "cast_fixture.h"
#include "combat/rules/buff_ctrl.h"
#include "combat/units/i_behavior_ctrl.h"
#include "data/hero_unit.h"

namespace game {
namespace {

using testing::CastTest;

// The skill rows below give their ten cells in exactly this order, so a column added here needs a
// cell in each of them.
const std::vector<std::string> kHeader = {"id",       "type",        "fun_type",  "trigger",  "probability",
                                          "preskill", "is_rand_atk", "if_target", "distance", "falseSkill"};

class SkillChoice : public CastTest {
 protected:
  std::int32_t ChosenId() {
    // A queued index is answered ahead of the normal choice, so the queue is emptied first. The
    // result is an ID rather than a position, which keeps the expectations independent of list
    // order; -1 means that no skill qualified.
    ctrl->nextUseSkillIndex = -1;
    std::int32_t i = ctrl->GetNextSkillIndex();
    return i < 0 ? -1 : ctrl->skillList[static_cast<std::size_t>(i)]->mTplID;
  }
};

TEST_F(SkillChoice, AReadyRageSkillBeatsTheNormalAttackAndLowerIdsWinTies) {
  Rows({{"skill",
         kHeader,
         {{"2002", "2", "0", "2", "0", "0", "False", "False", "0", "False"},
          {"2001", "2", "0", "2", "0", "0", "False", "False", "0", "False"},
          {"3001", "0", "0", "3", "0", "0", "False", "False", "0", "False"}}}});
  Skills({2002, 2001, 3001});
  caster->maxRage = 100;
  caster->rage = 100;
  EXPECT_EQ(ChosenId(), 3001);
  // One point short of maxRage rules out 3001. The other two tie, and 2001 wins from position 1.
  caster->rage = 99;
  EXPECT_EQ(ChosenId(), 2001) << "whatever the list order";
  // Position 1 holds 2001. Used just now with a cooldown of 5, it cannot be ready yet.
  ctrl->skillList[1]->mLastUseTime = Now();
  ctrl->skillList[1]->CD = 5;
  EXPECT_EQ(ChosenId(), 2002) << "a cooling skill is skipped";
}

TEST_F(SkillChoice, AFailedRandomGateLetsTheNextGatedSkillThroughWithoutARoll) {
  Rows({{"skill",
         kHeader,
         {{"1", "2", "0", "2", "5000", "0", "True", "False", "0", "False"},
          {"2", "2", "0", "2", "5000", "0", "True", "False", "0", "False"}}}});
  Skills({1, 2});
  // Both rows are gated at 5000. The 9000 fails skill 1, and skill 2 is then taken despite the
  // same gate.
  wf::Random::Instance().Script({9000});
  EXPECT_EQ(ChosenId(), 2);
  EXPECT_EQ(wf::Random::Instance().scriptedLeft(), 0u) << "one roll only";
  // 100 is under 5000, so skill 1 passes its own gate and the choice ends there.
  wf::Random::Instance().Script({100, 100});
  EXPECT_EQ(ChosenId(), 1);
}

TEST_F(SkillChoice, AFollowUpIsTriedOncePerPrecedingCast) {
  Rows({{"skill", kHeader, {{"5", "1", "0", "1", "3000", "9", "False", "False", "0", "False"}}}});
  Skills({5});
  // The row names 9 as its preskill, so the roll against 3000 needs a recorded cast of 9.
  ctrl->lastUseSkillID = 9;
  wf::Random::Instance().Script({5000});
  EXPECT_EQ(ChosenId(), -1);
  EXPECT_EQ(ctrl->lastUseSkillID, -1) << "cleared even though the roll failed";
  // A 0 would pass the 3000 gate, so this -1 comes from the cleared lastUseSkillID and not from
  // the roll.
  wf::Random::Instance().Script({0});
  EXPECT_EQ(ChosenId(), -1);
  ctrl->lastUseSkillID = 9;
  // 2999 is just under the gate and passes, now that a new cast of 9 is recorded.
  wf::Random::Instance().Script({2999});
  EXPECT_EQ(ChosenId(), 5);
}

TEST_F(SkillChoice, TriggerZeroRageSkillsAreChosenOnlyInSomePassTypes) {
  Rows({{"skill", kHeader, {{"7", "0", "0", "0", "0", "0", "False", "False", "0", "False"}}}});
  Skills({7});
  // Rage stays full in all cases, so pass and camp alone decide. Pass 24 depends on the camp:
  // HOSTIL gets the skill, FRIEND does not.
  caster->maxRage = 10;
  caster->rage = 10;
  struct Case {
    std::int32_t pass;
    UnitCamp camp;
    bool chosen;
  } cases[] = {{23, UnitCamp::FRIEND, false}, {21, UnitCamp::FRIEND, true}, {11, UnitCamp::FRIEND, true},
               {24, UnitCamp::FRIEND, false}, {24, UnitCamp::HOSTIL, true}, {0, UnitCamp::HOSTIL, false}};
  for (auto c : cases) {
    link->pass = static_cast<PassType>(c.pass);
    caster->unitCamp = c.camp;
    EXPECT_EQ(ChosenId(), c.chosen ? 7 : -1) << c.pass;
  }
}

// Position 0 is the rage skill, 1 the targeted skill with distance 1, 2 the combo skill and 3 the
// skill of type 1. State builds up from step to step, so moving a step can change which check
// answers.
TEST_F(SkillChoice, UseChecksAnswerTheirCodesInOrder) {
  Rows({{"skill",
         kHeader,
         {{"1", "0", "0", "3", "0", "0", "False", "False", "0", "False"},
          {"2", "2", "0", "2", "0", "0", "False", "True", "1", "False"},
          {"3", "3", "0", "0", "0", "0", "False", "False", "0", "False"},
          {"4", "1", "0", "2", "0", "0", "False", "False", "0", "False"}}}});
  Skills({1, 2, 3, 4});
  caster->buffCtrl = std::make_shared<BuffCtrl>(caster);
  caster->maxRage = 100;
  ctrl->nextUseSkillIndex = 0;
  EXPECT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_ERR_NOANGER);
  EXPECT_EQ(ctrl->nextUseSkillIndex, -1) << "a queued rage skill without rage is dropped";
  caster->rage = 100;
  EXPECT_EQ(ctrl->CanUseSkill(0), EFightRst::EFIGHT_ERR_UNFIGHT) << "a damage rage skill casts only in a fight";
  EXPECT_EQ(ctrl->UseSkill(1), EFightRst::EFIGHT_ERR_DISTANCE) << "the foe stands 2 away, the reach is 1.2";
  // The foe is now 1 away, inside the reach of 1.2, so the distance check lets the same skill
  // through.
  foe->set_position({0, 0, 1});
  EXPECT_EQ(ctrl->CanUseSkill(1), EFightRst::EFIGHT_OK);
  caster->buffCtrl->realBuffState = EBuffState::DIS_USESKILL;
  EXPECT_EQ(ctrl->CanUseSkill(3), EFightRst::EFIGHT_ERR_DISUSE);
  EXPECT_EQ(ctrl->CanUseSkill(2), EFightRst::EFIGHT_OK) << "a combo skill is never blocked";
  caster->buffCtrl->realBuffState = EBuffState::DIS_NORMALATTACK;
  EXPECT_EQ(ctrl->CanUseSkill(1), EFightRst::EFIGHT_ERR_DISNORMAL);
  // With the same full rage, position 0 answered EFIGHT_ERR_UNFIGHT above. The different code here
  // shows that the buff block is checked before the fight condition.
  caster->buffCtrl->realBuffState = EBuffState::DIS_USE_ACTIVESKILL;
  EXPECT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_ERR_DISUSEING);
  // The block is lifted so that the cooldown is what refuses the next cast.
  caster->buffCtrl->realBuffState = EBuffState::NONE;
  ctrl->skillList[3]->mLastUseTime = Now();
  ctrl->skillList[3]->CD = 1;
  EXPECT_EQ(ctrl->UseSkill(3), EFightRst::EFIGHT_ERR_CDTIME);
  EXPECT_TRUE(ctrl->isUsingCD);
  EXPECT_EQ(ctrl->UseSkill(-1), EFightRst::EFIGHT_ERR_NOSKILL);
  EXPECT_EQ(ctrl->UseSkill(4), EFightRst::EFIGHT_ERR_NOSKILL) << "past the end";
  // An unknown ID answers EFIGHT_ERR, unlike a bad position, which answers EFIGHT_ERR_NOSKILL.
  EXPECT_EQ(ctrl->UseSkillByID(99), EFightRst::EFIGHT_ERR);
}

TEST_F(SkillChoice, ThePlayersButtonShowsWhyAUseFailed) {
  Rows({{"skill", kHeader, {{"1", "0", "1", "3", "0", "0", "False", "False", "0", "False"}}}});
  Skills({1});
  caster->maxRage = 100;
  int called = 0;
  // This press lacks rage and leaves a float text; the next one has it and casts. The callback
  // count is taken over both presses, so 1 means they did not both run it.
  ctrl->UseSkillUI(0, [&] { ++called; });
  ASSERT_EQ(link->floatTexts.size(), 1u);
  EXPECT_EQ(link->floatTexts[0].kind, 1);
  caster->rage = 100;
  ctrl->UseSkillUI(0, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Count("SKILL_USING_SUCCESS " + std::to_string(caster->id) + " 1"), 1);

  // The automatic use of a heal waits for a hurt hero.
  ctrl->SkillClear();
  // A last use far in the past rules out the cooldown, and the refilled rage leaves the hero's HP
  // as the deciding condition.
  ctrl->skillList[0]->mLastUseTime = -1000;
  caster->rage = 100;
  EXPECT_FALSE(ctrl->UseSkillAuto(ctrl->skillList[0], nullptr));
  caster->set_hp(400);
  EXPECT_TRUE(ctrl->UseSkillAuto(ctrl->skillList[0], nullptr));
  EXPECT_EQ(caster->rage, 0) << "a rage skill spends the rage";
}

TEST_F(SkillChoice, DeletingASkillKeepsEveryIndexOnItsSkill) {
  Rows({{"skill",
         kHeader,
         {{"1", "2", "0", "2", "0", "0", "False", "False", "0", "False"},
          {"2", "2", "0", "2", "0", "0", "False", "False", "0", "False"},
          {"3", "2", "0", "2", "0", "0", "False", "False", "0", "False"}}}});
  Skills({1, 2, 3});
  ctrl->nextUseSkillIndex = 2;
  ctrl->AInextUseSkillIndex = 1;
  // The argument is an ID: skill 1 leaves position 0 and the list becomes 2, 3. The queued
  // position 2 has to move to 1 and the AI's 1 to 0, or they would point past the end and at the
  // wrong skill.
  ctrl->DelSkill(1);
  EXPECT_EQ(ctrl->skillList[1]->index, 1);
  EXPECT_EQ(ctrl->skillList[ctrl->nextUseSkillIndex]->mTplID, 3);
  EXPECT_EQ(ctrl->skillList[ctrl->AInextUseSkillIndex]->mTplID, 2);
  // 42 is not in the list and is ignored. Removing 3 leaves skill 2 alone, so position 1 no longer
  // exists.
  ctrl->DelSkill(std::vector<std::int32_t>{3, 42});
  EXPECT_EQ(ctrl->nextUseSkillIndex, -1) << "the queue of a removed skill is dropped";
  EXPECT_EQ(ctrl->skillList.size(), 1u);
  EXPECT_EQ(ctrl->UseSkill(1), EFightRst::EFIGHT_ERR_NOSKILL);
}

TEST_F(SkillChoice, AddingFillsTheSpecialSlotsAndLearnedUnitsNeedARecord) {
  Rows({{"skill",
         kHeader,
         {{"1", "0", "0", "3", "0", "0", "False", "False", "0", "False"},
          {"5", "2", "6", "2", "0", "0", "False", "False", "0", "False"},
          {"7", "2", "7", "2", "0", "0", "False", "False", "0", "False"},
          {"8", "2", "8", "2", "0", "0", "False", "False", "0", "True"}}}});
  // fun_type 6, 7 and 8 fill normalAttackSkill, wakeSkill and deathSkill, while the rage skill
  // becomes activeSkill.
  Skills({1, 5, 7, 8, 404});
  EXPECT_EQ(ctrl->skillList.size(), 4u) << "a missing row is skipped";
  EXPECT_EQ(ctrl->activeSkill()->mTplID, 1);
  EXPECT_EQ(ctrl->normalAttackSkill->mTplID, 5);
  EXPECT_EQ(ctrl->wakeSkill->mTplID, 7);
  EXPECT_EQ(ctrl->deathSkill()->mTplID, 8);
  // A second skill 5 is appended at position 4, yet the slot still points at the first one.
  ctrl->TeamAddSkill({5});
  EXPECT_EQ(ctrl->skillList.back()->index, 4);
  EXPECT_EQ(ctrl->normalAttackSkill, ctrl->skillList[1]) << "team skills fill no slot";

  // For a Hero the list also depends on skillDic. Skill 7 has no record at all, so of the four IDs
  // only 5 remains, although 8 was accepted above before the unit type was set.
  caster->set_unitType(UnitType::Hero);
  caster->skillDic[1] = std::make_shared<CSSkillData>(1, 1, 0, -1);  // not learned
  caster->skillDic[8] = std::make_shared<CSSkillData>(8, 1, 1, -1);  // a false skill
  caster->skillDic[5] = std::make_shared<CSSkillData>(5, 1, 1, -1);
  Skills({1, 8, 5, 7});
  ASSERT_EQ(ctrl->skillList.size(), 1u);
  EXPECT_EQ(ctrl->skillList[0]->mTplID, 5);
}

TEST_F(SkillChoice, ForcedAndQueuedCasts) {
  Rows({{"skill",
         kHeader,
         {{"1", "2", "2", "2", "0", "0", "False", "False", "0", "False"},
          {"2", "2", "2", "2", "0", "0", "False", "False", "0", "False"}}}});
  Skills({1, 2});
  wf::Clock::Instance();
  ctrl->skillList[1]->mLastUseTime = Now();
  // Zeroing the last use would not be enough: at a clock of 50 the CD is 150, and 50 elapsed is
  // still less. A forced skill must become ready regardless.
  ctrl->skillList[1]->CD = Now() + 100;  // longer than the clock has run
  EXPECT_EQ(ctrl->SetNextSkillID(2, true), EFightRst::EFIGHT_OK);
  EXPECT_FALSE(ctrl->skillList[1]->isInCD()) << "ready at any clock";
  EXPECT_EQ(ctrl->GetNextSkillIndex(), 1);
  EXPECT_EQ(ctrl->SetNextSkillID(9, true), EFightRst::EFIGHT_ERR);

  ctrl->ForceUsingSkill(77, 0, 0);
  EXPECT_EQ(ctrl->GetCurSkillID(), 1) << "an unknown skill casts the first";
  // The fallback to the first skill needs a list entry, so an empty controller must return without
  // starting a cast.
  auto bare = std::make_shared<FightCtrl>(foe);
  bare->ForceUsingSkill(1, 0, 0);
  EXPECT_FALSE(bare->isUsingSkill()) << "no skills, no cast";

  // The forced cast is cleared and skill 1 made ready again, so that Fight can start it. Fight
  // consumes the AI's choice, which is why the index ends at -1.
  ctrl->SkillClear();
  ctrl->AInextUseSkillIndex = 0;
  ctrl->nextUseSkillIndex = -1;
  ctrl->skillList[0]->mLastUseTime = -1000;
  caster->canAttack = true;
  ctrl->Fight();
  EXPECT_EQ(ctrl->GetCurSkillID(), 1) << "the AI's choice goes first";
  EXPECT_EQ(ctrl->AInextUseSkillIndex, -1);
}

}  // namespace
}  // namespace game
