/*
 * Checks the lines a unit speaks during a fight: which story row becomes ready, how often it plays
 * and when its bubble shows. A test loads story rows, builds a PlotFightTalkMgr through Talk and
 * then sends kill, skill, wave or "line ended" events over the shared event centre. The manager
 * marks off the conditions of its rows and plays the first one that is ready, which curCount
 * records. The end of a line is itself an event, so one row can set off another. Since all
 * managers listen on the same channel, tests call Clear where an earlier one must stay out of the
 * way.
 */
#include "combat/rules/plot_fight_talk_mgr.h"

#include <gtest/gtest.h>

#include "combat/rules/buff_ctrl.h"
#include "combat/units/combat_entity.h"
#include "core/behaviour_util.h"
#include "core/event_bus.h"
#include "data/story_cfg.h"
#include "platform/widgets/ui_label.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

using Mgr = PlotFightTalkMgr;
using TT = Mgr::TestingType;

// Story rows: id, the line, count, up to three conditions, the parameters they read, delay and show time.
struct Row {
  std::string id, content, count;
  // A condition of 0 asks for nothing, so a row may use one, two or three.
  std::string c1, c2 = "0", c3 = "0";
  std::string p3 = "", p4 = "", p7 = "0", p9 = "0", p10 = "0";
  std::string delay = "0", show = "1";
};

class TalkTest : public testing::ArenaTest {
 protected:
  CombatEntity* unit = nullptr;
  CombatEntity* elite = nullptr;
  std::vector<std::int32_t> heard;  // the storyId of every "line ended" event

  void SetUp() override {
    ArenaTest::SetUp();
    // Stands in for the bubble asset. The label is hung below the bubble before PlotFightTalk is
    // added, and Shown later reads the text through that component.
    link->loaded[PlotFightTalk::ASSET_NAME] = [] {
      auto* bubble = wf::SceneObject::Create("Plot_fight_talk");
      auto* text = wf::SceneObject::Create("label");
      text->transform().SetParent(&bubble->transform(), false);
      text->AddComponent<wf::UILabel>();
      bubble->AddComponent<PlotFightTalk>();
      return bubble;
    };
    unit = Unit("talker", UnitCamp::FRIEND, {0, 0, 0});
    elite = Unit("elite", UnitCamp::HOSTIL, {0, 0, 5});
    elite->elite = true;
    // Kills, skills and starts travel on the same channel, so the listener picks out the ended
    // lines by type. It stays registered through the test and counts as one in every
    // ListenerCount.
    ZEventCenter::AddEventListener(Mgr::TRIGGER_PLOT, EventFunc<ZEvent>::FromCallable({1, 2}, [this](ZEvent& ev) {
                                     auto* p = ev.arg.kind() == wf::ValueKind::Object ? ev.arg.As<Mgr::PlotTermParam>()
                                                                                      : nullptr;
                                     if (p && p->type == TT::TT_play_plot) heard.push_back(p->storyId);
                                   }));
  }

  // Writes one row of cells per Story row, in the order of the column names below. Despite its
  // name, a Plot_off of 1 lets the lines play and 0 silences them.
  void Load(const std::vector<Row>& rows, std::int32_t plotOff = 1) {
    std::vector<std::vector<std::string>> cells;
    for (auto& r : rows)
      cells.push_back({r.id, r.content, r.count, r.c1, r.c2, r.c3, r.p3, r.p4, r.p7, r.p9, r.p10, r.delay, r.show});
    Rows({{"Story",
           {"id", "content", "count", "condition1", "condition2", "condition3", "parameter3", "parameter4",
            "parameter7", "parameter9", "parameter10", "delay_time", "lefeTime"},
           cells},
          {"checkpoint", {"id", "Plot_off"}, {{"9", std::to_string(plotOff)}}}});
    link->checkpointId = 9;
  }
  std::shared_ptr<Mgr> Talk(const std::string& ids) {
    // Must be set before the manager is built, because the constructor reads the ids from the
    // unit.
    unit->storyId = ids;
    return std::make_shared<Mgr>(unit);
  }
  // The order is that of the ids in storyId, not that of the loaded rows.
  static std::vector<std::int32_t> Counts(const Mgr& m) {
    std::vector<std::int32_t> out;
    for (auto& r : m.plotList) out.push_back(r.curCount);
    return out;
  }
  void Kill(CombatEntity* dead) { Mgr::TriggerKill(dead->id, unit->id); }
  // Gives an empty text both when there is no bubble and when the bubble is inactive, so a test
  // that must tell these apart checks curFightTalk first.
  std::string Shown(const Mgr& m) {
    auto* bubble = m.curFightTalk.Alive();
    if (!bubble || !bubble->gameObject().activeSelf()) return "";
    return bubble->label.Alive()->text();
  }
};

TEST_F(TalkTest, AnEliteKillLinePlaysAsOftenAsItsCountAllows) {
  Load({{"1", "twice", "2", "7"}, {"2", "once", "1", "7"}, {"3", "zero", "0", "7"}});
  std::vector<std::shared_ptr<Mgr>> talks;
  for (const char* ids : {"1", "2", "3"}) talks.push_back(Talk(ids));
  // All three managers hear all three kills; the second and third kill find the rows with a count
  // of 1 used up.
  for (int i = 0; i < 3; ++i) Kill(elite);
  EXPECT_EQ(talks[0]->plotList[0].curCount, 2);
  EXPECT_EQ(talks[1]->plotList[0].curCount, 1);
  EXPECT_EQ(talks[2]->plotList[0].curCount, 1) << "a count of 0 acts as 1";
}

TEST_F(TalkTest, KillTestsNeedTheUnitAsKillerAndTheRightVictim) {
  auto* plain = Unit("plain", UnitCamp::HOSTIL, {0, 0, 6});
  Row named{"3", "named", "5", "7"};
  // With parameter7 at 0 the kill test accepts any elite. An id there asks for that one victim,
  // elite or not, and the id is known only once the unit exists.
  named.p7 = std::to_string(plain->id);
  Load({{"1", "any elite", "5", "7"}, named});
  auto talk = Talk("1,3");
  Kill(plain);
  EXPECT_EQ(Counts(*talk), (std::vector<std::int32_t>{0, 1})) << "a plain victim is no elite, but is named";
  Mgr::TriggerKill(elite->id, unit->id + 1);
  EXPECT_EQ(Counts(*talk), (std::vector<std::int32_t>{0, 1})) << "another killer";
  Kill(elite);
  EXPECT_EQ(Counts(*talk), (std::vector<std::int32_t>{1, 1}));
}

TEST_F(TalkTest, ConditionsMetAcrossSeparateEventsInEitherOrder) {
  Row both{"1", "both", "5", "10", "9"};
  both.p10 = "77", both.p9 = "500";
  Load({both});
  auto talk = Talk("1");
  Mgr::TriggerSkill(unit->id, 77);
  EXPECT_EQ(talk->plotList[0].curCount, 0);
  auto ended = std::make_shared<Mgr::PlotTermParam>();
  ended->type = TT::TT_play_plot;
  ended->storyId = 500;
  Mgr::Trigger(ended);
  EXPECT_EQ(talk->plotList[0].curCount, 1) << "skill first, then the line";
  // A set bit n means that condition n is still open. Bit 0 comes from the unused condition3 and
  // bit 9 is the line; bit 10, the skill, is clear and so counts as met for the next round.
  EXPECT_EQ(talk->plotList[0].term, 1 | (1 << 9)) << "back to the mask before the line: the skill's bit stays clear";
  Mgr::TriggerSkill(unit->id + 1, 77);
  // Neither a different unit using skill 77 nor this unit using skill 78 may count.
  Mgr::TriggerSkill(unit->id, 78);
  Mgr::Trigger(ended);
  EXPECT_EQ(talk->plotList[0].curCount, 2) << "the line alone completes it again";
  Mgr::TriggerSkill(unit->id, 77);
  EXPECT_EQ(talk->plotList[0].curCount, 2);

  // A new manager starts with all its conditions open, so this order is tested without what the
  // first one remembers.
  auto reversed = Talk("1");
  Mgr::Trigger(ended);
  Mgr::TriggerSkill(unit->id, 77);
  EXPECT_EQ(reversed->plotList[0].curCount, 1) << "the line first, then the skill";
}

TEST_F(TalkTest, OnlyTheFirstReadyRowPlaysAndAStartKeepsItsRowReady) {
  Row a{"1", "a", "2", "10"}, b{"2", "b", "5", "10"}, start{"3", "start", "3", "1"};
  a.p10 = b.p10 = "5";
  Load({a, b, start});
  auto talk = Talk("2,1");
  Mgr::TriggerSkill(unit->id, 5);
  EXPECT_EQ(Counts(*talk), (std::vector<std::int32_t>{1, 0})) << "story-id order, not row order";
  // Stops the first manager from listening before the second part sends its events.
  talk->Clear();

  auto started = Talk("3");
  auto game = std::make_shared<Mgr::PlotTermParam>();
  game->type = TT::TT_start_game;
  std::vector<std::int32_t> plays;
  Mgr::Trigger(game);  // test 1 wants scene 0: the row's parameter1 is 0
  for (int i = 0; i < 3; ++i) {
    // An event that meets no condition by itself; it only makes the manager look at its rows
    // again. The start event has played the line once already, so the counts run 2, 3, and then
    // stay at the limit of 3.
    Mgr::TriggerSkill(0, 0);
    plays.push_back(started->plotList[0].curCount);
  }
  EXPECT_EQ(plays, (std::vector<std::int32_t>{2, 3, 3})) << "ready after the start, until the count is used up";
}

TEST_F(TalkTest, ListTestsCountEqualPairs) {
  struct Case {
    std::vector<std::int32_t> listed, wanted;
    bool all, none;
  };
  // The number of equal pairs is compared with the number wanted. {5, 5} against {5} gives 2 pairs
  // for 1 wanted, so "all" fails, and since it is not 0, "none" fails too. An empty wanted list
  // gives 0 pairs for 0 wanted and passes both.
  for (const auto& c : std::vector<Case>{{{5, 5}, {5}, false, false},
                                         {{1, 2}, {}, true, true},
                                         {{}, {}, true, true},
                                         {{1, 2, 3}, {3, 1}, true, false},
                                         {{1}, {1, 2}, false, false},
                                         {{4}, {1, 2}, false, true}}) {
    EXPECT_EQ(Mgr::IsHaveNpc(c.listed, c.wanted), c.all) << ::testing::PrintToString(c.listed);
    EXPECT_EQ(Mgr::IsNoHaveNpc(c.listed, c.wanted), c.none) << ::testing::PrintToString(c.listed);
  }
  Row active{"1", "wave", "9", "3", "4"};
  active.p4 = "5";
  Load({active});
  auto talk = Talk("1");
  Mgr::TriggerNpcActive(9, {1, 2}, {5, 5});
  EXPECT_EQ(talk->plotList[0].curCount, 0) << "hero 5 twice against one wanted 5";
  Mgr::TriggerNpcActive(9, {1, 2}, {5, 6});
  EXPECT_EQ(talk->plotList[0].curCount, 1) << "an empty parameter3 passes every wave";
}

TEST_F(TalkTest, AHiddenUnitOrATalklessCheckpointHearsNothing) {
  Row line{"1", "x", "5", "10"};
  Load({line}, 0);
  auto talk = Talk("1");
  // Skill 0 matches the row's default parameter10, so nothing but Plot_off holds the line back.
  Mgr::TriggerSkill(unit->id, 0);
  EXPECT_EQ(talk->plotList[0].curCount, 0) << "Plot_off 0";
  // Changed under a living manager: the setting is read when an event arrives, not once at
  // construction.
  CSDatacfgManager::Instance().GetcheckpointCfg(9)->Plot_off = 1;
  Mgr::TriggerSkill(unit->id, 0);
  EXPECT_EQ(talk->plotList[0].curCount, 1);
  talk->Clear();
  unit->buffCtrl = std::make_shared<BuffCtrl>(unit);
  unit->buffCtrl->realBuffState = EBuffState::HIDE;
  auto hidden = Talk("1");
  Mgr::TriggerSkill(unit->id, 0);
  EXPECT_EQ(hidden->plotList[0].curCount, 0);
  // The argument is a plain number instead of a PlotTermParam, and dispatching it must do no harm.
  ZEvent bare(Mgr::TRIGGER_PLOT, wf::Value(3));
  ZEventCenter::DispatchEvent(bare);  // no term: ignored
}

TEST_F(TalkTest, ALineShowsAfterItsDelayHidesAfterItsTimeAndChainsTheNext) {
  Row first{"1", "first", "1", "10", "0", "0"};
  first.delay = "0.5", first.show = "0";
  Row second{"2", "second", "1", "9"};
  // The second row waits for the end of story 1, so the first line starts it without any further
  // event.
  second.p9 = "1", second.show = "1";
  Load({first, second});
  auto talk = Talk("1,2");
  Mgr::TriggerSkill(unit->id, 0);
  ASSERT_TRUE(talk->curFightTalk);
  EXPECT_EQ(Shown(*talk), "") << "made inactive, waiting for the delay";
  int frames = 0;
  for (; frames < 20 && Shown(*talk).empty(); ++frames) Frames(1);
  EXPECT_EQ(Shown(*talk), "first");
  EXPECT_GE(frames, 14) << "half a second of 1/30 s frames";
  EXPECT_LE(frames, 16);
  // The event marks the end of a line, so nothing may be heard while the line is still showing.
  EXPECT_TRUE(heard.empty());
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::int32_t>{1})) << "a show time of 0 ends on the next frame";
  EXPECT_EQ(talk->plotList[1].curCount, 1);
  for (frames = 0; frames < 3 && Shown(*talk).empty(); ++frames) Frames(1);
  EXPECT_EQ(Shown(*talk), "second") << "one bubble serves every row";
  // The show time of 1 s is 30 frames; 35 leave some slack.
  Frames(35);
  EXPECT_EQ(heard, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(Shown(*talk), "");
}

TEST_F(TalkTest, ClearStopsListeningCancelsThePendingLineAndDropsTheBubble) {
  Row line{"1", "late", "5", "10"};
  line.delay = "1";
  Load({line});
  auto talk = Talk("1");
  Mgr::TriggerSkill(unit->id, 0);
  auto bubble = talk->curFightTalk;
  ASSERT_EQ(talk->beUtilKeyList.size(), 1u);
  // Copied before Clear, which empties the key list; without the copy there would be no key left
  // to ask about.
  const std::uint32_t pending = talk->beUtilKeyList[0];
  talk->Clear();
  EXPECT_FALSE(BehaviourUtil::IsPending(pending));
  EXPECT_TRUE(talk->beUtilKeyList.empty() && talk->plotList.empty());
  // The bubble's object is gone only after a frame has run, and the copied reference then turns
  // false.
  Frames(1);
  EXPECT_FALSE(bubble);
  EXPECT_EQ(ZEventCenter::E().ListenerCount(Mgr::TRIGGER_PLOT), 1u) << "only the test's own listener";
}

TEST_F(TalkTest, MissingRowsAreSkippedAndNoStoryIdsMeansNoListening) {
  // In the list below, 404 has no row and x is not a number. Both are dropped without taking a
  // place in plotList.
  Load({{"1", "one", "5", "10"}});
  auto talk = Talk("404,1,x");
  ASSERT_EQ(talk->plotList.size(), 1u);
  EXPECT_EQ(talk->plotList[0].cfg->id, 1);
  auto silent = Talk("");
  EXPECT_TRUE(silent->plotList.empty());
  EXPECT_EQ(LogCount("战斗剧情id组为空"), 1);
  EXPECT_EQ(ZEventCenter::E().ListenerCount(Mgr::TRIGGER_PLOT), 2u) << "the test's and the first manager's";
}

}  // namespace
}  // namespace game
