/*
 * Follows AI rules from their table rows to their effects: a hook on the unit or an event sent
 * through ZEventCenter reaches the controller, which looks up the rules listed for that event,
 * tests cooldown, use limit and conditions, and then runs the behaviours. Time moves through
 * Frames, so hits without a Frames call between them fall in the same instant, which matters for
 * cooldowns. Most tests give their rules a floating text and count it with Floats(), as a
 * difference or a running total.
 */
#include "ai_fixture.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/event_bus.h"
#include "data/hero_unit.h"

namespace game {
namespace {

using AIEnum::EAIEventtype;
using testing::AiTest;

constexpr int kBeAttacked = 6, kHpEvent = 2, kSkillEvent = 1, kDelayEvent = 13, kCameraEvent = 12;
constexpr int kFloat = 7;

class AiRules : public AiTest {
 protected:
};

TEST_F(AiRules, CooldownHeadStartAndUseLimit) {
  struct Case {
    float cd;
    // cdStart is credited to the first wait: with a cd of 10, a cdStart of 10 leaves nothing to
    // wait and 0 leaves the whole 10 s.
    int count, cdStart;
    int framesBefore;  // frames between creation and the first hit; one frame between hits
    int hits;
    std::size_t fired;
  };
  // Readiness needs strictly more than cd seconds, which is why one frame decides between the
  // first two cases. At about 30 frames a second, 290 frames are some 9.7 s and 310 some 10.3 s,
  // one on either side of the 10 s.
  const Case cases[] = {
      {10, 0, 10, 0, 1, 0},   // at the instant of creation exactly cdtime has passed: still cooling
      {10, 0, 10, 1, 1, 1},   // the first hit after that instant fires
      {10, 0, 0, 290, 1, 0},  // no head start: 10 s are still cooling
      {10, 0, 0, 310, 1, 1},  // past 10 s it fires
      {10, 0, 10, 1, 3, 1},   // then it cools for 10 s
      {-1, 2, 0, 1, 5, 2},    // a limit of 2 fires twice and never again
      {-1, 0, 0, 1, 5, 5},    // no limit
  };
  std::vector<testing::AiRule> rules;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    rules.push_back({i + 1, "10", "20", cases[i].cd, cases[i].count, cases[i].cdStart});
  Load(rules, {{10, kBeAttacked, 6, kNpcId}}, {{20, kFloat, 1}});
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const Case& c = cases[i];
    const std::size_t before = Floats();
    npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, std::to_string(i + 1));
    Frames(c.framesBefore);
    for (int h = 0; h < c.hits; ++h) {
      npc->AIBeAttacked();
      Frames(1);
    }
    EXPECT_EQ(Floats() - before, c.fired) << "case " << i;
  }
}

TEST_F(AiRules, OneEventFiresEveryRuleButARuleListedTwiceOnlyOnceUnlessItNeverCools) {
  // Rules 1 and 2 listen twice to the hit (conditions 10 and 11); rule 1 cools for 0 s, rule 2 never.
  Load({{1, "10,11", "20", 0}, {2, "10,11", "20", -1}, {3, "10", "20", 0}},
       {{10, kBeAttacked, 6, kNpcId}, {11, kBeAttacked, 6, kNpcId}}, {{20, kFloat, 1}});
  npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "1,2,3");
  // Entries are per condition, not per rule: two each for rules 1 and 2 and one for rule 3 make 5.
  ASSERT_EQ(npc->aiCtrl->aiObjDic[EAIEventtype::BEATTACKED].size(), 5u);
  Frames(1);  // at the instant of creation a cooldown of 0 s still holds
  npc->AIBeAttacked();
  EXPECT_EQ(Floats(), 4u) << "rule 1 once, rule 2 twice, rule 3 once";
  // Only rule 2 runs again, from both of its entries: 4 + 2 = 6. After the next frame all take
  // part once more, which adds 4.
  npc->AIBeAttacked();
  EXPECT_EQ(Floats(), 6u) << "in the same instant the cooldown of 0 s holds";
  Frames(1);
  npc->AIBeAttacked();
  EXPECT_EQ(Floats(), 10u);
}

TEST_F(AiRules, ARuleTakesEffectOnlyThroughABehaviourOtherThanForgettingAggro) {
  Load({{1, "", "20"}, {2, "", "20,21"}, {3, "", "22"}, {4, "", "98,20"}}, {},
       {{20, 12}, {21, kFloat, 1}, {22, 1, 404}});
  npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "1,2,3,4");
  const bool expected[] = {false, true, false, false};
  // The rules name no condition, so no event leads to them and ProcessAIAction is called directly;
  // aiList keeps the order of the id string, so index i holds rule i + 1.
  for (std::size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(npc->aiCtrl->ProcessAIAction(*npc->aiCtrl->aiList[i], 0, 0), expected[i])
        << "rule " << i + 1 << " (rule 3 asks for a skill the unit lacks; rule 4's first behaviour has no row)";
}

TEST_F(AiRules, EveryHookReportsItsEventWithItsParameter) {
  link->levelTimeUsed = 42;
  struct Case {
    int event, p1;
    void (*raise)(Monster&);
  };
  // p1 is what the condition has to find in the event: the level time comes from the link's 42,
  // and the attack time of 3.7 arrives cut to 3.
  const Case cases[] = {
      {1, 1001, [](Monster& m) { m.OnUseingSkill(1001); }},
      {3, 42, [](Monster& m) { m.OnLevelTime(); }},
      {4, 3, [](Monster& m) { m.starAttackTime = 3.7f, m.OnAttckTime(); }},
      {5, 55, [](Monster& m) { m.AIMonsterDead(55); }},
      {6, kNpcId, [](Monster& m) { m.AIBeAttacked(); }},
      {7, 0, [](Monster& m) { m.ATKDEBUFF(); }},
      {8, kNpcId, [](Monster& m) { m.AGAINATTACK(); }},
      {9, 5, [](Monster&) { ZEventCenter::DispatchEvent(ZEvent("OTHERDEAD", wf::Value(5), wf::Value(0))); }},
      {11, 4, [](Monster&) { ZEventCenter::DispatchEvent(ZEvent("PLOT_END", wf::Value(4))); }},
  };
  std::vector<testing::AiRule> rules;
  std::vector<testing::AiCondition> conditions;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    rules.push_back({i + 1, std::to_string(i + 1), "20"});
    conditions.push_back({i + 1, cases[i].event, 1, cases[i].p1});  // a plain "param1 = p1" test
  }
  Load(rules, conditions, {{20, kFloat, 1}});
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, std::to_string(i + 1));
    npc->AddEventListenerOnTB();
    const std::size_t before = Floats();
    cases[i].raise(*npc);
    EXPECT_EQ(Floats(), before + 1) << "event " << cases[i].event;
  }
  const std::size_t before = Floats();
  ZEventCenter::DispatchEvent(ZEvent("PLOT_END"));
  EXPECT_EQ(Floats(), before) << "a plot end without its id raises nothing";
}

TEST_F(AiRules, HpRuleInScopeAsksForTheSkillNext) {
  // Relation 7 takes in 30 and leaves out 50. The percentage is rounded up: 491 of 1000 counts as
  // 50 and stays silent, 490 is 49 and fires, 290 is 29 and is out again.
  Load({{1, "10", "20"}}, {{10, kHpEvent, 2, 7, 30, 50}}, {{20, 1, 9}},
       {{"skill", {"id", "type"}, {{"8", "0"}, {"9", "2"}}}});
  npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "1");
  auto fight = std::make_shared<FightCtrl>(npc);
  npc->fightCtrl = fight;
  fight->AddSkill(8);
  // Added second, skill 9 has index 1, the value a request leaves in AInextUseSkillIndex; -1 means
  // none.
  fight->AddSkill(9);
  struct Case {
    float hp;
    int expectedIndex;
  };
  for (Case c : {Case{600, -1}, {500, -1}, {491, -1}, {490, 1}, {300, 1}, {290, -1}}) {
    // The index stays after a request, so without the reset the step to 290 would still read the 1
    // left by 300.
    fight->AInextUseSkillIndex = -1;
    npc->set_hp(c.hp);
    EXPECT_EQ(fight->AInextUseSkillIndex, c.expectedIndex) << "hp " << c.hp << " is " << npc->PerHP() << "%";
  }
}

TEST_F(AiRules, AllConditionsOfARuleMustHoldForTheSameEvent) {
  // Either event sets off a test of the whole rule. The skill condition compares the event's
  // parameter, while the HP condition reads the unit's current HP, so it takes a use of 1001 at
  // low HP to satisfy both.
  Load({{1, "10,11", "20"}}, {{10, kSkillEvent, 1, 1001}, {11, kHpEvent, 2, 1, 50}}, {{20, kFloat, 1}});
  npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "1");
  npc->OnUseingSkill(1001);
  EXPECT_EQ(Floats(), 0u) << "full HP";
  npc->set_hp(400);
  EXPECT_EQ(Floats(), 0u) << "the HP event carries 40, not the skill";
  npc->OnUseingSkill(1002);
  EXPECT_EQ(Floats(), 0u) << "another skill";
  npc->OnUseingSkill(1001);
  EXPECT_EQ(Floats(), 1u);
}

TEST_F(AiRules, ADelayedRuleFiresAtTheFirstPollPastItsDelay) {
  // The 2 and 5 in row 20 are the rule to wake and its delay in seconds. Condition 11 asks for the
  // id of the rule that set the delay, 1, not of the one that waited.
  Load({{1, "10", "20"}, {2, "11", "21"}}, {{10, kBeAttacked, 6, kNpcId}, {11, kDelayEvent, 13, 1}},
       {{20, 11, 2, 5}, {21, kFloat, 1}});
  npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "1,2");
  npc->AIBeAttacked();
  ASSERT_EQ(npc->AIDelayList.size(), 1u);
  EXPECT_EQ(npc->AIDelayList[0]->id, 2);
  EXPECT_EQ(npc->AIDelayList[0]->delayID, 1) << "the delay carries the id of the rule that set it";
  Frames(148);
  EXPECT_EQ(Floats(), 0u);
  Frames(6);
  EXPECT_EQ(Floats(), 1u);
  EXPECT_TRUE(npc->AIDelayList.empty());
  Frames(200);
  EXPECT_EQ(Floats(), 1u) << "once";

  npc->AIBeAttacked();
  Frames(1);
  npc->AIBeAttacked();
  ASSERT_EQ(npc->AIDelayList.size(), 2u) << "a rule already waiting is put on the list again";
  // The two entries were set one frame apart and both run out within 160 frames: 1 + 2 = 3 texts.
  Frames(160);
  EXPECT_EQ(Floats(), 3u) << "each entry sends its own delay event";
}

TEST_F(AiRules, ASuicideAfterTheDeathBlowEndsTheUnitOnceAndLaterBehavioursStillRun) {
  Load({{1, "10", "20,21"}}, {{10, kHpEvent, 2, 5, 0}}, {{20, 5}, {21, kFloat, 1}});
  npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "1");
  auto* hero = Hero("hero", {0, 0, 2});
  // The blow writes HP 0, the HP event runs rule 1 and the suicide ends the unit before ReduceHP
  // returns; the rest of the damage code then must not report the death again.
  npc->ReduceHP(5000, hero, EDamageType::NORMAL);
  EXPECT_TRUE(npc->isDeath) << "the rule ended it inside the HP write";
  EXPECT_EQ(Floats(), 1u) << "the float text after the suicide";
  EXPECT_EQ(link->dead.size(), 1u) << "the monster side hears of one death";
  npc->AIBeAttacked();
  npc->set_hp(0);
  EXPECT_EQ(Floats(), 1u) << "a dead unit ignores events";
}

TEST_F(AiRules, TheDeathSkillLeavesTheUnitStandingUntilItsRuleEndsIt) {
  Load({{1, "10", "20"}}, {{10, kSkillEvent, 1, 9}}, {{20, 5}},
       {{"skill", {"id", "type", "fun_type"}, {{"9", "0", "8"}}}});
  npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "1");
  npc->fightCtrl->AddSkill(9);
  ASSERT_TRUE(npc->fightCtrl->deathSkill());
  auto* hero = Hero("hero", {0, 0, 2});
  // With the dispatch table empty no event finds the rule, so what is left is the effect of the
  // death skill alone: 0 HP without death.
  npc->aiCtrl->aiObjDic.clear();  // first without the rule: the unit stands at 0 HP
  npc->ReduceHP(5000, hero, EDamageType::NORMAL);
  EXPECT_FALSE(npc->isDeath);
  EXPECT_FLOAT_EQ(npc->hp(), 0);

  auto* second = Npc("second", UnitCamp::HOSTIL, {0, 0, 1}, "1");
  second->fightCtrl->AddSkill(9);
  second->ReduceHP(5000, hero, EDamageType::NORMAL);
  // The death may take some frames to come, since the skill has to start first; the loop gives it
  // 30 at most.
  for (int i = 0; i < 30 && !second->isDeath; ++i) Frames(1);
  EXPECT_TRUE(second->isDeath) << "the death skill's start fired the suicide rule";
  EXPECT_EQ(second->deadType, DeadType::suicide);
}

TEST_F(AiRules, TheCameraGlideComesBackAsTheArrivalEvent) {
  // The row id 20 ties the halves together: rule 1 sends it with the glide, and rule 2 accepts
  // just the arrival that brings it back.
  Load({{1, "10", "20"}, {2, "11", "21"}}, {{10, kBeAttacked, 6, kNpcId}, {11, kCameraEvent, 12, 20}},
       {{20, 9, 0}, {21, kFloat, 1}});
  auto* captain = Hero("captain", {0, 0, 5});
  link->captainUnit = captain;
  npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "1,2");
  npc->AddEventListenerOnTB();
  npc->AIBeAttacked();
  ASSERT_EQ(link->cameraMoves.size(), 1u);
  EXPECT_TRUE(link->cameraMoves[0].isHero);
  EXPECT_EQ(link->cameraMoves[0].id, captain->id);
  EXPECT_TRUE(link->cameraMoves[0].isMove) << "back on the captain, the camera follows him";
  EXPECT_EQ(link->cameraMoves[0].aiId, 20);
  ZEventCenter::DispatchEvent(ZEvent("Camera_MOVE_COMPLETE"));
  EXPECT_EQ(Floats(), 0u) << "no argument, no event";
  ZEventCenter::DispatchEvent(ZEvent("Camera_MOVE_COMPLETE", wf::Value(21)));
  EXPECT_EQ(Floats(), 0u) << "another glide";
  ZEventCenter::DispatchEvent(ZEvent("Camera_MOVE_COMPLETE", wf::Value(20)));
  EXPECT_EQ(Floats(), 1u);
}

TEST_F(AiRules, BadRowsAndListsNeverStopTheOthers) {
  // Mixes several kinds of bad input: blank and non-numeric list items, ids without a row, a rule
  // without conditions, one without behaviours, an unknown kind of test, 77, and an unknown kind
  // of behaviour, 42.
  Load({{1, "", "20"}, {2, ",10,,x,99", "20,98,21,"}, {3, "10", ""}, {4, "12", "20"}},
       {{10, kBeAttacked, 6, kNpcId}, {12, kBeAttacked, 77, kNpcId}}, {{20, kFloat, 1}, {21, 42}});
  npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "1,2,3,4,5,abc");
  EXPECT_EQ(LogCount("ai模板表找不到ai id5"), 1);
  EXPECT_EQ(LogCount("ai模板表找不到ai idabc"), 1);
  ASSERT_EQ(npc->aiCtrl->aiList.size(), 5u);
  EXPECT_FALSE(npc->aiCtrl->aiList[0]->conditionID) << "an empty list is absent";
  EXPECT_FALSE(npc->aiCtrl->aiList[2]->behaviorID);
  for (int type = 1; type <= 13; ++type) npc->aiCtrl->OnObservableRequest(static_cast<EAIEventtype>(type), 0, 0);
  EXPECT_EQ(Floats(), 0u) << "rule 2 names condition 99, which has no row: it never passes";
  // With 99 gone from the list the same rule fires, so it was the condition without a row that
  // blocked it.
  npc->aiCtrl->aiList[1]->conditionID = std::vector<std::int32_t>{10};
  npc->AIBeAttacked();
  EXPECT_EQ(Floats(), 1u) << "rule 2 skips behaviour 98 (no row) and 21 (unknown kind); rule 4's test is unknown";
  EXPECT_FALSE(npc->aiCtrl->CheckRelation(8, 1, 0, 9));
}

TEST_F(AiRules, Relations) {
  npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "");
  auto& ai = *npc->aiCtrl;
  struct Case {
    int relation, v, p2, p3;
    bool holds;
  };
  // Relation 7 is a range that takes in its lower end and leaves out the upper: 30 and 49 hold, 29
  // and 50 do not. Number 0 is no relation and fails even with equal values.
  const Case cases[] = {{1, 4, 5, 0, true},    {1, 5, 5, 0, false},   {2, 6, 5, 0, true},     {2, 5, 5, 0, false},
                        {3, 5, 5, 0, true},    {3, 4, 5, 0, false},   {4, 5, 5, 0, true},     {4, 4, 5, 0, false},
                        {5, 5, 5, 0, true},    {5, 6, 5, 0, false},   {6, 4, 5, 0, true},     {6, 5, 5, 0, false},
                        {7, 30, 30, 50, true}, {7, 49, 30, 50, true}, {7, 50, 30, 50, false}, {7, 29, 30, 50, false},
                        {0, 1, 1, 1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(ai.CheckRelation(c.relation, c.v, c.p2, c.p3), c.holds) << c.relation << " " << c.v;
}

}  // namespace
}  // namespace game
