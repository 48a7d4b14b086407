/*
 * Checks the effects of AI rules on units in the arena: which target a rule picks, what a
 * behaviour leaves behind and when a condition lets a rule through. The retarget tests call
 * ChangeAtkTarget directly on units without rules. The others load table rows first and create the
 * unit after them, because the controller looks its rules up while Npc builds it, and then raise
 * an event such as AIBeAttacked. Results are read from the shared link, the hatred table and the
 * stored target, so tests that reuse a unit clear these or compare counts.
 */
#include "ai_fixture.h"
#include "core/event_bus.h"
#include "data/hero_unit.h"

namespace game {
namespace {

using AIEnum::EAIEventtype;
using testing::AiTest;

// Two separate numberings: kBeAttacked goes in a condition row's event field, kFloat in a
// behaviour row's type field, so a 7 in a condition row is not a floating text.
constexpr int kBeAttacked = 6, kFloat = 7;

// The player's heroes in team order: the captain first.
class AiRetarget : public AiTest {
 protected:
  CombatEntity *h0 = nullptr, *h1 = nullptr, *h2 = nullptr;
  void SetUp() override {
    AiTest::SetUp();
    Load({}, {}, {});
    // The npc stands at the origin, so the three are 10, 6 and 3 away: order by distance is the
    // reverse of team order, and an expected index cannot confuse the two.
    h0 = Hero("captain", {0, 0, 10});
    h1 = Hero("healer", {0, 0, 6});
    h2 = Hero("archer", {0, 0, 3});
    link->captainUnit = h0;
    h0->heromajor = h1->heromajor = HERO_TYPE::HT_AUXILIARY;  // the hero list's cure pick skips the first
    h0->dutytype = h2->dutytype = 2;                          // so does the defence pick
    h2->atkType = 1;
    h1->sexType = SEX_TYPE::WOMAN;
    h1->totalDamage = 5;
    h2->totalDamage = 9;
    h1->set_hp(300);
    npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "");
  }
  float Pull(CombatEntity* toward) const { return npc->hatredCtrl->GetAimHatred(toward); }
};

TEST_F(AiRetarget, EveryKindAmongTheHeroesPullsTheAggroAndRechooses) {
  CombatEntity* const team[] = {h0, h1, h2};
  struct Case {
    int kind, id, expected;  // an id of -1 asks for the expected hero's own
  };
  // Two rows show the fallback of kind 12: with the archer's own id it picks the archer, with 999
  // it turns to the captain.
  const Case cases[] = {{1, 0, 2}, {2, 0, 1},  {3, 0, 1},  {4, 0, 2},    {5, 0, 2},  {7, 0, 2},
                        {9, 2, 1}, {10, 0, 0}, {11, 0, 0}, {12, 999, 0}, {8, -1, 1}, {12, -1, 2}};
  for (const Case& c : cases) {
    // Kinds 1 and 4 both pick the archer; without the clear the second pick would add to the first
    // pull and no longer equal one AI_TRANSFER.
    npc->hatredCtrl->Clear();
    npc->set_atkTarget({});
    CombatEntity* want = team[c.expected];
    // Side 0 depends on the asker: this hostile npc gets heroes, while a friend-side unit passing
    // 0 gets hostiles in the tests below.
    EXPECT_TRUE(npc->aiCtrl->ChangeAtkTarget(c.kind, c.id == -1 ? want->id : c.id, 0)) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(Pull(want), HatredCtrl::AI_TRANSFER) << "kind " << c.kind;
    EXPECT_EQ(npc->_atkTarget.Raw(), want) << "kind " << c.kind;
  }
  EXPECT_FALSE(npc->aiCtrl->ChangeAtkTarget(13, 0, 0)) << "an unknown kind finds nobody";
  EXPECT_FALSE(npc->aiCtrl->ChangeAtkTarget(8, 4242, 0)) << "nobody with that id";
}

TEST_F(AiRetarget, TheAggroPickAddsThePullToTheUnitsOwnChoiceOnEitherSide) {
  npc->hatredCtrl->AddHatred(h1, 50);
  EXPECT_TRUE(npc->aiCtrl->ChangeAtkTarget(6, 0, 0));
  EXPECT_FLOAT_EQ(Pull(h1), 50 + HatredCtrl::AI_TRANSFER);
  EXPECT_EQ(npc->_atkTarget.Raw(), h1);
  npc->hatredCtrl->Clear();
  EXPECT_FALSE(npc->aiCtrl->ChangeAtkTarget(6, 0, 0)) << "an empty table chooses nobody";

  auto* ally = Npc("ally", UnitCamp::FRIEND, {0, 0, -3}, "", 8);
  ally->hatredCtrl->AddHatred(npc, 5);
  EXPECT_TRUE(ally->aiCtrl->ChangeAtkTarget(6, 0, 0));
  EXPECT_FLOAT_EQ(ally->hatredCtrl->GetAimHatred(npc), 5 + HatredCtrl::AI_TRANSFER);
}

TEST_F(AiRetarget, CameraShotsSwapTheHeroForTheShowUnitAndHideTheCaptainFromFriends) {
  auto* show = Unit("show", UnitCamp::FRIEND, {0, 0, 1});
  show->set_unitType(UnitType::Hero);
  show->Init();
  show->id = 55;
  // Relies on the show unit being the last entry of link->heroes, so no other hero may be created
  // between Unit and this line.
  link->heroes.pop_back();  // the show unit is no hero of the team
  link->aniShow.push_back(show);
  link->cameraShot = true;
  EXPECT_TRUE(npc->aiCtrl->ChangeAtkTarget(8, 55, 0));
  EXPECT_EQ(npc->_atkTarget.Raw(), show);
  auto* ally = Npc("ally", UnitCamp::FRIEND, {0, 0, -3}, "", 8);
  EXPECT_FALSE(ally->aiCtrl->ChangeAtkTarget(11, 0, 0)) << "no captain for the friend side during a shot";
  EXPECT_FALSE(ally->aiCtrl->ChangeAtkTarget(12, 4242, 0));
  link->cameraShot = false;
  EXPECT_TRUE(npc->aiCtrl->ChangeAtkTarget(11, 0, 0));
}

TEST_F(AiRetarget, AFriendSideRulePicksAmongTheHostilesByTheirOwnRules) {
  // From the ally at -3 the distances are 1 to m1, 3 to npc and 6 to m2.
  auto* m1 = Npc("m1", UnitCamp::HOSTIL, {0, 0, -2}, "", 21);
  auto* m2 = Npc("m2", UnitCamp::HOSTIL, {0, 0, -9}, "", 22);
  // npc and m2 get the same atkType and sexType, so these alone do not decide between them; kinds
  // 4 and 9 must still choose m2, the farther one.
  npc->atkType = 1;
  m2->atkType = 1;
  npc->heromajor = HERO_TYPE::HT_AUXILIARY;
  npc->sexType = m2->sexType = SEX_TYPE::WOMAN;
  auto* ally = Npc("ally", UnitCamp::FRIEND, {0, 0, -3}, "", 8);
  struct Case {
    int kind, id;
    CombatEntity* expected;
  };
  const Case cases[] = {{2, 0, npc}, {4, 0, m2}, {9, 2, m2}, {5, 0, m1}, {8, 21, m1}};
  for (const Case& c : cases) {
    ally->hatredCtrl->Clear();
    EXPECT_TRUE(ally->aiCtrl->ChangeAtkTarget(c.kind, c.id, 0)) << "kind " << c.kind;
    EXPECT_EQ(ally->_atkTarget.Raw(), c.expected) << "kind " << c.kind;
  }
  EXPECT_FALSE(ally->aiCtrl->ChangeAtkTarget(7, 0, 0)) << "no defence pick among hostiles";
}

TEST_F(AiRetarget, PickingOneOfTheOwnCampCountsButLeavesTheTarget) {
  auto* ally = Npc("ally", UnitCamp::FRIEND, {0, 0, -3}, "", 8);
  ally->set_atkTarget(npc);
  // The result reports that a unit was found, not that the target changed: the captain shares the
  // ally's camp, so he gets neither the pull nor the aim.
  EXPECT_TRUE(ally->aiCtrl->ChangeAtkTarget(11, 0, 2)) << "side 2: among the heroes, where the captain stands";
  EXPECT_EQ(ally->_atkTarget.Raw(), npc);
  EXPECT_FLOAT_EQ(ally->hatredCtrl->GetAimHatred(h0), 0);
}

// One rule that runs one behaviour when the unit is hit.
class AiBehaviours : public AiTest {
 protected:
  // Builds the chain by id: rule 1 names condition 10 and behaviour 20, and condition 10 wants the
  // hit event with kNpcId. The rule keeps the default cd of -1, so each hit in a test can run the
  // behaviour again.
  void One(int type, int p1 = 0, int p2 = 0, int p3 = 0, std::vector<testing::TableSource> more = {}) {
    Load({{1, "10", "20"}}, {{10, kBeAttacked, 6, kNpcId}}, {{20, type, p1, p2, p3}}, std::move(more));
    npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "1");
  }
  std::vector<std::string> Heard(const char* name) {
    std::vector<std::string> heard;
    ZEventCenter::AddEventListener(
        name, EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 2}, [&heard](ZEvent& e) {
          heard.push_back(e.arg.ToText() + "," + e.arg1.ToText());
        }));
    npc->AIBeAttacked();
    return heard;
  }
};

TEST_F(AiBehaviours, OpenAnswerFreezesTheNpcsAndAsksTheScript) {
  One(6, 31);
  EXPECT_EQ(Heard("EV_WILDERNESS_ADVENTURE"), std::vector<std::string>{"31,20"});
  EXPECT_EQ(link->npcLocks, 1);
}

TEST_F(AiBehaviours, TheCameraGlidesToAMonsterSideUnitWithoutFollowingIt) {
  // No unit with id 31 is created: the move is recorded from the parameter alone. A parameter of 0
  // goes to the captain instead, which ai_ctrl_test covers.
  One(9, 31);
  npc->AIBeAttacked();
  ASSERT_EQ(link->cameraMoves.size(), 1u);
  EXPECT_FALSE(link->cameraMoves[0].isHero);
  EXPECT_EQ(link->cameraMoves[0].id, 31);
  EXPECT_FALSE(link->cameraMoves[0].isMove);
  EXPECT_EQ(link->cameraMoves[0].aiId, 20) << "the behaviour row's id comes back at the arrival";
}

TEST_F(AiBehaviours, PlotOpensThePlotPlayer) {
  One(8, 4001);
  EXPECT_EQ(Heard("OPEN_PlotMgr"), std::vector<std::string>{"4001,"});
}

TEST_F(AiBehaviours, FloatTextShowsOneOrTwoTexts) {
  // Row 20 leaves its second parameter at 0, which adds no text. The ids are looked up in
  // TextString, so args holds the words and not the numbers.
  Load({{1, "10", "20"}, {2, "10", "21"}}, {{10, kBeAttacked, 6, kNpcId}}, {{20, 7, 40110}, {21, 7, 40110, 50416}},
       {{"TextString", {"id", "value"}, {{"40110", "rune"}, {"50416", "second"}}}});
  for (auto [rule, texts] : {std::pair{"1", std::vector<std::string>{"rune"}}, {"2", {"rune", "second"}}}) {
    link->floatTexts.clear();
    npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, rule);
    npc->AIBeAttacked();
    ASSERT_EQ(link->floatTexts.size(), 1u);
    EXPECT_EQ(link->floatTexts[0].kind, 22);
    EXPECT_FLOAT_EQ(link->floatTexts[0].offset, 240);
    EXPECT_EQ(link->floatTexts[0].args, texts);
  }
}

TEST_F(AiBehaviours, DropTakesTheFirstRewardOfThatDrop) {
  One(10, 5);
  // Two entries carry drop 5, so a single drop shows that the search ends at the first match,
  // after passing over the 4.
  npc->dropRwards = {std::make_shared<EnemyDropData>(4, 1), std::make_shared<EnemyDropData>(5, 2),
                     std::make_shared<EnemyDropData>(5, 3)};
  npc->AIBeAttacked();
  ASSERT_EQ(link->drops.size(), 1u);
  EXPECT_EQ(link->drops[0].first, 5);
  EXPECT_FALSE(link->drops[0].second) << "an ordinary drop";
  npc->dropRwards.clear();
  npc->AIBeAttacked();
  EXPECT_EQ(link->drops.size(), 1u) << "nothing matches, nothing drops";
}

TEST_F(AiBehaviours, ClearHatredEmptiesTheTable) {
  One(12);
  auto* hero = Hero("hero", {0, 0, 2});
  npc->hatredCtrl->AddHatred(hero, 10);
  npc->AIBeAttacked();
  EXPECT_TRUE(npc->hatredCtrl->hatredDic.empty());
}

TEST_F(AiBehaviours, AddBuffPutsTheBuffOnTheUnitItself) {
  testing::BuffRow row;
  row.id = 501;
  row.anti = 1;
  One(3, 501, 0, 0, {testing::BuffTable({row})});
  npc->AIBeAttacked();
  EXPECT_TRUE(npc->buffCtrl->IsHaveBuff(501));
}

TEST_F(AiBehaviours, DodgeSwitchesTheMachineWithDistanceAndDirection) {
  One(4, 300, 1);
  npc->AIBeAttacked();
  ASSERT_TRUE(npc->bvrCtrl());
  EXPECT_EQ(npc->bvrCtrl()->curBehaviorID(), EBehaviorID::Dodge);
}

// Conditions that read the fight or the unit at the test: rule N tests condition N and floats a text.
class AiConditions : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    // Each rule ends in the same floating text, so a higher count means that its condition passed.
    // Row 6 alone listens to event 10, which the question event raises; the others wait for a hit.
    Load({{1, "1", "20"}, {2, "2", "20"}, {3, "3", "20"}, {4, "4", "20"}, {5, "5", "20"}, {6, "6", "20"}},
         {{1, kBeAttacked, 3, 4, 60},
          {2, kBeAttacked, 4, 2, 3},
          {3, kBeAttacked, 15, 3001},
          {4, kBeAttacked, 14, 0, 77},
          {5, kBeAttacked, 14, 2, kNpcId},
          {6, 10, 10, 3, 1}},
         {{20, kFloat, 1}});
  }
  bool Fires(const char* rule) {
    npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, rule);
    const std::size_t before = Floats();
    npc->AIBeAttacked();
    return Floats() > before;
  }
};

TEST_F(AiConditions, NumericConditionsReadTheirOwnValue) {
  link->levelTimeUsed = 59;
  EXPECT_FALSE(Fires("1"));
  link->levelTimeUsed = 60;
  EXPECT_TRUE(Fires("1")) << "under an event of another kind too";
  npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "2");
  // 3.9 is cut to 3 and fails against the 3 in row 2, leaving the one text from rule 1; 4.0
  // becomes 4 and passes.
  npc->starAttackTime = 3.9f;
  npc->AIBeAttacked();
  EXPECT_EQ(Floats(), 1u) << "the attack time is cut to whole seconds";
  npc->starAttackTime = 4.0f;
  npc->AIBeAttacked();
  EXPECT_EQ(Floats(), 2u);
}

TEST_F(AiConditions, FightFactsAndAnswers) {
  EXPECT_FALSE(Fires("3"));
  link->deathList = {3001};
  EXPECT_TRUE(Fires("3"));

  EXPECT_TRUE(Fires("4")) << "passes while hero 77 is missing";
  Hero("hero", {0, 0, 2})->id = 77;
  EXPECT_FALSE(Fires("4"));
  EXPECT_FALSE(Fires("5")) << "among the hostiles the unit itself stands";

  npc = Npc("asker", UnitCamp::HOSTIL, {0, 0, 0}, "6");
  npc->AddEventListenerOnTB();
  const std::size_t before = Floats();
  // Row 6 holds 3 and 1, and both arguments must match, so 3 with 2 stays silent.
  ZEventCenter::DispatchEvent(ZEvent("EV_WILDERNESS_QUESTION", wf::Value(3), wf::Value(2)));
  EXPECT_EQ(Floats(), before);
  ZEventCenter::DispatchEvent(ZEvent("EV_WILDERNESS_QUESTION", wf::Value(3), wf::Value(1)));
  EXPECT_EQ(Floats(), before + 1);
}

// One rule per test, with its own rows.
class AiConditionRows : public AiTest {};

TEST_F(AiConditionRows, TheTargetsBuffCheckReadsTheStoredTarget) {
  testing::BuffRow row;
  row.id = 601;
  row.anti = 1;
  Load({{1, "10", "20"}}, {{10, 7, 7, 601}}, {{20, kFloat, 1}}, {testing::BuffTable({row})});
  npc = Npc("npc", UnitCamp::HOSTIL, {0, 0, 0}, "1");
  auto* hero = Hero("hero", {0, 0, 2});
  npc->ATKDEBUFF();
  EXPECT_EQ(Floats(), 0u) << "no target";
  npc->set_atkTarget(hero);
  npc->ATKDEBUFF();
  EXPECT_EQ(Floats(), 0u);
  hero->buffCtrl->AddBuff(601);
  npc->ATKDEBUFF();
  EXPECT_EQ(Floats(), 1u);
}

TEST_F(AiConditionRows, HeroesReportTheirEventsAndPollTheirDelaysToo) {
  // A chain of two rules: an HP below 50 percent makes rule 1 put rule 2 on a delay of 1 s, and
  // rule 2 answers to the delay event that names rule 1.
  Load({{1, "10", "20"}, {2, "11", "21"}}, {{10, 2, 2, 1, 50}, {11, 13, 13, 1}}, {{20, 11, 2, 1}, {21, kFloat, 1}});
  // game::Hero is spelled out because inside the fixture the plain name finds the helper method
  // Hero.
  auto* hero = Unit<game::Hero>("hero", UnitCamp::FRIEND, {0, 0, 0});
  hero->set_unitType(UnitType::Hero);
  hero->Init();
  hero->aiCtrl = ai_bridge::MakeController(*hero, "1,2");
  hero->set_hp(400);
  ASSERT_EQ(hero->AIDelayList.size(), 1u) << "below half HP the delay is set";
  // Frames are about a thirtieth of a second, so 40 of them pass the 1 s delay.
  Frames(40);
  EXPECT_EQ(Floats(), 1u);
  EXPECT_TRUE(hero->AIDelayList.empty());
}

}  // namespace
}  // namespace game
