// The demo story on the arena: rows in, steps in id order, waits that wait their own time, skips, failures that
// end the story, and a scene change in the middle that leaves nothing held.
#include <gtest/gtest.h>

#include "cinema_fixture.h"
#include "combat/rules/fight_ctrl.h"
#include "data/cs_datacfg_manager.h"
#include "data/story_cfg.h"
#include "presentation/story_mgr.h"

namespace game::testing {
namespace {

using Kind = StoryMgr::FunType;

// The manager is made in SetUp, before a test adds its rows; that works because rows are taken up
// when a scene load is raised, not on construction. A test therefore adds rows, calls Begin, then
// drives the run with events and frames.
class Story : public CinemaTest {
 protected:
  void SetUp() override {
    CinemaTest::SetUp();
    // The value these tests use for a checkpoint that has a story; the last test sets 1 to get
    // none.
    stage->checkpoint.bigType = 11;
    hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
    foe = Unit<Monster>("foe", UnitCamp::HOSTIL, {4, 0, 2});
    story = std::make_unique<StoryMgr>();
  }
  void TearDown() override {
    // The manager goes first, so it does not outlive what the base fixture set up.
    story.reset();
    CinemaTest::TearDown();
  }
  // Takes the kind as a plain number so that a test can write one the enum does not have, such as
  // 23; the overload below is for the named kinds.
  static void Row(std::int32_t id, std::int32_t kind, std::vector<std::string> params = {}) {
    auto row = std::make_shared<demoStoryCfg>();
    row->id = id;
    row->funType = kind;
    // Omitted parameters become empty strings, which keeps the six reads below within bounds.
    params.resize(6);
    row->param1 = params[0];
    row->param2 = params[1];
    row->param3 = params[2];
    row->param4 = params[3];
    row->param5 = params[4];
    row->param6 = params[5];
    CSDatacfgManager::Instance().demoStoryCfgDic.Add(id, row);
  }
  static void Row(std::int32_t id, Kind kind, std::vector<std::string> params = {}) {
    Row(id, static_cast<std::int32_t>(kind), std::move(params));
  }
  static std::string Id(const CombatEntity* u) { return std::to_string(u->id); }
  // The rage the unit was given, as the recorder saw it.
  float Rage(const CombatEntity* u) const {
    float sum = 0;
    for (const auto& r : link->records)
      if (r.type == ReplayExecuteType::Rage && r.unit.Alive() == u) sum += r.values.at(0).ToFloat();
    return sum;
  }
  // The order matters: the load takes the lock and opens the start animation, and only the
  // animation's completion runs the first step. Steps that need no waiting have all run by the
  // time this returns.
  void Begin() {
    Raise("SCENE_LOAD_OK");
    Raise(StoryMgr::START_ANI_COMPLETE);
  }
  // Needs at least one logged call, since it reads the last one. It holds only while the closing
  // script call is the latest entry, so a step that logs after the end turns it false.
  bool Ended() const { return stage->calls.back() == "script OpenStartAni 2" && stage->locks3d.empty(); }
  // Counts the listeners of events that matter during a run. SCENE_LOAD_OK and JUMP_STORY are left
  // out because the manager still answers them after a story has ended.
  std::size_t RunListeners() const {
    std::size_t n = 0;
    for (const char* name : {StoryMgr::WAIT_COMPLETE, StoryMgr::GUIDE_COMPLETE, "PLOT_END", "Camera_MOVE_COMPLETE",
                             StoryMgr::START_ANI_COMPLETE, "SCENE_START_LOAD"})
      n += Listeners(name);
    return n;
  }

  CombatEntity* hero = nullptr;
  Monster* foe = nullptr;
  std::unique_ptr<StoryMgr> story;
};

TEST_F(Story, StepsThatGoOnAtOnceRunInIdOrderInOneCall) {
  // Added out of order on purpose: the ids, not the order of adding, must decide that 10 runs
  // first and 30 last.
  Row(30, Kind::addRage, {Id(hero), "1", "25"});
  Row(10, Kind::rotate, {Id(hero), "1", "90"});
  // After the unit and its side come the yaw, 45, and then the position, (1, 0, 3); both are
  // checked below.
  Row(20, Kind::setPos, {Id(foe), "0", "45", "1", "0", "3"});
  Row(25, Kind::addTeamSkillRage, {"40"});
  Raise("SCENE_LOAD_OK");
  EXPECT_EQ(stage->calls, std::vector<std::string>{"script OpenStartAni 1"});
  EXPECT_EQ(stage->locks3d, std::set<std::string>{"LS_STORY"});
  EXPECT_EQ(story->curStory, nullptr);  // nothing runs before the start animation ends

  Raise(StoryMgr::START_ANI_COMPLETE);
  EXPECT_EQ(stage->calls, (std::vector<std::string>{"script OpenStartAni 1", "team rage 40", "unlock LS_STORY",
                                                    "script OpenStartAni 2"}));
  EXPECT_NEAR(hero->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(foe->transform().position(), (wf::Vector3{1, 0, 3}));
  EXPECT_NEAR(foe->transform().eulerAngles().y, 45, 1e-3);
  EXPECT_FLOAT_EQ(Rage(hero), 25);
  EXPECT_EQ(story->curStory->id, 30);  // the last step run stays current
  EXPECT_EQ(RunListeners(), 0u);
  for (int id : {10, 20, 25, 30}) EXPECT_EQ(LogCount("开始执行剧情 id ：" + std::to_string(id) + " "), 1) << id;
}

TEST_F(Story, AWaitRunsItsOwnTimeAndEarlyEventsOfOtherKindsAreIgnored) {
  Row(1, Kind::wait, {"2"});
  Row(2, Kind::playPlot, {"77", "1"});
  Row(3, Kind::guide, {"5"});
  Row(4, Kind::moveCamera, {Id(foe), "0", "0", "0.5"});
  Begin();
  Raise("PLOT_END");  // a plot of someone else, while the wait runs
  Raise("Story_GUIDE_COMPLETE");
  // The wait of 2 seconds is still open after 59 frames and over by the 61st, which fits 30 frames
  // a second. Had the plot event above been taken for the wait's end, OpenPlot would already be
  // logged here.
  Frames(59);
  EXPECT_EQ(stage->Count("script OpenPlot 77 0"), 0u);
  Frames(2);
  ASSERT_EQ(stage->Count("script OpenPlot 77 0"), 1u);
  EXPECT_EQ(stage->calls[stage->calls.size() - 2], "freeze");  // the plot froze the units first

  // Each completion event counts only when its own kind of step is current, so this one leaves the
  // plot open and PLOT_END is what moves the story on.
  Raise(StoryMgr::WAIT_COMPLETE);  // not a wait any more
  Raise("PLOT_END");
  EXPECT_EQ(stage->Count("unfreeze"), 1u);
  EXPECT_EQ(stage->calls.back(), "script TriggerGuide 5");
  Raise("Camera_MOVE_COMPLETE");  // the guide is current: ignored
  Raise(StoryMgr::GUIDE_COMPLETE);
  EXPECT_EQ(stage->calls.back(), "glide " + Id(foe) + " stay 0.5");
  EXPECT_FALSE(Ended());
  Raise("Camera_MOVE_COMPLETE");
  EXPECT_TRUE(Ended());
}

TEST_F(Story, ASkipRunsTheLastStepAndAfterTheEndRunsTheEndAgain) {
  Raise("JUMP_STORY");  // no story in this run yet
  EXPECT_TRUE(stage->calls.empty());

  Row(1, Kind::wait, {"1"});
  Row(2, Kind::guide, {"8"});
  Row(3, Kind::addRage, {Id(hero), "1", "5"});
  Begin();
  // Goes from row 1 straight to row 3: the rage is given, and the guide in between is never
  // triggered.
  Raise("JUMP_STORY");
  EXPECT_FLOAT_EQ(Rage(hero), 5);
  EXPECT_EQ(stage->Count("script TriggerGuide 8"), 0u);
  EXPECT_TRUE(Ended());
  Frames(40);  // the dropped wait's completion finds no wait current
  EXPECT_EQ(stage->Count("script OpenStartAni 2"), 1u);

  // The ended story still answers a skip, so the closing script call and the unlock each appear a
  // second time.
  Raise("JUMP_STORY");
  EXPECT_EQ(stage->Count("script OpenStartAni 2"), 2u);
  EXPECT_EQ(stage->Count("unlock LS_STORY"), 2u);
}

// A wait's completion is matched by the kind of the current step, not by which wait started it.
// The skip makes row 3 current while the 1 second timer of row 1 still runs; when that fires, at
// about frame 30, it ends row 3 long before its own 3 seconds are up.
TEST_F(Story, APendingWaitMovesOnAfterASkipOnlyWhenTheLastStepIsAWait) {
  Row(1, Kind::wait, {"1"});
  Row(2, Kind::addRage, {Id(hero), "1", "5"});
  Row(3, Kind::wait, {"3"});
  Begin();
  Raise("JUMP_STORY");
  EXPECT_FLOAT_EQ(Rage(hero), 0);  // the middle step is dropped
  Frames(31);                      // the first wait's call ends the last wait
  EXPECT_TRUE(Ended());
}

TEST_F(Story, SkippingAFreezingPlotLetsTheUnitsGo) {
  Row(1, Kind::playPlot, {"3", "1"});
  Row(2, Kind::addRage, {Id(hero), "1", "5"});
  Begin();
  EXPECT_EQ(stage->Count("freeze"), 1u);
  // The skip must undo the freeze itself, since no PLOT_END arrives in this test.
  Raise("JUMP_STORY");
  EXPECT_EQ(stage->Count("unfreeze"), 1u);
  EXPECT_TRUE(Ended());
}

TEST_F(Story, UnitStepsActOnTheirUnit) {
  foe->maxHp = 1000;
  foe->set_hp(500);
  hero->maxHp = 1000;
  hero->set_hp(200);
  Row(1, Kind::reduceHP, {Id(foe), "0", "0.3"});
  // The step lowers health to a share of the maximum and does not raise it: 0.3 of 1000 is 300, so
  // the hero at 200 keeps its 200.
  Row(2, Kind::reduceHP, {Id(hero), "1", "0.3"});
  // "30_180" is split into pitch 30 and yaw 180; 40 is the field of view and 6 the distance.
  Row(3, Kind::LockView, {Id(foe), "0", "40", "6", "headpoint", "30_180"});
  Row(4, Kind::changeCamTar, {Id(hero), "1", "1", "2", "model"});
  Row(5, Kind::screenShake, {"20", "0.5"});
  Row(6, Kind::UnLockView);
  Row(7, Kind::timeScale, {"0.25"});
  Row(8, Kind::playAction, {Id(hero), "1", "win", "1"});
  Row(9, Kind::trigger, {Id(foe), "0", "0"});
  // Set before Begin, because the playAction row runs inside that call.
  hero->characterAnim = hero->gameObject().GetComponentInChildren<AnimationRunner>();
  Begin();
  EXPECT_FLOAT_EQ(foe->hp(), 300);  // 200 points bring it down to 30 %
  EXPECT_FLOAT_EQ(hero->hp(), 200);
  // Index 0 holds the opening script call, and the two reduceHP rows log nothing, so the first
  // camera step is at 1.
  EXPECT_EQ(stage->calls[1], "lock view " + Id(foe) + " fov 40 dis 6 pitch 30 yaw 180 at headpoint");
  EXPECT_EQ(stage->calls[2], "target " + Id(hero) + " model");
  EXPECT_EQ(stage->calls[3], "shake 20 0.5");
  EXPECT_EQ(stage->calls[4], "unlock view");
  // Still in force after a normal end; leaving the scene in the middle of a story puts it back to
  // 1, as a later test checks.
  EXPECT_FLOAT_EQ(stage->engineTimeScale, 0.25f);
  EXPECT_EQ(hero->characterAnim->curAniName, "win");
  EXPECT_FALSE(foe->IsBirthEffect);
  EXPECT_TRUE(Ended());
}

TEST_F(Story, AnAddedMonsterStandsWhereItsSummonerStands) {
  foe->transform().set_eulerAngles({0, 30, 0});
  foe->level = 12;
  foe->set_atkTarget(hero);
  Monster* made = nullptr;
  // Creates the unit at the position the step asked for and keeps its pointer, so the test can
  // look at what the step then did to it.
  stage->spawn = [&](const JSCLevelMonsterConfig& p) {
    made = Unit<Monster>("called", UnitCamp::HOSTIL, {p.x(), p.y(), p.z()});
    return wf::Ref<Monster>(made);
  };
  Row(1, Kind::addMonster, {Id(foe), "0", "9001", "0"});
  Begin();
  ASSERT_EQ(stage->spawned.size(), 1u);
  const JSCLevelMonsterConfig& p = stage->spawned[0];
  EXPECT_EQ(p.id(), 9001);
  EXPECT_EQ(p.lv(), 12);
  EXPECT_FLOAT_EQ(p.x(), 4);
  EXPECT_FLOAT_EQ(p.z(), 2);
  EXPECT_NEAR(p.rot(), 30, 1e-3);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isImmediateActive);
  // The new monster takes over its summoner's target, which is why the foe was given one above.
  EXPECT_EQ(made->atkTarget().Alive(), hero);
  EXPECT_TRUE(Ended());
}

// Whatever goes wrong, the story either ends with an error line or waits for a skip; it never holds on silently.
TEST_F(Story, FailuresEndTheStoryOrWaitForASkip) {
  struct Case {
    const char* what;
    std::int32_t kind;
    std::vector<std::string> params;
    // True when the failure closes the story by itself; false when the lock stays until a skip.
    bool ends;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"missing unit", static_cast<int>(Kind::addRage), {"999", "1", "5"}, true, "剧情异常抛出 id ：1  ,exception:"},
      {"glide to a missing unit",
       static_cast<int>(Kind::moveCamera),
       {"999", "0", "0", "0.5"},
       true,
       "剧情异常抛出 id ：1"},
      {"row that does not read", static_cast<int>(Kind::wait), {"soon"}, true, "剧情异常抛出 id ：1"},
      {"no battle camera", static_cast<int>(Kind::screenShake), {"20", "1"}, true, "剧情异常抛出 id ：1"},
      {"kind outside the list", 23, {}, false, "该剧情功能点没有实现 funType:23"},
      {"skill the unit lacks",
       static_cast<int>(Kind::userSkill),
       {"", "1", "3001"},
       false,
       "技能使用错误 id:3001 结果:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old manager goes before the new one is made, so that a single manager answers the events
    // of each case.
    story.reset();
    CSDatacfgManager::Instance().demoStoryCfgDic.Clear();
    stage->calls.clear();
    stage->cameraMissing = c.kind == static_cast<int>(Kind::screenShake);
    // Several cases share the same log text and the log is not cleared between them, so only the
    // growth since here counts.
    const int before = LogCount(c.line);
    auto params = c.params;
    if (c.kind == static_cast<int>(Kind::userSkill)) {
      hero->fightCtrl = std::make_shared<FightCtrl>(hero);
      // The table cannot hold this id, as it belongs to a unit made in SetUp.
      params[0] = Id(hero);
    }
    Row(1, c.kind, params);
    // Shows where the story went: its call must be absent after the failure, and it must appear
    // once when a skip runs the last row.
    Row(2, Kind::addTeamSkillRage, {"1"});
    story = std::make_unique<StoryMgr>();
    Begin();
    EXPECT_EQ(stage->Count("team rage 1"), 0u);
    EXPECT_EQ(Ended(), c.ends);
    EXPECT_GE(LogCount(c.line), before + 1);
    if (c.ends) continue;
    EXPECT_EQ(stage->locks3d, std::set<std::string>{"LS_STORY"});
    Raise("JUMP_STORY");
    EXPECT_EQ(stage->Count("team rage 1"), 1u);
    EXPECT_TRUE(Ended());
  }
  EXPECT_EQ(LogCount("该剧情功能点没有实现 funType:23"), 2);  // once when loaded, once when reached
}

TEST_F(Story, LeavingTheSceneMidStoryLeavesNothingHeld) {
  Row(1, Kind::pause, {"1"});
  Row(2, Kind::timeScale, {"0.5"});
  Row(3, Kind::playPlot, {"4", "1"});
  // Not reached, because the plot above holds the run; the 40 frames at the end would be enough
  // for this wait to finish if it had started.
  Row(4, Kind::wait, {"1"});
  Begin();
  Raise("SCENE_START_LOAD");
  EXPECT_TRUE(Ended());
  EXPECT_EQ(stage->Count("unfreeze"), 1u);
  // Undoes the pause step, separately from the plot's freeze; each has its own release.
  EXPECT_EQ(stage->Count("unfreeze idle"), 1u);
  EXPECT_FLOAT_EQ(stage->engineTimeScale, 1);
  EXPECT_EQ(RunListeners(), 0u);
  Frames(40);
  EXPECT_EQ(stage->Count("script OpenStartAni 2"), 1u);
}

TEST_F(Story, OnlyADemoCheckpointOutsideTheFirstSceneWithRowsHasAStory) {
  // The checkpoint type is already 11 here, so the lack of rows alone keeps the story from
  // starting.
  Raise("SCENE_LOAD_OK");  // no rows
  stage->checkpoint.bigType = 1;
  Row(1, Kind::addTeamSkillRage, {"1"});
  Raise("SCENE_LOAD_OK");
  stage->checkpoint.bigType = 11;
  stage->sceneName = "init";
  Raise("SCENE_LOAD_OK");
  EXPECT_TRUE(stage->calls.empty());
  EXPECT_TRUE(stage->locks3d.empty());
  stage->sceneName = "arena";
  Begin();
  EXPECT_TRUE(Ended());
  Begin();  // every load plays the whole story again
  EXPECT_EQ(stage->Count("team rage 1"), 2u);
}

}  // namespace
}  // namespace game::testing
