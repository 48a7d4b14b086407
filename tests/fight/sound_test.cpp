#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/event_bus.h"
#include "core/global_object.h"
#include "core/krn.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/data_fixture.h"
#include "data/packed_tables.h"
#include "fight/fight_assets.h"
#include "fight/scene_mgr.h"
#include "fight/sound_mgr.h"
#include "platform/audio/audio.h"

namespace game {
namespace {

using testing::PackTables;

// Rows: 1 music, 2 and 3 a replace group, 4 restarts its own voice, 5 a plain one-shot, 6 a looping grouped sound,
// 7 a hero voice, 8 a second music track, 244 and 247 the result music.
class Sound : public testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // A replacetype of 0 means the row belongs to no group, so such sounds don't displace one
    // another. The checkpoint rows cover both music cases: 1001 names track 8, while 1002 has a
    // MusicID of 0, which stands for no music.
    LoadTables(PackTables({
        {"Sound",
         {"id", "path", "loop", "soundtype", "playtype", "replacetype", "volume"},
         {{"1", "music", "True", "1", "0", "0", "0.5"},
          {"2", "a", "False", "2", "0", "5", "1"},
          {"3", "b", "False", "2", "0", "5", "1"},
          {"4", "c", "False", "2", "1", "0", "1"},
          {"5", "d", "False", "2", "0", "0", "0.25"},
          {"6", "loop", "True", "2", "0", "3", "1"},
          {"7", "hero", "False", "2", "0", "10", "1"},
          {"8", "music2", "True", "1", "0", "0", "1"},
          {"9", "space", "False", "3", "0", "0", "1"},
          {"244", "win", "True", "1", "0", "0", "1"},
          {"247", "lose", "True", "1", "0", "0", "1"}}},
        {"checkpoint", {"id", "MusicID"}, {{"1001", "8"}, {"1002", "0"}}},
    }));
    InstallClips();
  }

  void InstallClips() {
    // The callback runs inside the load call, so a sound has started by the time PlaySound returns
    // and tests can check it on the next line without waiting for frames.
    FightAssets::Install({[this](const std::string& path, FightAssets::OnLoaded done) {
                            loads.push_back(path);
                            done(Clip(path));
                          },
                          nullptr});
  }

  wf::AudioClip* Clip(const std::string& path) {
    // The reference goes into the map itself, so filling it stores the clip: a path gets one clip,
    // and asking again returns the same pointer. The clip lives on the heap, so its address holds
    // while the map grows.
    auto& clip = clips[path];
    if (!clip) {
      clip = std::make_unique<wf::AudioClip>();
      clip->name = path;
      clip->SetData(std::vector<std::int16_t>(800, 0), 1, 8000);  // a tenth of a second
    }
    return clip.get();
  }

  Effect2DSound& Effects() { return *dynamic_cast<Effect2DSound*>(SoundMgr::Instance().Channel(SoundTypeID::TYPE_2D)); }
  BGSound& Music() { return *dynamic_cast<BGSound*>(SoundMgr::Instance().Channel(SoundTypeID::TYPE_BG)); }
  // Ids come out in the order of the work list and a repeated sound appears once per voice, so
  // comparing with Ids checks order and duplicates as well as presence.
  std::vector<std::int32_t> Playing() {
    std::vector<std::int32_t> ids;
    for (auto& v : Effects().workAudioList) ids.push_back(v.id);
    return ids;
  }
  // Counts working and idle voices alike, and any other source on the global object, so a test
  // should compare two counts rather than expect a fixed number.
  static std::size_t SourceCount() { return GlobalObject::GlobalObj()->GetComponents<wf::AudioSource>().size(); }

  std::map<std::string, std::unique_ptr<wf::AudioClip>> clips;
  std::vector<std::string> loads;
};

using Ids = std::vector<std::int32_t>;

TEST_F(Sound, ARowIsLoadedByItsClipNameAndMissingOnesPlayNothing) {
  auto& mgr = SoundMgr::Instance();
  mgr.PlaySound(5);
  mgr.PlaySound(0);
  mgr.PlaySound(404);
  // Ids 0 and 404 have no row, so they must not even reach the loader; the single entry also pins
  // how the path column becomes a file path.
  EXPECT_EQ(loads, (std::vector<std::string>{"Sound/d.mp3"}));
  ASSERT_EQ(Playing(), Ids{5});
  auto* source = Effects().workAudioList[0].audioSource.Alive();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
  mgr.PlaySound(9);  // a 3D row has no channel
  EXPECT_EQ(Playing(), Ids{5});
}

// Rows 2 and 3 share replacetype 5, so starting 3 takes the place of 2.
TEST_F(Sound, AReplaceGroupHoldsOneSoundAndTheSameOneIsNotRestarted) {
  auto& mgr = SoundMgr::Instance();
  mgr.PlaySound(2);
  mgr.PlaySound(3);
  EXPECT_EQ(Playing(), Ids{3});
  auto* source = Effects().workAudioList[0].audioSource.Alive();
  // Playback has to move off zero first, otherwise a restart would leave the same time and go
  // unnoticed.
  Frames(1);
  const float at = source->time();
  mgr.PlaySound(3);
  EXPECT_EQ(Playing(), Ids{3});
  EXPECT_EQ(source->time(), at);
}

TEST_F(Sound, RestartingRowsKeepOneVoiceOthersAddVoices) {
  auto& mgr = SoundMgr::Instance();
  mgr.PlaySound(4);
  Frames(1);
  mgr.PlaySound(4);
  EXPECT_EQ(Playing(), Ids{4});
  // Row 4 has playtype 1: the frame before had moved its voice on, and the second request rewinds
  // that voice instead of adding one. Row 5 has playtype 0 and no group, so its two requests
  // overlap as two voices.
  EXPECT_EQ(Effects().workAudioList[0].audioSource->time(), 0);
  mgr.PlaySound(5);
  mgr.PlaySound(5);
  EXPECT_EQ(Playing(), (Ids{4, 5, 5}));
}

TEST_F(Sound, FinishedVoicesGoBackToThePoolAndAreReused) {
  auto& mgr = SoundMgr::Instance();
  mgr.PlaySound(5);
  mgr.PlaySound(5);
  // Taken once both voices exist, so any later rise means that the pool could not serve a request.
  const std::size_t sources = SourceCount();
  Frames(6);  // the clips end and the next frame's tick frees them
  EXPECT_TRUE(Playing().empty());
  EXPECT_EQ(Effects().idleAudioList.size(), 2u);
  EXPECT_FALSE(Effects().idleAudioList[0].audioSource->enabled());
  // These three rows don't replace one another, so they need three voices at once: two idle ones
  // are reused and one source is added.
  mgr.PlaySound(2);
  mgr.PlaySound(5);
  mgr.PlaySound(4);
  EXPECT_EQ(SourceCount(), sources + 1);  // two came from the pool
  EXPECT_TRUE(Effects().workAudioList[0].audioSource->enabled());

  mgr.PlaySound(6);  // loops: never freed by the tick
  // Long enough for the three one-shots to end as well, which leaves the looping voice alone in
  // the list.
  Frames(10);
  EXPECT_EQ(Playing(), Ids{6});
}

TEST_F(Sound, MusicSwitchesByIdAndRestartsOnlyAfterAStop) {
  auto& mgr = SoundMgr::Instance();
  mgr.PlaySound(1);
  BGSound& music = Music();
  EXPECT_EQ(music.curID, 1);
  EXPECT_TRUE(music.audioSource->isPlaying());
  EXPECT_FLOAT_EQ(music.audioSource->volume, 0.5f);
  EXPECT_EQ(music.audioSource->priority, 256);
  Frames(2);
  // Asking for the track that is already playing must leave its position untouched; after a stop
  // the same id has to start it again.
  const float at = music.audioSource->time();
  mgr.PlaySound(1);
  EXPECT_EQ(music.audioSource->time(), at);
  mgr.StopSound(SoundTypeID::TYPE_BG);
  EXPECT_FALSE(music.audioSource->isPlaying());
  mgr.PlaySound(1);
  EXPECT_TRUE(music.audioSource->isPlaying());
  mgr.PlaySound(8);
  // The clip carries the path it was requested under, so its name shows which file the music
  // source really holds.
  EXPECT_EQ(music.audioSource->clip->name, "Sound/music2.mp3");
  EXPECT_EQ(music.curID, 8);
  EXPECT_TRUE(music.audioSource->loop);
}

TEST_F(Sound, StoppingByIdReachesOnlyMusic) {
  auto& mgr = SoundMgr::Instance();
  mgr.PlaySound(1);
  mgr.PlaySound(5);
  // StopSound is overloaded on a sound id and on a SoundTypeID; the spelled-out integer type shows
  // that the id form is meant.
  mgr.StopSound(std::int32_t{5});  // no status: an effect sound is not stopped this way
  EXPECT_EQ(Playing(), Ids{5});
  mgr.StopSound(std::int32_t{1});
  EXPECT_FALSE(Music().audioSource->isPlaying());
  EXPECT_EQ(mgr.soundStatus.at(1), SoundStatus::playing);  // stays playing once set
  // This is the call that does reach an effect voice by its id.
  mgr.StopSoundByID(5);
  EXPECT_TRUE(Playing().empty());
}

TEST_F(Sound, ZoomPauseLeavesTheMusicAndPauseAllPausesIt) {
  auto& mgr = SoundMgr::Instance();
  mgr.PlaySound(1);
  mgr.PlaySound(6);
  auto* voice = Effects().workAudioList[0].audioSource.Alive();
  mgr.SetBlackPause();
  EXPECT_TRUE(Music().audioSource->isPlaying());
  EXPECT_FALSE(voice->isPlaying());
  // During these ticks the source reports that it isn't playing, just as a finished one would. The
  // voice must keep its place in the work list, or the cancel below would have nothing to resume.
  Frames(3);
  EXPECT_EQ(Playing(), Ids{6});  // a paused voice is not freed
  mgr.SetBlackCancelPause();
  EXPECT_TRUE(voice->isPlaying());
  mgr.Pause("any");
  EXPECT_FALSE(Music().audioSource->isPlaying());
  // The channel's own isPlaying flag and the source's isPlaying() differ here: the flag records
  // that a track is wanted, the source whether it sounds now.
  EXPECT_TRUE(Music().isPlaying);  // so asking for the track again does not restart it
  mgr.RePlay("any");
  EXPECT_TRUE(Music().audioSource->isPlaying());
  EXPECT_TRUE(voice->isPlaying());
}

TEST_F(Sound, AMutedEffectChannelStartsNothing) {
  auto& mgr = SoundMgr::Instance();
  mgr.PlaySound(6);
  mgr.set_mute(true);
  EXPECT_TRUE(Effects().workAudioList[0].audioSource->mute);
  // No music has been asked for in this test, so the music source has to exist, and take the mute,
  // before any track is played.
  EXPECT_TRUE(Music().audioSource->mute);
  mgr.PlaySound(5);
  mgr.set_mute(false);
  EXPECT_EQ(Playing(), Ids{6});  // unmuting brings nothing back
  EXPECT_FALSE(Effects().workAudioList[0].audioSource->mute);

  // Before the chat the music is muted and the effects are not. Ending it with true as the second
  // argument brings back exactly that pair; ending it with false unmutes the music too.
  mgr.SetMute(true, SoundTypeID::TYPE_BG);
  mgr.RestoreMute(true, true);  // voice chat: remember, then mute both
  EXPECT_TRUE(Effects().mute());
  mgr.RestoreMute(false, true);
  EXPECT_FALSE(Effects().mute());
  EXPECT_TRUE(Music().mute());
  mgr.RestoreMute(false, false);
  EXPECT_FALSE(Music().mute());
  mgr.SetMute(true, SoundTypeID::TYPE_3D);  // no such channel
}

TEST_F(Sound, ScenesAndResultsChangeTheMusic) {
  // The scene manager has to be fetched before the clips are installed again, since fetching it is
  // what replaces the fixture's loader.
  SceneMgr& loader = *KRN::SceneMgr();
  InstallClips();  // the locator installed the game's own loader
  auto& mgr = SoundMgr::Instance();
  mgr.PlaySound(1);
  mgr.PlaySound(6);
  // Starting a scene load ends the music and every effect voice, the looping row 6 included, which
  // no tick would free.
  ZEventCenter::DispatchEvent(ZEvent("SCENE_START_LOAD"));
  EXPECT_FALSE(Music().audioSource->isPlaying());
  EXPECT_TRUE(Playing().empty());
  ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK"));  // the start-up's: the loader holds no checkpoint yet
  EXPECT_FALSE(Music().audioSource->isPlaying());
  loader.checkPoint = CSDatacfgManager::Instance().GetcheckpointCfg(1002);  // its MusicID is 0
  ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK", std::int32_t{1002}));
  EXPECT_FALSE(Music().audioSource->isPlaying());
  // The loader's checkpoint chooses the music, whatever the announcement carries.
  loader.checkPoint = CSDatacfgManager::Instance().GetcheckpointCfg(1001);
  ZEventCenter::DispatchEvent(ZEvent("SCENE_LOAD_OK"));
  EXPECT_EQ(Music().curID, 8);
  EXPECT_TRUE(Music().audioSource->isPlaying());

  // Gives the result panel an effect to silence, so the empty list below proves something.
  mgr.PlaySound(5);
  ZEventCenter::DispatchEvent(ZEvent("OPEN_FINISH_PANLE"));
  EXPECT_EQ(Music().curID, 244);
  EXPECT_TRUE(Playing().empty());
  ZEventCenter::DispatchEvent(ZEvent("COMBAT_LOSE"));
  EXPECT_EQ(Music().curID, 247);
}

TEST_F(Sound, PanelsSilenceHeroVoicesExceptTwo) {
  auto& mgr = SoundMgr::Instance();
  for (std::int32_t panel : {6, 101}) {
    // On the second pass row 7 is still playing; its replace group 10 keeps it at one voice, so
    // the expected list stays the same.
    mgr.PlaySound(7);
    ZEventCenter::DispatchEvent(ZEvent("OPEN_PANEL", panel));
    EXPECT_EQ(Playing(), Ids{7}) << panel;
  }
  mgr.PlaySound(5);
  // Any panel but the two above would do here: the hero voice goes, while the ungrouped row 5
  // plays on.
  ZEventCenter::DispatchEvent(ZEvent("OPEN_PANEL", std::int32_t{12}));
  EXPECT_EQ(Playing(), Ids{5});
}

TEST_F(Sound, LoopingGroupedSoundsStopTogether) {
  auto& mgr = SoundMgr::Instance();
  mgr.PlaySound(6);
  mgr.PlaySound(5);
  // Row 6 is listed because it both loops and has a replace group; row 5 does neither.
  EXPECT_EQ(Effects().loopList, Ids{6});
  mgr.StopLoopSound();
  EXPECT_EQ(Playing(), Ids{5});
  EXPECT_TRUE(Effects().loopList.empty());
}

TEST_F(Sound, ALoadThatEndsAfterTheGameWentPlaysNothing) {
  FightAssets::OnLoaded late;
  // Keeps the callback instead of calling it, which leaves the load pending across the restart.
  FightAssets::Install({[&](const std::string&, FightAssets::OnLoaded done) { late = std::move(done); }, nullptr});
  SoundMgr::Instance().PlaySound(5);
  Restart();
  late(nullptr);  // the old manager is gone; nothing may reach it
  // Find looks for a manager without making one, so null also shows that the late callback did not
  // bring a new one to life.
  EXPECT_EQ(wf::Application::Current().Find<SoundMgr>(), nullptr);
}

}  // namespace
}  // namespace game
