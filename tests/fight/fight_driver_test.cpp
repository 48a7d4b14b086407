#include <gtest/gtest.h>

#include "data/checkpoint_cfg.h"
#include "data/fight_link.h"
#include "data/misc_cfg.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/replay_mgr.h"
#include "fight/time_mgr.h"
#include "fight_driver_fixture.h"
#include "platform/base/clock.h"

namespace game {
namespace {

using FightDriver = testing::FightDriverTest;

TEST_F(FightDriver, CreationReadsTheCheckpointAndWaitsDisabled) {
  Hear({"DailyTurntableMgr"});
  GameMgr* mgr = Enter(1004);
  EXPECT_EQ(GameMgr::instance(), mgr);
  EXPECT_FALSE(mgr->enabled());
  EXPECT_EQ(mgr->functionType, FunctionType::CBT_daily_copper);
  EXPECT_EQ(mgr->passType, PassType::PT_daily_copperMonster_dekaron);
  EXPECT_TRUE(mgr->isCameraScale);
  ASSERT_NE(mgr->taixuTip, nullptr);
  EXPECT_LT(mgr->taixuTip->id, 3);  // the last row is never drawn
  EXPECT_EQ(heard, std::vector<std::string>{"DailyTurntableMgr"});
  EXPECT_EQ(args[0], wf::Value(true));
  EXPECT_EQ(FightLink::Current().functionType(), FunctionType::CBT_daily_copper);

  wf::Destroy(scene);
  Frames(1);
  EXPECT_EQ(GameMgr::instance(), nullptr);
  EXPECT_EQ(args.back(), wf::Value(false));
  EXPECT_EQ(FightLink::Current().functionType(), FunctionType::CBT_none);
}

TEST_F(FightDriver, SceneLoadSetsTheFightUpOnce) {
  ArmRecording();
  GameMgr* mgr = Enter(1001);
  mgr->isAuto = true;
  ZEventCenter::AddEventListener("GAMEINIT", EventFunc<ZEvent>::FromCallable({1, 1}, [&](ZEvent&) {
                                   HeroMgr::instance().killMonsterCount = 9;  // the hero team is set up later
                                   EXPECT_EQ(mgr->level, 7);
                                 }));
  Hear({"GAMEINIT"});
  LoadOK(1001);
  ASSERT_EQ(heard, std::vector<std::string>{"GAMEINIT"});
  EXPECT_EQ(args[0], wf::Value(std::uint32_t{1001}));
  EXPECT_TRUE(mgr->enabled());
  EXPECT_EQ(mgr->time, 90);
  EXPECT_EQ(mgr->maxTime, 90);
  EXPECT_FLOAT_EQ(mgr->totalPublicCDTime, 1.5f);
  EXPECT_TRUE(mgr->IsPlayPuGongEffect);
  EXPECT_TRUE(mgr->IsOnTap);
  EXPECT_EQ(ReplayMgr::Instance().playType, ReplayPlayType::RECing);  // the recorder heard the scene load
  EXPECT_EQ(HeroMgr::instance().killMonsterCount, 0);
  EXPECT_FALSE(mgr->isAuto);  // reset after the team read it
  EXPECT_TRUE(mgr->IsTimeLock);
  EXPECT_FALSE(mgr->isStart);
  ASSERT_NE(mgr->finishData, nullptr);
  EXPECT_EQ(mgr->finishData->stars, 0u);

  LoadOK(1001);  // heard once
  EXPECT_EQ(Count("GAMEINIT"), 1u);
}

TEST_F(FightDriver, WithoutAPlotTheLevelStartsAfterTheCameraDelay) {
  ArmRecording();  // a recorded fight, whose clock starts with the level
  GameMgr* mgr = Enter(1001);
  LoadOK(1001);
  Frames(44);  // 1.47 s of the 1.5 s
  EXPECT_FALSE(mgr->isStart);
  EXPECT_EQ(mgr->time, 90);
  Frames(2);
  EXPECT_TRUE(mgr->isStart);
  const float recStart = ReplayMgr::Instance().time;
  EXPECT_GT(recStart, 1.4f);  // the replay clock restarts with the level
  Frames(15);                 // half a second after the start
  EXPECT_EQ(mgr->time, 89);   // 89.47, cut
  Raise("PLOT_END");          // a later plot's end starts nothing new
  EXPECT_EQ(ReplayMgr::Instance().time, recStart);
}

TEST_F(FightDriver, TheGameSpeedScalesTheStartDelayAndTheClock) {
  GameMgr* mgr = Enter(1001);
  LoadOK(1001);
  TimeMgr::Instance().AddTimeScale(2, TimeMgr::GAMESPEED);
  Frames(23);  // 0.77 s of real time, 1.53 s of game time
  EXPECT_TRUE(mgr->isStart);
  Frames(31);                // the start's own frame ran before the level started
  EXPECT_EQ(mgr->time, 87);  // 31 frames of a fifteenth of a second: 87.93 left
}

TEST_F(FightDriver, APlotLevelStartsOnThePlotsEnd) {
  ArmRecording();
  GameMgr* mgr = Enter(1002);
  LoadOK(1002);
  Frames(60);
  EXPECT_FALSE(mgr->isStart);
  Raise("PLOT_START");
  EXPECT_TRUE(mgr->IsPlayPloting);
  Frames(3);
  const float beforeEnd = wf::Clock::Instance().realtimeSinceStartup();
  Raise("PLOT_END");
  EXPECT_FALSE(mgr->IsPlayPloting);
  EXPECT_TRUE(mgr->isStart);
  EXPECT_FLOAT_EQ(ReplayMgr::Instance().time, beforeEnd);
  Frames(31);
  Raise("PLOT_END");  // heard once
  EXPECT_FLOAT_EQ(ReplayMgr::Instance().time, beforeEnd);
  EXPECT_EQ(mgr->time, 58);
}

TEST_F(FightDriver, PublicCooldownEndsOnceAfterItsLength) {
  GameMgr* mgr = Enter(1001);
  LoadOK(1001);
  Hear({"PUBLIC_CD_END"});
  mgr->EnterPublicCD(1);
  Frames(29);
  EXPECT_TRUE(mgr->isPublicCD);
  EXPECT_TRUE(heard.empty());
  Frames(2);
  EXPECT_FALSE(mgr->isPublicCD);
  Frames(30);
  EXPECT_EQ(Count("PUBLIC_CD_END"), 1u);
}

TEST_F(FightDriver, TheTimeRuleOfThePassType) {
  struct Case {
    std::uint32_t checkpoint;
    int kills;
    int frames;
    const char* result;  // the first result raised, or none
  } cases[] = {
      // Survive passValue seconds; the cut clock shows them passed a second early.
      {1002, 0, 8 * 30 + 15, nullptr},       {1002, 0, 9 * 30 + 2, "COMBAT_WIN"},
      {1003, 2, 2 * 30 + 2, "COMBAT_WIN"},   {1003, 1, 2 * 30 + 2, "COMBAT_LOSE"},  // kills at the time out
      {1004, 0, 3 * 30 + 2, "COMBAT_WIN"},   {1005, 0, 3 * 30, nullptr},            // 21: no time rule
      {1001, 0, 90 * 30 + 2, "COMBAT_LOSE"},
  };
  for (const auto& c : cases) {
    Reload();
    heard.clear();
    GameMgr* mgr = Enter(c.checkpoint);
    LoadOK(static_cast<std::int32_t>(c.checkpoint));
    Raise("PLOT_END");  // starts every level at once, with an opening plot or not
    HeroMgr::instance().killMonsterCount = c.kills;
    Hear({"COMBAT_WIN", "COMBAT_LOSE"});
    ASSERT_TRUE(mgr->isStart);
    Frames(c.frames);
    if (!c.result) {
      EXPECT_TRUE(heard.empty()) << c.checkpoint;
      continue;
    }
    ASSERT_FALSE(heard.empty()) << c.checkpoint;
    EXPECT_EQ(heard[0], c.result) << c.checkpoint << " kills " << c.kills;
  }
}

TEST_F(FightDriver, TheTriggerDistanceOfTheRoundOrEleven) {
  GameMgr* mgr = Enter(1001);
  LoadOK(1001);
  auto& npcs = NpcMgr::instance();
  npcs.curRound = 0;
  npcs.curOtherRound = 0;
  EXPECT_FLOAT_EQ(mgr->CaptainViewRange(0), 5);
  EXPECT_FLOAT_EQ(mgr->CaptainViewRange(1), 3);
  EXPECT_FLOAT_EQ(mgr->CaptainViewRange(2), 11);
  npcs.curRound = 1;  // a wave without a distance
  EXPECT_FLOAT_EQ(mgr->CaptainViewRange(0), 11);
  npcs.curRound = 5;
  EXPECT_FLOAT_EQ(mgr->CaptainViewRange(0), 11);
}

TEST_F(FightDriver, LeavingClearsBothSidesAndStopsHearingResults) {
  GameMgr* mgr = Enter(1001);
  LoadOK(1001);
  Raise("SCENE_START_LOAD");
  EXPECT_TRUE(mgr->isQuited);
  EXPECT_EQ(ZEventCenter::E().ListenerCount("COMBAT_WIN"), 0u);
  EXPECT_EQ(ZEventCenter::E().ListenerCount("SCENE_LOAD_OK"), 0u);
}

TEST_F(FightDriver, DailyTurntableResultsReachThePlayerData) {
  Enter(1004);
  ZEventCenter::DispatchEvent(ZEvent("EV_DAILY_ZHUANPAN_PLAY_END", 2, 3, 4));
  auto& daily = *CSGameDataMgr::Instance().dailyData;
  EXPECT_EQ(daily.npcType, 2);
  EXPECT_EQ(daily.NumIndex, 3);
  EXPECT_EQ(daily.SurpCount, 4);
}

TEST_F(FightDriver, ACheckpointMissingItsRowIsNotSetUp) {
  GameMgr* mgr = Enter(4242);
  EXPECT_FALSE(mgr->enabled());
  LoadOK(4242);
  EXPECT_FALSE(mgr->enabled());
  EXPECT_TRUE(LogHas("no checkpoint"));
}

}  // namespace
}  // namespace game
