// Recording a fight's events and playing a record back on the arena's units.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/event_bus.h"
#include "core/wait_main_thread.h"
#include "data/game_data_mgr.h"
#include "data/player_data.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/replay_mgr.h"
#include "platform/base/clock.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// Gives each test a listening post: the names of the announcements in the order they were raised,
// and both arguments of each request to enter a checkpoint.
class ReplayPlayer : public testing::ArenaTest {
 protected:
  std::vector<std::string> heard;
  std::vector<wf::ValueArray> enterArgs;

  void SetUp() override {
    ArenaTest::SetUp();
    WaitMainThread::Setup();
    // Makes sure the manager exists before any event is dispatched, since Play reaches it only
    // through an event and not by a call.
    ReplayMgr::Instance();
    for (const char* name : {"EnterCheckPoint", "COMBAT_WIN", "COMBAT_LOSE", "OpenHurtInfo", "REC_zipCOMPRESS"})
      ZEventCenter::AddEventListener(name,
                                     EventFunc<ZEvent>::FromCallable({1, std::uintptr_t(name[0])}, [this](ZEvent& e) {
                                       heard.push_back(e.name);
                                       if (e.name == "EnterCheckPoint") enterArgs.push_back({e.arg, e.arg1});
                                     }));
  }
  static ReplayMgr& Rec() { return ReplayMgr::Instance(); }
  // A record text of one hero (config id 5, a friend) and the given events line.
  static std::string Record(const std::string& events, bool win = true) {
    // The tests rely on these values: checkpoint 1001, own side "Me" with hero 5, enemy side "You"
    // with hero 7 and power 90. With no events the text still has its sixth line, which is then
    // empty.
    return std::string("0\n1001\n") + (win ? "True" : "False") + "\n1,Me,100[5,100,1,3,0]\n2,You,90[7,100,1,3,0]\n" +
           events;
  }
  // Packs even a malformed text correctly, so a failure seen through Play comes from reading the
  // record and not from unpacking it.
  void Play(const std::string& text) {
    ZEventCenter::DispatchEvent(ZEvent("GET_REPLAYDATA", wf::Value(ReplayData::ToTransport(text))));
  }
};

// Recording needs three calls in order: StartRecording arms it, StartREC opens the record if there
// is an opponent, and ResetREC starts the clock. Data added before the last of them is dropped
// without an error.
TEST_F(ReplayPlayer, ARecordingKeepsEachUnitsEventsInOrderAndPacksOnTheWorkerThread) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  auto* foe = Unit("foe", UnitCamp::HOSTIL, {3, 0, 0});
  Rec().AddData(ReplayExecuteType::Rage, *hero, {wf::Value(5.0f)});  // not armed: dropped
  Rec().StartRecording();
  Rec().StartREC();  // no opponent: logged, and the fight is not recorded
  EXPECT_EQ(Rec().playType, ReplayPlayType::None);
  EXPECT_EQ(LogCount("no current opponent"), 1);
  CSGameDataMgr::Instance().playerData->currentOtherPlayer = std::make_shared<CSOtherPlayer>();
  Rec().StartRecording();
  Rec().StartREC();
  EXPECT_EQ(Rec().playType, ReplayPlayType::RECing);
  Rec().AddData(ReplayExecuteType::Rage, *hero, {wf::Value(5.0f)});  // the clock has not started: dropped
  Rec().ResetREC();
  // Three frames of a thirtieth of a second each give the frame number 3 and the time 0.1 checked
  // below.
  Frames(3);
  Rec().AddData(ReplayExecuteType::Rage, *hero, {wf::Value(5.0f)});
  Rec().AddData(ReplayExecuteType::Dead, *foe, {wf::Value(wf::Vector3{3, 0, 0})});
  Rec().AddData(ReplayExecuteType::Rage, *hero, {wf::Value(-2.0f)});
  // An event of kind None is not stored; the hero's list still has two entries afterwards.
  Rec().AddData(ReplayExecuteType::None, *hero, {});
  // The form without a unit files the event under "0_0", the key for events that belong to the
  // whole fight.
  Rec().AddData(ReplayExecuteType::GameSpeed, {wf::Value(2.0f)});
  const auto* events = Rec().replayData->GetReplayDatas(ReplayData::UnitKey(hero->id, 0));
  ASSERT_NE(events, nullptr);
  ASSERT_EQ(events->size(), 2u);
  // Indices count within one key. The foe's event was added between the hero's two, yet the second
  // of the hero's is 1 and not 2.
  EXPECT_EQ((*events)[1]->id, 1);
  EXPECT_EQ((*events)[0]->frameNum, 3);
  EXPECT_NEAR((*events)[0]->doTime, 0.1f, 0.001f);
  EXPECT_EQ(Rec().replayData->GetReplayDatas(ReplayData::UnitKey(foe->id, 1))->size(), 1u);
  EXPECT_EQ(Rec().replayData->GetReplayDatas("0_0")->size(), 1u);

  Rec().EndREC(true);
  // The state is back to None at once, while the packing may still be running; only the
  // announcement tells that the text is ready.
  EXPECT_EQ(Rec().playType, ReplayPlayType::None);
  // Both halves of the loop are needed: the sleep gives the worker real time to pack, and the
  // frame lets the main thread run what the worker handed back. It stops at the first announcement
  // and gives up after 500 rounds, at least a second.
  for (int i = 0; i < 500 && heard.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  ASSERT_EQ(heard, std::vector<std::string>{"REC_zipCOMPRESS"});
  std::string text = ReplayData::FromTransport(Rec().curJson());
  ReplayData back;
  back.Init(text);
  back.ParserJson();
  EXPECT_TRUE(back.isWin);
  // The three lists are the hero's, the foe's and "0_0".
  EXPECT_EQ(back.GetReplayDataDics().size(), 3u);
}

// Whoever waits for the announcement is not left hanging when nothing was recorded; the empty text
// is how a listener tells the two cases apart.
TEST_F(ReplayPlayer, EndingWithoutARecordingStillAnnouncesAnEmptyRecord) {
  Rec().EndREC(false);
  for (int i = 0; i < 500 && heard.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  EXPECT_EQ(heard, std::vector<std::string>{"REC_zipCOMPRESS"});
  EXPECT_EQ(Rec().curJson(), "");
}

TEST_F(ReplayPlayer, DamageTotalsGoToTheAttackersSide) {
  auto& data = CSGameDataMgr::Instance();
  data.playerData->currentOtherPlayer = std::make_shared<CSOtherPlayer>();
  Rec().StartRecording();
  Rec().StartREC();
  // The opponent set above brings no heroes, so the test adds hero 5 by hand to have an entry that
  // can collect damage.
  Rec().replayData->mine->heroInfoList.push_back(std::make_shared<ReplayHeroUnit>());
  Rec().replayData->mine->heroInfoList.back()->id = 5;
  ZEventCenter::DispatchEvent(ZEvent("COMBATHURT", wf::Value(5), wf::Value(true), wf::Value(40.0f)));
  // Hero 6 is not on the side, so its 40 is dropped. The total below stays 40 and does not become
  // 80.
  ZEventCenter::DispatchEvent(ZEvent("COMBATHURT", wf::Value(6), wf::Value(true), wf::Value(40.0f)));
  EXPECT_FLOAT_EQ(Rec().replayData->mine->GetHeroUnit(5)->hurt, 40);
  Rec().ExitREC();
  // Leaving uses the same event as entering, with false and no checkpoint; starting a playback
  // sends true and the checkpoint id.
  EXPECT_EQ(enterArgs.back(), (wf::ValueArray{wf::Value(false), wf::Value()}));
}

TEST_F(ReplayPlayer, DueEventsOfAUnitRunInOneFrameInOrderAndTheEndRaisesTheOutcome) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  // The id has to match the key "5_0" in the record, because playback finds its unit by id and
  // side.
  hero->id = 5;
  // The list belongs to a singleton that outlives the test, hence the clearing at the end.
  HeroMgr::instance().herolist.emplace_back(hero);
  // Three stops are due at time 0 and one at 0.5, each with its own end position, so the hero's
  // position tells how far playback has come. The effect names unit 42, which is not in the arena.
  Play(
      Record("5_0:[4,0,0,0,5,0,0,0,0,0,1_0_0;4,1,0,0,5,0,0,0,90,0,2_0_0;4,2,0,0,5,0,0,0,0,0,3_0_0;"
             "4,3,0,0.5,5,0,0,0,0,0,9_0_0]\t0_0:[6,0,0,0,0,0,0,99,42,0,0,0,0,0,0,0,0,0,0,0]\t"));
  EXPECT_EQ(Rec().playType, ReplayPlayType::PlayREC);
  ASSERT_EQ(enterArgs.size(), 1u);
  EXPECT_EQ(enterArgs[0], (wf::ValueArray{wf::Value(true), wf::Value(1001)}));
  Play(Record("5_0:[10,0,0,0,5,0,99]\t"));  // ignored while playing
  EXPECT_EQ(enterArgs.size(), 1u);
  Rec().ResetREC();
  Frames(1);
  EXPECT_EQ(hero->transform().position(), (wf::Vector3{3, 0, 0}));  // the three due at 0, in one frame, in order
  EXPECT_EQ(Rec().IsPlayREC(), true);
  // Together with the frame above this makes 16 frames, about 0.53 seconds, just past the event
  // due at 0.5.
  Frames(15);
  EXPECT_EQ(hero->transform().position(), (wf::Vector3{9, 0, 0}));
  EXPECT_EQ(Rec().playType, ReplayPlayType::None);  // the effect of a unit that is gone was stepped too
  // The outcome comes from the record's "True" line, not from the state of the units, and it is
  // raised before the hurt panel is opened.
  EXPECT_EQ(heard, (std::vector<std::string>{"EnterCheckPoint", "COMBAT_WIN", "OpenHurtInfo"}));
  HeroMgr::instance().herolist.clear();
}

TEST_F(ReplayPlayer, TheRecordedTeamsSpawnInSideOrder) {
  // Without a record the getters answer with empty or zero values, so callers need no check of
  // their own.
  EXPECT_TRUE(Rec().GetEnemyCSHeroUnits().empty());  // no record: logged
  EXPECT_EQ(Rec().GetMineName(), "");
  EXPECT_FLOAT_EQ(Rec().GetEnemyPower(), 0);
  EXPECT_TRUE(Rec().GetMineHeroIDList().empty());
  Play(Record("") + "");
  auto record = Rec().replayData;
  // The list becomes null, 7, 8. The null gives no unit but still occupies the first place, so
  // hero 8 is the second unit returned and yet stands in the third lineup position.
  record->enemy->heroInfoList.insert(record->enemy->heroInfoList.begin(), nullptr);
  record->enemy->heroInfoList.push_back(std::make_shared<ReplayHeroUnit>());
  record->enemy->heroInfoList.back()->id = 8;
  auto units = Rec().GetEnemyCSHeroUnits();
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[1]->id(), 8u);
  EXPECT_EQ(units[1]->lineup, HERO_LINEUP::HL_THREE);
  EXPECT_EQ(Rec().GetEnemyHeroIDList(), (std::vector<std::int32_t>{7, 8}));
  EXPECT_EQ(Rec().GetMineName(), "Me");
  EXPECT_FLOAT_EQ(Rec().GetEnemyPower(), 90);
  Rec().ExitREC();
}

TEST_F(ReplayPlayer, AnUnreadableRecordFailsToItsRaiserAndPlaysNothing) {
  // Three lines instead of six: the text unpacks but Init refuses it. The error passes through the
  // dispatch to whoever raised the event.
  EXPECT_THROW(Play("0\n1\n"), wf::FormatError);
  EXPECT_EQ(Rec().playType, ReplayPlayType::None);
  // Dispatched directly, because Play would pack the string and so make it valid base64.
  EXPECT_THROW(ZEventCenter::DispatchEvent(ZEvent("GET_REPLAYDATA", wf::Value("not base64!"))), wf::FormatError);
  ZEventCenter::DispatchEvent(ZEvent("GET_REPLAYDATA", wf::Value("")));  // the "no record" panel
  EXPECT_EQ(Rec().playType, ReplayPlayType::None);
}

// Each announcement finds its own result in place, however the two packings end.
TEST_F(ReplayPlayer, ASecondEndingNeitherLosesNorOverwritesTheFirstRecord) {
  // Takes the result at the moment of each announcement; reading it after the loop would show only
  // the last one.
  std::vector<std::string> announced;
  ZEventCenter::AddEventListener(ReplayMgr::REC_COMPRESS, EventFunc<ZEvent>::FromCallable({2, 0}, [&](ZEvent&) {
                                   announced.push_back(Rec().curJson());
                                 }));
  CSGameDataMgr::Instance().playerData->currentOtherPlayer = std::make_shared<CSOtherPlayer>();
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  Rec().StartRecording();
  Rec().StartREC();
  Rec().ResetREC();
  Rec().AddData(ReplayExecuteType::Rage, *hero, {wf::Value(5.0f)});
  Rec().EndREC(true);
  Rec().EndREC(false);  // nothing is being recorded any more
  for (int i = 0; i < 500 && announced.size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  ASSERT_EQ(announced.size(), 2u);
  // Either packing may finish first, so the full text is looked for by content and not by
  // position.
  const auto packed = std::find_if(announced.begin(), announced.end(), [](auto& t) { return !t.empty(); });
  ASSERT_NE(packed, announced.end());
  EXPECT_EQ(std::count(announced.begin(), announced.end(), ""), 1);
  ReplayData back;
  back.Init(ReplayData::FromTransport(*packed));
  // True came from the first ending; the second passed false and must not have reached this
  // record.
  EXPECT_TRUE(back.isWin);
}

// Asking for a playback ends the recording, but the recording's running clock must not carry over,
// or the event due at time 0 would run before the scene is there.
TEST_F(ReplayPlayer, APlaybackAskedForDuringARecordingWaitsForItsOwnBattleStart) {
  auto* hero = Unit("hero", UnitCamp::FRIEND, {0, 0, 0});
  hero->id = 5;
  HeroMgr::instance().herolist.emplace_back(hero);
  CSGameDataMgr::Instance().playerData->currentOtherPlayer = std::make_shared<CSOtherPlayer>();
  Rec().StartRecording();
  Rec().StartREC();
  Rec().ResetREC();  // the recording's clock runs
  Play(Record("5_0:[4,0,0,0,5,0,0,0,0,0,3_0_0]\t"));
  ASSERT_TRUE(Rec().IsPlayREC());
  // The recording's damage listener has to be gone, or hits during playback would be added to the
  // totals of the record being played.
  EXPECT_FALSE(ZEventCenter::E().HasEventListener("COMBATHURT"));
  Frames(3);
  EXPECT_EQ(hero->transform().position(), (wf::Vector3{0, 0, 0}));  // the scene has not loaded: nothing runs yet
  Rec().ResetREC();
  Frames(1);
  EXPECT_EQ(hero->transform().position(), (wf::Vector3{3, 0, 0}));
  HeroMgr::instance().herolist.clear();
}

}  // namespace
}  // namespace game
