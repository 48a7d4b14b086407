/*
 * Runs the team's combo skill from filling the meter to the finishers and checks each stage. The
 * fixture writes the combo tables, builds a captain and a mate, listens to the manager's events
 * and then initializes the manager, which is a singleton. Tests fire a combo, tap with AddExp, let
 * frames of 1/30 s pass and compare the manager's fields, the recorded events and what the arena
 * link noted about camera and texts. A run has two parts: the timed phase, then an end step during
 * which the combo still counts as in use.
 */
#include <gtest/gtest.h>

#include "combat/rules/fight_ctrl.h"
#include "combat/rules/skill.h"
#include "combat/rules/team_skill_mgr.h"
#include "core/event_bus.h"
#include "data/game_data_mgr.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

using testing::Json;

// The cells of kCombos match these names by position, so a column added here needs a cell in each
// row. Comma lists hold one entry per level: combo 1 at level 1 uses skill 102, finisher 112,
// captain finisher 122 and effect 32. The length of a combo is timeA + timeB, for combo 1 that is
// 2 + 3 = 5 s.
const std::vector<std::string> kComboHeader = {
    "id",           "type",      "skillid",  "upnumber",    "endskillid",   "captainendskillid", "ui_effectid",
    "timeA",        "damageA",   "timeB",    "damageB",     "skillsection", "skillreducetime",   "skillgrade",
    "skillonetime", "leasttime", "hidetime", "endskilltime"};

// The four combos of the team: taps (1), a cyclone (2), a timing bar (3), and two rows with short or no lists.
const std::vector<std::vector<std::string>> kCombos = {
    {"1", "1", "101,102,103", "3,5,8", "111,112,113", "121,122,123", "31,32,33", "2", "1.5", "3", "2", "", "", "", "2",
     "1", "0.5", "1"},
    {"2", "2", "201,202", "3,3", "211,212", "221,222", "41,42", "5", "1", "5", "1", "", "", "4,0", "2", "1", "0.5",
     "1"},
    {"3", "3", "301,302,303", "0,10,20", "311,312,313", "321,322,323", "51,52,53", "4", "1", "4", "1", "0,30,10",
     "0,20,10", "0,10,20", "2", "1", "0.5", "2"},
    {"4", "1", "401,402", "1", "411", "421", "61", "2", "1", "2", "1", "", "", "", "2", "1", "0.5", "1"},
    {"5", "1", "501", "", "511", "521", "71", "2", "1", "2", "1", "", "", "", "2", "1", "0.5", "1"},
};

// Shared setup for the combo tests, with helpers to fire a combo and to read back what the heroes
// hold.
class ComboSkill : public testing::ArenaTest {
 protected:
  CombatEntity* captain = nullptr;
  CombatEntity* mate = nullptr;
  // One text per event, in order of arrival: the bare name when the event has no argument,
  // otherwise the name and both arguments separated by spaces.
  std::vector<std::string> events;

  void SetUp() override {
    ArenaTest::SetUp();
    std::vector<std::vector<std::string>> skills;
    // Three levels for each base, with the coefficient 1000 x level. Skill 103 thus has 3000,
    // which the tests meet again as the ratio 0.3.
    for (int base : {100, 110, 120, 200, 210, 220, 300, 310, 320})
      for (int level = 1; level <= 3; ++level)
        skills.push_back({std::to_string(base + level), "3", std::to_string(1000 * level)});
    Rows({{"superskill", kComboHeader, kCombos},
          {"skill", {"id", "type", "coefficient"}, skills},
          {"TextString", {"id", "value"}, {{"40624", "{0} uses a fight"}}},
          {"heros", {"id", "element"}, {{"501", "6"}}},
          {"checkpoint", {"id", "bigType"}, {{"9", "0"}}}});
    captain = Member("captain", UnitType::Captain, {0, 0, 0});
    mate = Member("mate", UnitType::Hero, {1, 0, 0});
    // The combo's clock runs only while the link has a captain, so without this line no fired
    // combo would move on.
    link->captainUnit = captain;
    for (const char* name :
         {"USING_HETIJI", "SKILL_USING_SUCCESS", "TEAM_SKILL_END", "TEAM_SKILL_LEIBAR_CLOSE", "TEAM_SKILL_LEIBAR_OPEN",
          "TEAM_SKILL_CYCLONE_CREATE", "TEAM_SKILL_ADDLEVEL", "TEAM_SKILL_ADDEXP", "TeamSkill_RRFRESH"})
      ZEventCenter::AddEventListener(
          name, EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 1}, [this](ZEvent& e) {
            events.push_back(e.arg.IsNone() ? e.name : e.name + " " + e.arg.ToText() + " " + e.arg1.ToText());
          }));
    // Comes last, when the tables, the team and the listeners are in place; the first combo is
    // selected from then on.
    Mgr().Init();
  }
  CombatEntity* Member(const std::string& name, UnitType type, wf::Vector3 at) {
    auto* u = Unit(name, UnitCamp::FRIEND, at);
    u->set_unitType(type);
    // The wait for the finishers is atkSpeed x endskilltime, so 1 makes it equal to the table's
    // value.
    u->atkSpeed = 1;
    u->Init();
    return u;
  }
  static TeamSkillMgr& Mgr() { return TeamSkillMgr::Instance(); }
  // Selects a combo, fills the meter, allows one use and fires it.
  bool Fire(int combo) {
    Mgr().SelectSkill(combo);
    // Four is the top of the meter, so this fills it whatever it held before.
    Mgr().AddRage(4);
    Mgr().residueDegree = 1;
    return Mgr().UseSkill();
  }
  // Compares whole texts: an event with arguments is found only when they are part of the name
  // asked for, as in "SKILL_USING_SUCCESS 1 2".
  int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
  // The skill ids a hero's controller holds.
  static std::vector<std::int32_t> Held(CombatEntity* hero) {
    std::vector<std::int32_t> ids;
    for (auto& s : hero->fightCtrl->skillList) ids.push_back(s->mTplID);
    return ids;
  }
};

TEST_F(ComboSkill, TheMeterAndTheUsesLeftGateTheCombo) {
  EXPECT_EQ(Mgr().maxRage, 4);
  EXPECT_EQ(Mgr().selectid, 1) << "the first combo";
  Mgr().AddRage(3);
  Mgr().residueDegree = 1;
  EXPECT_FALSE(Mgr().UseSkill()) << "3 of 4 rage";
  EXPECT_TRUE(link->floatTexts.empty()) << "silently";
  Mgr().AddRage();
  Mgr().AddRage(2);
  EXPECT_EQ(Mgr().rage, 4) << "the meter stops at its top";
  EXPECT_FLOAT_EQ(Mgr().rageRate(), 1);
  Mgr().residueDegree = 0;
  Mgr().allTimes = 2;
  // The meter is full now, so the refusal comes from the uses alone. This one is shown to the
  // player, with allTimes put into the text row: "2 uses a fight".
  EXPECT_FALSE(Mgr().UseSkill());
  ASSERT_EQ(link->floatTexts.size(), 1u);
  EXPECT_EQ(link->floatTexts[0].kind, 1);
  EXPECT_EQ(link->floatTexts[0].args, std::vector<std::string>{"2 uses a fight"});
  EXPECT_EQ(Mgr().rage, 4) << "nothing spent";
}

TEST_F(ComboSkill, FiringCastsTheFirstLevelOnEveryHeroAndTellsTheScript) {
  ASSERT_TRUE(Fire(1));
  EXPECT_EQ(Mgr().residueDegree, 0);
  EXPECT_EQ(Mgr().rage, 0);
  EXPECT_TRUE(Mgr().isUseingSkill);
  EXPECT_FLOAT_EQ(Mgr().holdTime, 5);
  EXPECT_FLOAT_EQ(Mgr().maxRatio, 0.3f) << "the last level skill's coefficient 3000";
  EXPECT_EQ(Mgr().effectid, 31);
  EXPECT_EQ(link->teamCamera, std::vector<std::string>{"play"});
  EXPECT_EQ(Count("USING_HETIJI"), 1);
  EXPECT_EQ(Count("SKILL_USING_SUCCESS 1 2"), 1);
  // Every hero gets the three level skills; the finishers differ, from captainendskillid for the
  // captain and from endskillid for the mate.
  EXPECT_EQ(Held(captain), (std::vector<std::int32_t>{101, 102, 103, 121, 122, 123}));
  EXPECT_EQ(Held(mate), (std::vector<std::int32_t>{101, 102, 103, 111, 112, 113}));
  EXPECT_EQ(Mgr().isTeamSkillAndType(112), 1);
  EXPECT_EQ(Mgr().isTeamSkillAndType(121), 1);
  EXPECT_EQ(Mgr().isTeamSkillAndType(999), 0);
  // Fire refills the meter and the uses, so the running combo is the only thing left to refuse it.
  EXPECT_FALSE(Fire(1)) << "one combo at a time";
}

TEST_F(ComboSkill, TapsRaiseTheLevelAtItsThresholdsButNeverPastTheLast) {
  ASSERT_TRUE(Fire(1));
  // A tap before the first frame is dropped, hence the single frame before the loop.
  Mgr().AddExp();
  EXPECT_EQ(Mgr().accExp, 0) << "no time has run yet";
  Frames(1);
  std::vector<int> levels;
  for (int tap = 1; tap <= 10; ++tap) {
    Mgr().AddExp();
    levels.push_back(Mgr().level);
  }
  // The count starts anew at each level: tap 3 reaches the first threshold 3, and 5 more taps
  // reach the second at tap 8. Two taps remain in curLevelExp, while accExp keeps all 10. The
  // third threshold, 8, leads nowhere because level 2 is the last.
  EXPECT_EQ(levels, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(Mgr().accExp, 10);
  EXPECT_EQ(Mgr().curLevelExp, 2);
  EXPECT_EQ(Count("TEAM_SKILL_ADDLEVEL"), 2);
  EXPECT_EQ(Count("TEAM_SKILL_ADDEXP"), 10);
  EXPECT_FLOAT_EQ(Mgr().curRatio, 0.3f);
  EXPECT_EQ(Mgr().effectid, 33);
}

TEST_F(ComboSkill, TheDamageFactorAndProgressFollowTheTwoPhases) {
  EXPECT_FLOAT_EQ(Mgr().damage, 1) << "idle";
  // Progress is the time run divided by the combo's length. Before the first combo that length is
  // 0, and the result has to be 0 instead of a division by it.
  EXPECT_FLOAT_EQ(Mgr().progress(), 0) << "no combo has run: no length yet";
  ASSERT_TRUE(Fire(1));
  EXPECT_FLOAT_EQ(Mgr().damage, 1.5f);
  Frames(45);
  EXPECT_NEAR(Mgr().progress(), 0.3f, 1e-4f) << "1.5 s of 5";
  // 59 frames are 1.97 s and 61 are 2.03 s, one frame on either side of timeA = 2, so rounding
  // cannot tip the result.
  Frames(14);
  EXPECT_FLOAT_EQ(Mgr().damage, 1.5f) << "still within timeA";
  Frames(2);
  EXPECT_FLOAT_EQ(Mgr().damage, 2) << "past timeA";
}

TEST_F(ComboSkill, TheEndCastsTheReachedFinishersThenGivesTheCameraBack) {
  ASSERT_TRUE(Fire(1));
  Frames(1);
  // Three taps reach level 1, so the finishers are the second entries: 112 for the mate, 122 for
  // the captain.
  for (int tap = 0; tap < 3; ++tap) Mgr().AddExp();
  // 149 frames in all are 4.97 s, just short of the 5 s; the next four pass it.
  Frames(148);
  EXPECT_EQ(Count("TEAM_SKILL_END"), 0);
  Frames(4);
  EXPECT_EQ(Count("TEAM_SKILL_END"), 1) << "after timeA + timeB";
  ASSERT_EQ(link->teamHurtShows.size(), 1u);
  EXPECT_EQ(link->teamHurtShows[0], std::make_tuple(0, 1, 0));
  EXPECT_TRUE(Mgr().isUseingSkill) << "the finishers run";
  EXPECT_EQ(Mgr().isTeamSkillAndType(112), 1);
  // A little over the 1 s wait of the end step. Until then the combo counts as in use; afterwards
  // its skills are no longer known as team skills.
  Frames(32);
  EXPECT_FALSE(Mgr().isUseingSkill) << "after atkSpeed x endskilltime";
  EXPECT_EQ(link->teamCamera, (std::vector<std::string>{"play", "stop"}));
  EXPECT_EQ(Mgr().isTeamSkillAndType(112), 0);
  // The second display has its own delay: about 62 frames after the end are just over 2 s, long
  // after the combo itself is over.
  Frames(30);
  ASSERT_EQ(link->teamHurtShows.size(), 2u);
  EXPECT_EQ(link->teamHurtShows[1], std::make_tuple(captain->id, 1, 1)) << "2 s after the end, for the captain";
}

TEST_F(ComboSkill, TheEndWaitsOnTheFirstHeroOfTheTeamEvenOneThatCannotCast) {
  captain->atkSpeed = 2;
  // Without a controller the captain cannot cast, yet as first of the team he still sets the wait:
  // 2 x 1 = 2 s. After 45 frames, 1.5 s, a wait taken from the mate would already be over.
  captain->fightCtrl = nullptr;
  ASSERT_TRUE(Fire(1));
  Mgr().OnUseSkillEnd();
  Frames(45);
  EXPECT_TRUE(Mgr().isUseingSkill) << "2 x endskilltime 1: not the mate's 1 s";
  Frames(20);
  EXPECT_FALSE(Mgr().isUseingSkill);
}

TEST_F(ComboSkill, ATimingStopChoosesTheNarrowestWindowFromTheLastLevelDown) {
  ASSERT_TRUE(Fire(3));
  // A timing combo starts at -1, a lead-in of one second in which taps are ignored.
  EXPECT_FLOAT_EQ(Mgr().curHoldTime, -1);
  Mgr().AddExp();
  EXPECT_EQ(Count("TEAM_SKILL_LEIBAR_CLOSE"), 0) << "nothing counts before the first second";
  // One stop of the bar: where it stands, how long its pass is, and the level, next pass length
  // and grade that must follow.
  struct Case {
    float share;  // where the bar stands, as a share of its pass
    int level;
    float nextPass, grade;
    // The default is skillonetime of combo 3; the last two cases use shorter passes to meet the
    // lower limit.
    float pass = 2;
  };
  // Windows [0, 30, 10] per cent; reductions [0, 20, 10] hundredths; grades [0, 10, 20]; shortest pass 1 s.
  const Case cases[] = {{0.8f, 2, 1.9f, 20},
                        {0.65f, 1, 1.8f, 10},
                        {0.2f, 0, 2.0f, 0},
                        {0.65f, 1, 1.0f, 10, 1.1f},
                        {0.2f, 0, 1.0f, 0, 0.5f}};
  for (const Case& c : cases) {
    auto& m = Mgr();
    // A stop changes all of these, so they are reset for each case. Without isCanClick the second
    // tap would find the bar hidden and count as a plain one.
    m.level = 0, m.curOneTime = c.pass, m.gradeAllNum = 0, m.isCanClick = true;
    m.curHoldTime = 1;
    m.curOneHoldTime = c.share * m.curOneTime;
    m.AddExp();
    EXPECT_EQ(m.level, c.level) << c.share;
    // The pass shrinks by the reached level's reduction but not below leasttime: 2 - 0.1 = 1.9 at
    // level 2 and 2 - 0.2 = 1.8 at level 1. From 1.1 the result would be 0.9 and becomes 1, and
    // even a miss lifts 0.5 to 1.
    EXPECT_FLOAT_EQ(m.curOneTime, c.nextPass) << c.share;
    EXPECT_FLOAT_EQ(m.gradeAllNum, c.grade) << c.share;
    EXPECT_FALSE(m.isCanClick);
  }
  EXPECT_EQ(Count("TEAM_SKILL_LEIBAR_CLOSE"), 5);
  Mgr().AddExp();
  // The five timed stops added nothing to accExp; only this last tap did.
  EXPECT_EQ(Mgr().accExp, 1) << "a tap on the hidden bar counts as a plain tap";
}

TEST_F(ComboSkill, TheTimingBarComesBackWhenItRunsOutOrItsHideIsOverAndTheComboEndsWhenNoPassFits) {
  ASSERT_TRUE(Fire(3));  // 8 s; passes of 2 s; hidden for 0.5 s
  auto& m = Mgr();
  // From -1 s, 85 frames lead to 1.83 s, before the end of the 2 s pass; ten more lead to 2.17 s,
  // past it.
  Frames(85);
  EXPECT_EQ(Count("TEAM_SKILL_LEIBAR_OPEN"), 0) << "the first pass runs from -1 s to 2 s";
  Frames(10);
  EXPECT_EQ(Count("TEAM_SKILL_LEIBAR_OPEN"), 1) << "it ran out unhit";
  EXPECT_TRUE(m.isCanClick);
  EXPECT_LT(m.curOneHoldTime, 0.34f) << "a new pass";

  m.curOneHoldTime = 0.5f;  // a quarter of the pass: a miss
  m.AddExp();
  EXPECT_FALSE(m.isCanClick);
  EXPECT_FLOAT_EQ(m.hideTime, -1) << "-(1 - 0.5) x 2";
  // Hidden time runs from -1 to 0.5, that is 1.5 s or 45 frames: 40 are too few, 50 are enough.
  Frames(40);
  EXPECT_EQ(Count("TEAM_SKILL_LEIBAR_OPEN"), 1) << "hidden until hideTime passes 0.5 s";
  Frames(10);
  EXPECT_EQ(Count("TEAM_SKILL_LEIBAR_OPEN"), 2);
  EXPECT_TRUE(m.isCanClick);
  EXPECT_EQ(Count("TEAM_SKILL_END"), 0);

  // With 1.5 s left and the pass just used up, the next frame must either open a new pass or end
  // the combo. A pass of 2 s no longer fits, so it ends.
  m.curHoldTime = m.holdTime - 1.5f;
  m.curOneHoldTime = m.curOneTime;
  Frames(1);
  EXPECT_EQ(Count("TEAM_SKILL_END"), 1) << "1.5 s left holds no pass of 2 s";
  EXPECT_EQ(Count("TEAM_SKILL_LEIBAR_OPEN"), 2);
}

TEST_F(ComboSkill, TheTimingEndTakesTheLevelOfTheGradeTotal) {
  ASSERT_TRUE(Fire(3));
  // 15 lies between the thresholds 10 and 20, so the end picks level 1 whatever level the last
  // stop had.
  Mgr().gradeAllNum = 15;  // thresholds [0, 10, 20]
  Mgr().OnUseSkillEnd();
  EXPECT_EQ(Mgr().level, 1);
  EXPECT_EQ(Count("TEAM_SKILL_END"), 1);
}

TEST_F(ComboSkill, ACycloneComesEveryQuarterSecondAtFourASecond) {
  ASSERT_TRUE(Fire(2));
  // Four a second means one per 0.25 s or 7.5 frames, so each comes on the eighth frame: 64 / 8 =
  // 8.
  Frames(64);
  EXPECT_EQ(Count("TEAM_SKILL_CYCLONE_CREATE"), 8) << "each after 8 frames, the first past 0.25 s";
  // The rate is read from the current level, and a rate of 0 has no interval at all. The 124
  // frames in total stay well inside the combo's 10 s, so the stop is due to the level and not to
  // the end.
  Mgr().level = 1;  // a grade of 0: never
  Frames(60);
  EXPECT_EQ(Count("TEAM_SKILL_CYCLONE_CREATE"), 8);
}

TEST_F(ComboSkill, AFrozenCaptainStopsTheCombosTime) {
  ASSERT_TRUE(Fire(1));
  Frames(10);
  const float held = Mgr().curHoldTime;
  captain->set_isSkillFrozen(true);
  Frames(10);
  EXPECT_FLOAT_EQ(Mgr().curHoldTime, held);
  // Thawed first, so that the second check rests on the missing captain alone.
  captain->set_isSkillFrozen(false);
  link->captainUnit = {};
  Frames(10);
  EXPECT_FLOAT_EQ(Mgr().curHoldTime, held) << "no captain, no time either";
}

TEST_F(ComboSkill, AWinOrASceneLoadReturnsToIdleAtOnce) {
  ASSERT_TRUE(Fire(1));
  Mgr().OnGameWin();
  EXPECT_FALSE(Mgr().isUseingSkill);
  EXPECT_EQ(link->teamCamera, (std::vector<std::string>{"play", "break"}));
  // Over 6 s, longer than the combo's 5 s and its end step, so a timer left running would show
  // itself here.
  Frames(200);
  EXPECT_TRUE(link->teamHurtShows.empty()) << "no end ran";

  // No new selection is needed, as the break keeps combo 1 selected.
  Mgr().AddRage(4);
  Mgr().residueDegree = 1;
  ASSERT_TRUE(Mgr().UseSkill());
  Mgr().OnUseSkillEnd();
  ZEventCenter::DispatchEvent(ZEvent("SCENE_START_LOAD"));
  EXPECT_FALSE(Mgr().isUseingSkill);
  // Two seconds outlast the 1 s end step; had it survived the scene load, a "stop" would follow
  // the last "play".
  Frames(60);
  EXPECT_EQ(link->teamCamera, (std::vector<std::string>{"play", "break", "play"})) << "the end step was cancelled";
}

TEST_F(ComboSkill, RowsWithShortOrNoListsAreNeverFired) {
  // Combo 4 has two levels but one threshold and one finisher, combo 5 has no threshold. Both can
  // be selected; the refusal comes on use, before rage or uses are taken.
  for (int combo : {4, 5}) {
    ASSERT_TRUE(Mgr().SelectSkill(combo));
    Mgr().AddRage(4);
    Mgr().residueDegree = 1;
    EXPECT_FALSE(Mgr().UseSkill()) << combo;
    EXPECT_EQ(Mgr().residueDegree, 1) << "nothing spent";
    EXPECT_EQ(Mgr().rage, 4);
  }
  EXPECT_FALSE(Mgr().SelectSkill(5)) << "already selected";
  EXPECT_FALSE(Mgr().SelectSkill(77)) << "no such combo";
  Mgr().OnUseSkillEnd_Break();
  EXPECT_EQ(Count("TEAM_SKILL_END"), 0) << "nothing runs";
}

TEST_F(ComboSkill, SelectingWithSkillsOnTheHeroesSwapsThem) {
  // With this flag set, a selection acts on the heroes too: it takes away the old combo's skills
  // and adds the new ones. Skills of the old combo that a hero never had must not disturb it.
  Mgr().isInitSkill = true;
  ASSERT_TRUE(Mgr().SelectSkill(2));
  EXPECT_EQ(Held(mate), (std::vector<std::int32_t>{201, 202, 211, 212})) << "the first combo's skills were never added";
  ASSERT_TRUE(Mgr().SelectSkill(3));
  EXPECT_EQ(Held(mate), (std::vector<std::int32_t>{301, 302, 303, 311, 312, 313}));
}

TEST_F(ComboSkill, TheFirstFightingHerosElementPicksTheCombo) {
  auto& data = CSGameDataMgr::Instance();
  Json heroes;
  heroes["heroList"] = Json::array({testing::HeroJson(501)});
  data.heroData->LoadData(heroes.dump());
  Json player;
  player["ID"] = 1;
  player["name"] = "p";
  player["icon"] = nullptr;
  for (const char* key : {"rank", "lv", "exp", "power", "uPower"}) player[key] = 1;
  player["devilSkillData"] = nullptr;
  // Fighting names the hero by id only; the element 6 comes from the heros row 501 written in
  // SetUp.
  player["Fighting"] = Json::array({{{"location", 1}, {"heroID", 501}}});
  player["currentOtherPlayer"] = nullptr;
  data.playerData->LoadData(player.dump());
  // The result is a row index counted from 0, while selectid holds the combo's id, so 3 and 4 mean
  // the same combo.
  EXPECT_EQ(Mgr().GetCurSkill(9), 3) << "a lightning hero: combo 4, the fourth row";
  EXPECT_EQ(Mgr().selectid, 4);
}

}  // namespace
}  // namespace game
