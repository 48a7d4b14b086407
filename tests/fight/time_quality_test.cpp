/*
 * Exercises the services that bend time and picture quality: keyed time scales, the server clock,
 * repeating timers, and the controller that sets resolution, effect names and particle groups by
 * level. The tests start from a fresh game and step it by frames, 30 of which make one real
 * second, then read the results from the engine's clock, screen and scene objects. Quality levels
 * arrive as events, as they do in play, while particle groups are registered directly and
 * addressed by the id they get back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/event_bus.h"
#include "core/event_names.h"
#include "core/krn.h"
#include "fight/game_qutily_ctr.h"
#include "fight/global_go_mgr.h"
#include "fight/time_mgr.h"
#include "fight/time_update_mgr.h"
#include "platform/base/clock.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/scene/preferences.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_sprite.h"
#include "platform/widgets/ui_widget.h"
#include "support/fresh_game.h"

namespace game {
namespace {

using TimeServices = wf::testing::FreshGame;

// Reads the scale the engine really runs at, which can differ from TimeMgr's own timeScale while a
// pause is held.
float EngineScale() { return wf::Clock::Instance().timeScale(); }

// The manager remembers each key's factor and divides that one out again. The trace is 0.5 * 0.2 =
// 0.1, then 0.1 / 0.5 = 0.2 without "a", then 0.1 with it back, and 0.1 / 0.5 * 0.25 = 0.05 once
// its factor is replaced.
TEST_F(TimeServices, KeyedScalesMultiplyAndComeOutAgain) {
  TimeMgr& t = TimeMgr::Instance();
  t.AddTimeScale(0.5f, "a");
  t.AddTimeScale(0.2f, "b");
  EXPECT_FLOAT_EQ(EngineScale(), 0.1f);
  t.DelTimeScale(123, "a");  // the given factor is not what is divided out
  EXPECT_FLOAT_EQ(EngineScale(), 0.2f);
  t.AddTimeScale(0.5f, "a");
  EXPECT_FLOAT_EQ(EngineScale(), 0.1f);
  t.AddTimeScale(0.25f, "a");  // replaces the key's factor
  EXPECT_FLOAT_EQ(EngineScale(), 0.05f);
  t.DelTimeScale(0, "missing");
  EXPECT_FLOAT_EQ(EngineScale(), 0.05f);
}

TEST_F(TimeServices, APauseKeyStopsTheGameUntilAnyOtherKeyChanges) {
  TimeMgr& t = TimeMgr::Instance();
  t.AddTimeScale(2, TimeMgr::GAMESPEED);
  t.AddTimeScale(0, "pause");
  EXPECT_EQ(EngineScale(), 0);
  // A factor of zero is kept out of the product, since it could never be divided out again; it
  // goes to the engine's clock alone.
  EXPECT_FLOAT_EQ(t.timeScale, 2);  // the product keeps its value
  t.AddTimeScale(0.5f, TimeMgr::CAMERAHELPER);
  EXPECT_FLOAT_EQ(EngineScale(), 1);  // the pause is still held, yet the scale is the product again
  t.DelTimeScale(0, "pause");
  EXPECT_FLOAT_EQ(EngineScale(), 1);
}

// The clock is a base plus the real seconds since it was set, so 30 frames take 1000 to 1001
// whatever the time scale is.
TEST_F(TimeServices, ServerClockRunsOnRealTimeFromItsLastSetting) {
  TimeMgr& t = TimeMgr::Instance();
  EXPECT_GE(t.serverTime(), 1.0);  // the device's clock until the server answers
  t.SetServerTime(1000);
  Frames(30);
  EXPECT_NEAR(t.serverTime(), 1001, 1e-3);
  t.AddTimeScale(0, "pause");  // real time runs on
  Frames(30);
  EXPECT_NEAR(t.serverTime(), 1002, 1e-3);
  t.SetServerTime(0);  // keeps the base, restarts the count
  EXPECT_NEAR(t.serverTime(), 1000, 1e-3);
  t.SetServerStarTime(77.5);
  EXPECT_EQ(t.serverStartTime(), 77.5);
}

TEST_F(TimeServices, TheFirstServerClockIsTheDevicesLocalDateAndTime) {
  const char* saved = std::getenv("TZ");
  // Copied before setenv, because changing the environment may invalidate the pointer that getenv
  // returned.
  const std::string keep = saved ? saved : "";
  setenv("TZ", "XST-8", 1);  // eight hours east of UTC, no summer time
  tzset();
  // The zone and the wall clock must both be in place before the manager is asked for its time, as
  // its first value is taken from them.
  wf::Clock::Instance().SetWallClockStart(1704067200000);  // 2024-01-01 00:00:00 UTC
  const double first = TimeMgr::Instance().serverTime();
  // Put back for the tests that follow in this process. A TZ that was not set is removed rather
  // than left empty, since the two can mean different zones.
  if (saved)
    setenv("TZ", keep.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  // The local time is counted as if it were UTC, so midnight comes out eight hours, or 28800
  // seconds, later.
  EXPECT_NEAR(first, 1704067200.0 + 8 * 3600, 1e-3);
}

TEST_F(TimeServices, RepeatingTimersCountScaledTime) {
  int fired = 0, other = 0;
  auto vo = std::make_shared<TimeUpdateVo>(500, wf::Action::FromCallable({1, 1}, [&] { ++fired; }));
  auto every = std::make_shared<TimeUpdateVo>(0, wf::Action::FromCallable({1, 2}, [&] { ++other; }));
  TimeUpdateMgr::Instance().AddTimeVo(vo);
  TimeUpdateMgr::Instance().AddTimeVo(every);
  TimeMgr::Instance().AddTimeScale(0.5f, "slow");
  Frames(300);  // ten seconds of real time, five of game time
  // Five game seconds at 500 ms a turn make ten calls; one either way is allowed for where the
  // frames fall.
  EXPECT_NEAR(fired, 10, 1);
  EXPECT_EQ(other, 300);  // a delay of 0 fires every frame

  TimeMgr::Instance().AddTimeScale(0, "slow");
  fired = 0;
  Frames(60);
  EXPECT_EQ(fired, 0);

  TimeMgr::Instance().DelTimeScale(0, "slow");
  TimeUpdateMgr::Instance().RemoveVo(every);
  // Reset after the removal, so that any count from here on would mean the timer is still being
  // ticked.
  other = 0;
  Frames(3);
  EXPECT_EQ(other, 0);
  TimeUpdateMgr::Instance().Clear();  // leaves the list for good
  // Clear ends the manager's work altogether: a timer added afterwards is accepted but not ticked.
  TimeUpdateMgr::Instance().AddTimeVo(every);
  Frames(3);
  EXPECT_EQ(other, 0);
}

// The action removes its own timer while the manager is going through its list, so the tick has to
// stand a list that changes under it.
TEST_F(TimeServices, ATimerMayRemoveItselfWhileTicked) {
  auto& mgr = TimeUpdateMgr::Instance();
  int fired = 0;
  auto vo = std::make_shared<TimeUpdateVo>();
  vo->action = wf::Action::FromCallable({2, 1}, [&] {
    ++fired;
    mgr.RemoveVo(vo);
  });
  mgr.AddTimeVo(vo);
  Frames(3);
  EXPECT_EQ(fired, 1);
  vo->action = nullptr;  // breaks the cycle the lambda made
}

// The height follows the width's ratio: 2340 * 960 / 1080 = 2080. Level 0 aims at a width of 960,
// level 1 and the unknown level 7 at 1280, and level 2 keeps the screen's own size. A screen
// narrower than the aim is not enlarged, so 1279 stays as it is.
TEST(QualityResolution, WidthByLevelAndAnEvenHeight) {
  struct Case {
    int level, w, h, wantW, wantH;
  } cases[] = {
      {0, 1080, 2340, 960, 2080}, {2, 1080, 2340, 1080, 2340}, {1, 1279, 720, 1279, 720}, {1, 1920, 1080, 1280, 720},
      {7, 1920, 1080, 1280, 720}, {0, 1000, 1287, 960, 1236},  // 1235.52: cut to 1235, odd, so one more
      {0, 1000, 1288, 960, 1236},                              // 1236.48: cut to 1236
  };
  for (auto c : cases) {
    int w = 0, h = 0;
    GameQutilyCtr::ResolutionFor(c.level, c.w, c.h, w, h);
    EXPECT_EQ(w, c.wantW) << c.level << " " << c.w;
    EXPECT_EQ(h, c.wantH) << c.level << " " << c.w << "x" << c.h;
  }
}

class Quality : public wf::testing::FreshGame {
 protected:
  std::vector<wf::Ref<wf::ParticleSystem>> Group() {
    auto* o = wf::SceneObject::Create("deco");
    return {wf::Ref<wf::ParticleSystem>(o->AddComponent<wf::ParticleSystem>())};
  }
  // Visibility is read from the scene object's own active flag, the same switch the controller
  // uses on a group.
  static bool Shown(const std::vector<wf::Ref<wf::ParticleSystem>>& g) { return g[0]->gameObject().activeSelf(); }
  static void SetLevel(int level) { ZEventCenter::DispatchEvent(ZEvent(EventNameMgr::SET_GAME_QUATILY, level)); }
};

TEST_F(Quality, StoredLevelOrMiddleAndTheTemplateSuffix) {
  EXPECT_EQ(GameQutilyCtr::Instance().gameQuality, GameQuality::P_720);
  EXPECT_EQ(GameQutilyCtr::Instance().GetTrackParticleName("Effect/fire"), "Effect/fire_m");
  // The stored level is read when the controller is made, so the game is reset and the preference
  // written before the next Instance().
  wf::Application::Reset();
  wf::Preferences::Instance().SetInt("gameQuatily", 0);
  EXPECT_EQ(GameQutilyCtr::Instance().GetTrackParticleName("fire"), "fire_l");
  SetLevel(2);
  EXPECT_EQ(GameQutilyCtr::Instance().GetTrackParticleName("fire"), "fire");
  // A level outside the known ones gives the plain name, as level 2 does.
  SetLevel(5);
  EXPECT_EQ(GameQutilyCtr::Instance().GetTrackParticleName("fire"), "fire");
  EXPECT_EQ(wf::Preferences::Instance().GetInt("gameQuatily"), 0);  // applying does not store
}

TEST_F(Quality, AnEventSetsTheResolutionFromTheFirstScreenSize) {
  // Set before the controller exists, because the size it first sees is the base for each later
  // level.
  wf::Screen::SetSize(1080, 2340);
  auto& q = GameQutilyCtr::Instance();
  SetLevel(0);
  EXPECT_EQ(wf::Screen::width(), 960);
  EXPECT_EQ(wf::Screen::height(), 2080);
  ZEventCenter::DispatchEvent(ZEvent(EventNameMgr::SET_GAME_QUATILY));  // no argument: the level stays
  // P_HD is the value of level 0, the lowest, so don't take it for the best quality.
  EXPECT_EQ(q.gameQuality, GameQuality::P_HD);
  SetLevel(2);
  // Worked out from the remembered 1080 x 2340; starting from the current 960 x 2080 would have
  // lost the full size.
  EXPECT_EQ(wf::Screen::width(), 1080);
  EXPECT_EQ(wf::Screen::height(), 2340);
}

TEST_F(Quality, ALevelChangeFadesThePictureInFromBlack) {
  auto* root = wf::SceneObject::Create("UI Root");
  root->AddComponent<wf::UIRoot>();
  auto* camera = wf::SceneObject::Create("Camera");
  camera->transform().SetParent(&root->transform());
  camera->AddComponent<wf::UICamera>();
  auto* panel = wf::SceneObject::Create("Panel_over_effect");
  panel->transform().SetParent(&camera->transform());
  panel->AddComponent<wf::UIPanel>();
  auto* mask = wf::SceneObject::Create("Texture_black_mask");
  mask->transform().SetParent(&panel->transform());
  auto* texture = mask->AddComponent<wf::UITexture>();
  auto* fade = mask->AddComponent<wf::TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->duration = 0.5f;
  fade->set_enabled(false);
  // Init takes no argument and finds the mask in the scene, so the whole tree has to stand before
  // it runs. It leaves the mask clear.
  KRN::GlobalGOMgr()->Init();
  EXPECT_EQ(texture->alpha(), 0);
  SetLevel(2);
  EXPECT_EQ(texture->alpha(), 1);  // black at once
  EXPECT_TRUE(fade->enabled());
  // One second, well past the fade's half second.
  Frames(30);
  EXPECT_EQ(texture->alpha(), 0);
}

// A group shows when two things hold at once: its owner allows it and the level is above the
// lowest. Each is remembered on its own, so a change of one never overwrites the other.
TEST_F(Quality, GroupsFollowTheLevelAndTheirOwner) {
  auto& q = GameQutilyCtr::Instance();
  SetLevel(0);
  auto a = Group(), b = Group();
  EXPECT_EQ(q.BinStaticParticle(a), 1);
  EXPECT_EQ(q.BinStaticParticle(b), 2);
  EXPECT_FALSE(Shown(a));  // registered at the lowest level: hidden at once
  q.HideStaticParticle(2);
  q.ShowStaticParticle(1);
  EXPECT_FALSE(Shown(a));  // allowed, but the level keeps it hidden
  SetLevel(1);
  EXPECT_TRUE(Shown(a));
  EXPECT_FALSE(Shown(b));  // its owner hid it
  q.ShowStaticParticle(2);
  EXPECT_TRUE(Shown(b));
  // Group a stays visible because no rule applies to level 9, not because that level counts as
  // high.
  SetLevel(9);  // an unknown level leaves the groups alone
  EXPECT_TRUE(Shown(a));
  SetLevel(0);
  EXPECT_FALSE(Shown(a));
  EXPECT_FALSE(Shown(b));

  q.UnBinStaticParticle(1);
  q.ShowStaticParticle(1);  // forgotten ids are ignored
  q.HideStaticParticle(42);
  SetLevel(2);
  // Once unbound, a group keeps the state it was last given; the level change that brings b back
  // no longer reaches a.
  EXPECT_FALSE(Shown(a));
  EXPECT_TRUE(Shown(b));
  q.Clear();
  // Clear also starts the numbering again, so ids held from before it may now name another group.
  EXPECT_EQ(q.BinStaticParticle(Group()), 1);
}

// The controller compares with its own record and not with the object's active flag. At the middle
// level the group is already recorded as shown, so neither call below changes anything and the
// object stays off.
TEST_F(Quality, AGroupIsSwitchedOnlyWhenItsStateChanges) {
  auto& q = GameQutilyCtr::Instance();
  auto a = Group();
  q.BinStaticParticle(a);
  a[0]->gameObject().SetActive(false);  // someone else's doing: the controller believes it shown
  q.ShowStaticParticle(1);
  SetLevel(2);
  EXPECT_FALSE(Shown(a));
}

}  // namespace
}  // namespace game
