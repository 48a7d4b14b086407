/*
 * Drives the camera shot player through chains of steps and checks what it asks of a fake stage. A
 * test lays out rows (id, next id, group flag, step to wait for, kind, parameters), starts a chain
 * with PreviewCameraShot, then lets frames or raised events complete the running steps. A group
 * flag of 1 starts a row together with the next one. Results are read from the stage's calls, the
 * log and the player's own fields. Later tests check what must be let go when a shot is closed,
 * replaced or cut off by a scene load.
 */
#include "presentation/camera_ani_cfg_mgr.h"
#include "shot_fixture.h"

namespace game::testing {
namespace {

using F = FunType;

// Unit 7 stands in the scene for every test of this class, because the PlayAction rows name it as
// their first parameter.
class ShotPlayer : public ShotTest {
 protected:
  void SetUp() override {
    ShotTest::SetUp();
    AddUnit(true, 7, {0, 0, 0});
  }
  // Keeps only the calls that mark a step's start, in order, so tests can compare the whole list
  // without listing side calls such as "script CloseCameraShotFace".
  std::vector<std::string> Actions() const {
    std::vector<std::string> out;
    for (const auto& c : stage->calls)
      if (c.rfind("action ", 0) == 0 || c.rfind("script OpenPlot", 0) == 0) out.push_back(c);
    return out;
  }
  // Scaled seconds of frames at the fixture's 1/30 s.
  void Seconds(float s) { Frames(static_cast<int>(s * 30 + 0.5f)); }
};

// Step 1 completes inside PreviewCameraShot itself, so the chain already stands on the wait when
// the call returns. Step 3 names step 2 and must hold until the two seconds are over.
TEST_F(ShotPlayer, AChainRunsAtOnceStepsTogetherAndWaitsForItsEvents) {
  Row(1, 2, 0, 0, F::PlayAction, {"7", "1", "a", "0", "0"});
  Row(2, 3, 0, 1, F::wait, {"2"});
  Row(3, 0, 0, 2, F::PlayAction, {"7", "1", "c", "0", "0"});
  shots().PreviewCameraShot(1);
  EXPECT_TRUE(shots().isCameraShotRunning);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"action 7 a"}));
  EXPECT_EQ(shots().curCameraShot->id, 2);
  // 1.9 s is 57 frames, just short of the 60 the wait needs; the 0.2 s below adds 6 and passes it
  // at 63.
  Seconds(1.9f);
  EXPECT_EQ(Actions().size(), 1u);
  Seconds(0.2f);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"action 7 a", "action 7 c"}));
  EXPECT_FALSE(shots().isCameraShotRunning);
  EXPECT_TRUE(LogHas("[INFO]: end"));
  EXPECT_TRUE(stage->Called("script CloseCameraShotFace"));
}

// Which steps have started after the opening and after each event of a group, by the plot each step opens.
TEST_F(ShotPlayer, GroupsLetOnlyTheMemberNamedByTheNextStepMoveTheChainOn) {
  // thirdPre is the id the third row waits for. The events are raised in order once both plots of
  // the group are open, and the comparison is made after the last of them.
  struct Case {
    const char* name;
    std::int32_t thirdPre;
    std::vector<std::pair<std::string, std::int32_t>> events;
    std::vector<std::string> started;  // after the events
  };
  // Plots 11 and 12 belong to steps 1 and 2. With thirdPre 1 the end of plot 11 opens plot 13,
  // while the end of plot 12 alone opens nothing. With thirdPre 2 plot 13 is open once both ends
  // have come.
  const std::vector<Case> cases = {
      {"the plot's own end",
       1,
       {{"PLOT_END", 11}},
       {"script OpenPlot 11 0", "script OpenPlot 12 0", "script OpenPlot 13 0"}},
      {"the other member's end is dropped", 1, {{"PLOT_END", 12}}, {"script OpenPlot 11 0", "script OpenPlot 12 0"}},
      {"named second, ended second",
       2,
       {{"PLOT_END", 11}, {"PLOT_END", 12}},
       {"script OpenPlot 11 0", "script OpenPlot 12 0", "script OpenPlot 13 0"}},
      {"an unknown story completes nothing", 1, {{"PLOT_END", -99}}, {"script OpenPlot 11 0", "script OpenPlot 12 0"}},
  };
  for (const Case& c : cases) {
    Restart();
    // A new stage for each case starts with an empty call list, so plots opened in one case cannot
    // show up in the next comparison.
    stage = std::make_shared<FakeShotStage>();
    SetShotStage(stage);
    shots();
    Row(1, 2, 1, 0, F::playPlot, {"11"});
    Row(2, 3, 0, 0, F::playPlot, {"12"});
    Row(3, 0, 0, c.thirdPre, F::playPlot, {"13"});
    shots().PreviewCameraShot(1);
    // Row 1 carries the group flag and row 2 does not, so the group closes after two members and
    // row 3 stays outside it.
    EXPECT_EQ(shots().withQueue.size(), 2u) << c.name;
    for (auto& [name, arg] : c.events) Raise(name, wf::Value(arg));
    EXPECT_EQ(Actions(), c.started) << c.name;
  }
}

// Step 2 completes while the group is being started, and step 3 waits for just that step. Both
// actions therefore appear without a single frame, and the shot ends although the camera path
// beside them has had no time to finish.
TEST_F(ShotPlayer, AtOnceMemberOfAGroupNamedByTheNextStepStartsItAtOnce) {
  Row(1, 2, 1, 0, F::cameraShot,
      {"0,0,0:0,0,10", "0,0,0:0,0,0", "1000_0:1000_0", "-1_0:-1_0", "1:1", "-1:-1", "0_0:0_0", "-1:-1"});
  Row(2, 3, 0, 0, F::PlayAction, {"7", "1", "b", "0", "0"});
  Row(3, 0, 0, 2, F::PlayAction, {"7", "1", "c", "0", "0"});
  shots().PreviewCameraShot(1);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"action 7 b", "action 7 c"}));
  EXPECT_FALSE(shots().isCameraShotRunning);
}

// Action b also completes at once here, but row 3 names the path, so b must not release it. Only
// the completion that carries the path's own step id may.
TEST_F(ShotPlayer, ACameraPathInAGroupCompletesByItsOwnId) {
  Row(1, 2, 1, 0, F::cameraShot,
      {"0,0,0:0,0,10", "0,0,0:0,0,0", "100_0:100_0", "-1_0:-1_0", "1:1", "-1:-1", "0_0:0_0", "-1:-1"});
  Row(2, 3, 0, 0, F::PlayAction, {"7", "1", "b", "0", "0"});
  Row(3, 0, 0, 1, F::PlayAction, {"7", "1", "c", "0", "0"});
  shots().PreviewCameraShot(1);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"action 7 b"}));
  Frames(3);  // the path needs 0.1 s and then reports on the next physics step
  EXPECT_EQ(Actions().size(), 1u);
  // Nine frames, 0.3 s in all, leave room for the physics step that delivers the report.
  Frames(6);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"action 7 b", "action 7 c"}));
}

// Both waits raise the same kind of event, so the seconds are what tells them apart. After 1.1 s,
// which is 33 frames, only the shorter one can have reported, and row 3 waits for that one.
TEST_F(ShotPlayer, EachWaitOfAGroupReportsItsOwnSeconds) {
  Row(1, 2, 1, 0, F::wait, {"1"});
  Row(2, 3, 0, 0, F::wait, {"3"});
  Row(3, 0, 0, 1, F::PlayAction, {"7", "1", "c", "0", "0"});
  shots().PreviewCameraShot(1);
  Seconds(1.1f);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"action 7 c"}));  // the one-second wait moved the chain on
}

// The lookup goes by seconds, so equal waits cannot be told apart and the earlier step in the
// group is the answer.
TEST_F(ShotPlayer, TwoWaitsOfEqualSecondsResolveToTheFirst) {
  Row(1, 2, 1, 0, F::wait, {"1"});
  Row(2, 3, 0, 0, F::wait, {"1"});
  Row(3, 0, 0, 1, F::PlayAction, {"7", "1", "c", "0", "0"});
  shots().PreviewCameraShot(1);
  EXPECT_EQ(shots().returnCameraShotId(F::wait, wf::Value(1.0f)), 1);
  // The type of the value counts as well as its size: a whole-number 1 does not match the float
  // 1.0, and -1 stands for no step found. Whoever reports a wait must pass a float.
  EXPECT_EQ(shots().returnCameraShotId(F::wait, wf::Value(std::int32_t{1})), -1);
}

// The jump comes while plot 11 is still open. Steps 2 to 5 are passed over, so plots 12 to 15
// never open, and step 6 completes at once and ends the shot.
TEST_F(ShotPlayer, ASkipRunsOnlyTheLastStep) {
  Row(1, 2, 0, 0, F::playPlot, {"11"});
  Row(2, 3, 0, 1, F::playPlot, {"12"});
  Row(3, 4, 0, 2, F::playPlot, {"13"});
  Row(4, 5, 0, 3, F::playPlot, {"14"});
  Row(5, 6, 0, 4, F::playPlot, {"15"});
  Row(6, 0, 0, 5, F::PlayAction, {"7", "1", "last", "0", "0"});
  shots().PreviewCameraShot(1);
  Raise("CAMERASHOTJUMP_DONE");
  EXPECT_EQ(Actions(), (std::vector<std::string>{"script OpenPlot 11 0", "action 7 last"}));
  EXPECT_FALSE(shots().isCameraShotRunning);
}

// The only step completes at once, yet the running flag stays set, because in this checkpoint the
// player hands over to OpenStartAni instead of closing the face.
TEST_F(ShotPlayer, CheckpointThreeLeavesTheShotToItsScript) {
  stage->checkpoint = 3;
  Row(1, 0, 0, 0, F::PlayAction, {"7", "1", "a", "0", "0"});
  shots().PreviewCameraShot(1);
  EXPECT_TRUE(shots().isCameraShotRunning);
  EXPECT_TRUE(stage->Called("script OpenStartAni 2"));
  EXPECT_FALSE(stage->Called("script CloseCameraShotFace"));
  // The listeners are gone even though the flag is still set, so the flag alone does not tell
  // whether the player is listening.
  EXPECT_EQ(ZEventCenter::E().ListenerCount("PLOT_END"), 0u);
}

// Each row waits for the one before it, so a broken step has to count as completed. If any of the
// first four did not, the action "end" would never be reached.
TEST_F(ShotPlayer, BrokenRowsAndMissingUnitsAreLoggedAndNeverStallTheShot) {
  Row(1, 2, 0, 0, F::HeroMove, {"99", "1", "1,0,1"});                                  // no such unit
  Row(2, 3, 0, 1, F::cameraShot, {"1,2", "0,0,0", "x"});                               // does not parse
  Row(3, 4, 0, 2, F::isStartCircle, {"1", "55_bone", "90", "5", "3", "0", "0", "1"});  // no orbit target
  Row(4, 5, 0, 3, F::effect, {"601", "0,0,0", "88", "0", "1", "0", "0", "1"});         // no source unit
  Row(5, 0, 0, 4, F::PlayAction, {"7", "1", "end", "0", "0"});
  shots().PreviewCameraShot(1);
  EXPECT_TRUE(stage->Called("action 7 end"));
  EXPECT_FALSE(shots().isCameraShotRunning);
  EXPECT_TRUE(LogHas("unit 99 missing"));
  EXPECT_TRUE(LogHas("camera shot step 2 is broken"));
  EXPECT_TRUE(LogHas("unit 55 missing"));
  EXPECT_TRUE(LogHas("unit 88 missing"));
}

// Row 2 points back to row 1, which is already in the chain. Reading stops there, so each action
// runs once rather than forever.
TEST_F(ShotPlayer, ChainsEndAtAMissingOrRepeatedRow) {
  Row(1, 2, 0, 0, F::PlayAction, {"7", "1", "a", "0", "0"});
  Row(2, 1, 0, 1, F::PlayAction, {"7", "1", "b", "0", "0"});  // loops back
  shots().PreviewCameraShot(1);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"action 7 a", "action 7 b"}));
  EXPECT_TRUE(LogHas("loops back to step 1"));
  // An unknown start id is logged and leaves the player idle.
  shots().PreviewCameraShot(40);
  EXPECT_TRUE(LogHas("camera shot step missing: 40"));
  EXPECT_FALSE(shots().isCameraShotRunning);
}

// Step 1 shows the pooled object, so the copy named effect601 has no use and must go. The wait in
// row 3 keeps the shot running while the dictionary is inspected.
TEST_F(ShotPlayer, EffectStepsRecordTheObjectTheyShowAndDropAnUnusedCopy) {
  AddUnit(true, 8, {0, 0, 0});
  auto* pooled = new wf::SceneObject("pooled");
  stage->pooled = wf::Ref<wf::SceneObject>(pooled);
  Row(1, 2, 0, 0, F::effect, {"601", "0,0,0", "8", "1", "1", "0", "0", "1"});
  Row(2, 3, 0, 1, F::effect, {"365", "4,0,4", "-1", "0", "1", "0", "0", "1"});
  Row(3, 0, 0, 2, F::wait, {"5"});
  shots().PreviewCameraShot(1);
  ASSERT_EQ(shots().effectDic.size(), 2u);
  EXPECT_EQ(shots().effectDic[601].Alive(), pooled);
  EXPECT_EQ(shots().effectDic[365]->name(), "effect365");
  // The copy is looked for after a frame has passed, which gives its destruction time to take
  // effect.
  Frames(1);
  auto* leftover = wf::SceneObject::Find("effect601");
  EXPECT_EQ(leftover, nullptr);
}

TEST_F(ShotPlayer, AShootStepNamesItsTargetAndRecordsTheProjectile) {
  AddUnit(false, 5, {1, 0, 2});
  Row(1, 2, 0, 0, F::shootEffect, {"365", "7", "1", "5", "1_1", "1", "0,0,0", "0_3001"});
  Row(2, 0, 0, 1, F::wait, {"5"});
  shots().PreviewCameraShot(1);
  EXPECT_TRUE(stage->Called("shoot 365"));
  EXPECT_TRUE(LogHas("[INFO]: target Name unit5"));
  EXPECT_TRUE(LogHas("[INFO]: target Name (1.0, 0.0, 2.0)"));
  ASSERT_EQ(shots().effectDic.count(365), 1u);
  EXPECT_EQ(shots().effectDic[365]->name(), "effect365");
  // No frame has run, so the shoot step counts as completed once the projectile is on its way,
  // without waiting for it to arrive.
  EXPECT_EQ(shots().curCameraShot->id, 2);
}

TEST_F(ShotPlayer, TriggersStartTheFirstMatchingGroupOfTheCheckpoint) {
  CameraAnis file;
  CameraAniMap* map = file.add_cameramaps();
  map->set_id(1000);
  // Adds one trigger entry to the map; the order of the calls is the order in which the player
  // looks for a match.
  auto group = [&](std::int32_t start, triggerType type, std::int32_t round, std::int32_t id) {
    CameraAniGroup* g = map->add_cameraanigroups();
    g->set_startid(start);
    g->set_eventtype(static_cast<std::int32_t>(type));
    g->set_round(round);
    g->set_id(id);
  };
  // Both entries answer the death of monster 5001. The first one wins, so plot 10 opens and plot
  // 20 never does.
  group(10, triggerType::monsterDeath, 0, 5001);
  group(20, triggerType::monsterDeath, 0, 5001);
  // This entry is matched by its round, 2, which is the value BATTLE_ENDED carries below.
  group(30, triggerType::seriesMonsterDeath, 2, 0);
  CameraAniCfgMgr::instance().Index(file.SerializeAsString());
  Row(10, 0, 0, 0, F::playPlot, {"10"});
  Row(20, 0, 0, 0, F::playPlot, {"20"});
  Row(30, 0, 0, 0, F::playPlot, {"30"});
  // The checkpoint equals the map's id, which is how entering the scene finds these groups.
  stage->checkpoint = 1000;
  Raise("ENTER_FUBEN");
  EXPECT_FALSE(shots().isCameraShotRunning);  // no opening shot in this checkpoint
  ZEventCenter::DispatchEvent(ZEvent("OTHERDEAD", wf::Value(std::int32_t{5001}), wf::Value(1), wf::Value(true)));
  EXPECT_FALSE(shots().isCameraShotRunning);  // a hero of that id is no monster
  ZEventCenter::DispatchEvent(ZEvent("OTHERDEAD", wf::Value(std::int32_t{5001}), wf::Value(1), wf::Value(false)));
  EXPECT_EQ(Actions(), (std::vector<std::string>{"script OpenPlot 10 0"}));
  Raise("BATTLE_ENDED", wf::Value(std::int32_t{2}));  // ends the running shot first
  EXPECT_EQ(Actions(), (std::vector<std::string>{"script OpenPlot 10 0", "script OpenPlot 30 0"}));
  EXPECT_TRUE(stage->Called("script CloseCameraShotFace"));
  Raise("SCENE_START_LOAD");
  EXPECT_EQ(shots().curMapCameraAni, nullptr);
  // The same event that opened plot 30 before now starts nothing, because the scene load dropped
  // the map. The count stays at two.
  Raise("BATTLE_ENDED", wf::Value(std::int32_t{2}));
  EXPECT_EQ(Actions().size(), 2u);
}

// Cuts a shot off while it holds a speed ramp, a pending wait, a lock and its listeners, and
// checks that each is given back.
TEST_F(ShotPlayer, LeavingTheSceneMidShotLeavesNothingHeld) {
  stage->checkpoint = 3;  // where a finished shot would stay flagged as running
  Row(1, 2, 1, 0, F::SetGameSpeed, {"0.5", "1", "1", "1"});
  Row(2, 3, 0, 0, F::wait, {"9"});
  Row(3, 0, 0, 2, F::playPlot, {"1"});
  Raise("ENTER_FUBEN");
  shots().PreviewCameraShot(1);
  Frames(10);
  // These two checks show that the ramp and the wait are really held; without them the later
  // checks for nothing left could pass for a shot that never started them.
  ASSERT_TRUE(stage->timeScale.count("GAMESPEED"));
  ASSERT_EQ(BehaviourUtil::PendingCount(), 1u);
  // Clearing the list leaves only the releases made by the scene load, so the later comparison
  // also catches a lock released twice.
  stage->locksReleased.clear();
  Raise("SCENE_START_LOAD");
  EXPECT_FALSE(shots().isCameraShotRunning);
  EXPECT_EQ(stage->timeScale.count("GAMESPEED"), 0u);
  EXPECT_EQ(BehaviourUtil::PendingCount(), 0u);
  EXPECT_EQ(stage->locksReleased, (std::vector<std::string>{"LS_STORY"}));
  // Even the listener for SCENE_START_LOAD, the event being handled, is gone by the time Raise
  // returns.
  for (const char* name : {"LINE_MOVE", "SHOOTEFFECT_DONE", "EFFECT_DONE", "GAMESPEED_DONE", "CAMERASHOTJUMP_DONE",
                           "ACTION_DONE", "SKILL_DONE", "BRIGHT_DONE", "WAITTIME_COMPLETE", "PLOT_END",
                           "CAMERASHOT_MOVE_COMPLETE", "MOVE_FINISH", "START_ANI_COMPLETE", "SCENE_START_LOAD"})
    EXPECT_EQ(ZEventCenter::E().ListenerCount(name), 0u) << name;
}

// The shot is over, but its speed ramp outlives it, so the scene load must clean up without
// relying on the running flag. The editor switch is set by hand and has to survive that cleanup.
TEST_F(ShotPlayer, ASceneLoadAfterAnEndedShotTakesItsRampAndLeavesTheEditorSwitch) {
  Row(1, 2, 1, 0, F::SetGameSpeed, {"0.5", "1", "1", "1"});
  Row(2, 0, 0, 0, F::PlayAction, {"7", "1", "a", "0", "0"});  // ends the shot at once, the ramp still running
  shots().PreviewCameraShot(1);
  ASSERT_FALSE(shots().isCameraShotRunning);
  shots().isEditorRun = true;
  Frames(10);
  ASSERT_LT(stage->timeScale.at("GAMESPEED"), 1.0f);
  Raise("SCENE_START_LOAD");
  EXPECT_TRUE(shots().isEditorRun);
  EXPECT_EQ(stage->timeScale.count("GAMESPEED"), 0u);
}

// The two rows are separate chains. The first ends at once with its ramp still at work, and
// starting the second must remove the speed entry before any further frame.
TEST_F(ShotPlayer, ANewShotTakesBackTheRampOfTheOneBefore) {
  Row(1, 0, 0, 0, F::SetGameSpeed, {"0.5", "1", "1", "1"});
  Row(2, 0, 0, 0, F::playPlot, {"2"});
  shots().PreviewCameraShot(1);
  Frames(10);
  ASSERT_LT(stage->timeScale.at("GAMESPEED"), 1.0f);
  shots().PreviewCameraShot(2);
  EXPECT_EQ(stage->timeScale.count("GAMESPEED"), 0u);
}

TEST_F(ShotPlayer, CloseStopsTheFadeAndTheWaitsOfItsShot) {
  Row(1, 2, 1, 0, F::bright, {"1", "2"});
  Row(2, 3, 0, 0, F::wait, {"1"});
  // Step 3 waits for step 9, which is not in the group, so neither the fade nor the wait can move
  // this chain on.
  Row(3, 0, 0, 9, F::playPlot, {"3"});
  Row(10, 0, 0, 0, F::playPlot, {"10"});
  shots().PreviewCameraShot(1);
  Frames(3);
  shots().Close();
  EXPECT_FALSE(helper()->isBrightChange);
  EXPECT_EQ(BehaviourUtil::PendingCount(), 0u);
  // Counting starts after Close. The 40 frames that follow are about 1.33 s, longer than the
  // closed shot's one-second wait, so a wait that had survived would be heard.
  auto done = Hear("WAITTIME_COMPLETE");
  shots().PreviewCameraShot(10);
  Frames(40);
  EXPECT_EQ(done->count, 0);
  EXPECT_TRUE(shots().isCameraShotRunning);  // the plot still waits for its own end
}

// The step has no effect on the camera but still completes, so the plot after it opens.
TEST_F(ShotPlayer, StoppingTheCameraWithValueZeroChangesNothing) {
  Row(1, 2, 0, 0, F::isStopCameraShot, {"0"});
  Row(2, 0, 0, 1, F::playPlot, {"2"});
  shots().PreviewCameraShot(1);
  EXPECT_TRUE(stage->Called("script OpenPlot 2 0"));
  EXPECT_TRUE(helper()->IsOpeningMoveUpdate);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Row 1 starts an orbit and row 2, with 0 as its first parameter, ends it. While the orbit runs
// the opening update is off; ending it turns that update on again.
TEST_F(ShotTest, GivingTheCameraBackTakesTheFollowCamerasLastPose) {
  Row(1, 2, 0, 0, FunType::isStartCircle, {"1", "0,0,0", "90", "5", "3", "0", "0", "1"});
  Row(2, 3, 0, 1, FunType::isStartCircle, {"0", "0,0,0", "0", "0", "0", "0", "0", "0"});
  Row(3, 0, 0, 2, FunType::playPlot, {"3"});
  shots().PreviewCameraShot(1);
  EXPECT_TRUE(helper()->isCircleCameraMoving);
  EXPECT_FALSE(helper()->IsOpeningMoveUpdate);
  Raise("PLOT_END", wf::Value(std::int32_t{0}));  // outside a group any completion ends the orbit step
  EXPECT_FALSE(helper()->isCircleCameraMoving);
  EXPECT_TRUE(helper()->IsOpeningMoveUpdate);
  // The pose is taken over before any frame runs, and the follow camera starts moving with the
  // next one.
  EXPECT_EQ(stage->camera->transform().position(), wf::Vector3(1, 2, 3));
  Frames(1);
  EXPECT_TRUE(stage->followMoving);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// No ENTER_FUBEN is raised before this shot, so the player has to hear the scene load on the
// strength of the shot alone.
TEST_F(ShotTest, AShotTheScriptStartedEndsWithTheSceneToo) {
  Row(1, 0, 0, 0, FunType::playPlot, {"1"});
  shots().PreviewCameraShot(1);
  Raise("SCENE_START_LOAD");
  EXPECT_FALSE(shots().isCameraShotRunning);
  EXPECT_EQ(ZEventCenter::E().ListenerCount("PLOT_END"), 0u);

  shots().PreviewCameraShot(1);
  shots().ClosePeak();  // closes the camera work only: the listeners stay until the scene goes
  EXPECT_EQ(ZEventCenter::E().ListenerCount("PLOT_END"), 1u);
  Raise("SCENE_START_LOAD");
  EXPECT_EQ(ZEventCenter::E().ListenerCount("PLOT_END"), 0u);
}

}  // namespace
}  // namespace game::testing
