/*
 * Checks the tween components: the timing rules of the UITweener base through a recording
 * subclass, then position, scale and alpha tweens on real objects. The base turns frames into a
 * factor from 0 to 1, shapes it by method or curve and hands it to OnUpdate. Most rules sit in one
 * table whose rows set a tween up, run frames, act on it, run more frames and compare the last
 * factor and the enabled flag. Clock and scene are shared, so each row starts from a fresh game.
 */
#include "platform/tween/tweener.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/scene/scene.h"
#include "platform/widgets/ui_sprite.h"

namespace wf {
namespace {

class TweenerTest : public testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    Clock::Instance().SetFixedStep(0.1f);
    SceneWorld::Instance().ResetActiveScene("tween test");
  }
  void TearDown() override { Application::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) SceneWorld::Instance().Tick(0.1f);
  }
};

// A float tween as game code subclasses one: it records what it was given.
struct Recorder : UITweener {
  // No expected factor is negative, so -1 shows that nothing has been applied yet.
  float value = -1;
  int samples = 0;
  bool finishedSample = false;
  void OnUpdate(float f, bool finished) override {
    value = f, ++samples;
    finishedSample = finishedSample || finished;
  }
};

struct RuleCase {
  const char* rule;
  std::function<void(Recorder&)> setUp;  // before the first frame
  int frames;                            // of 0.1 s
  std::function<void(Recorder&)> act;    // after them
  // With 0 here the checks read what the act step itself applied, with no frame in between.
  int framesAfter;
  float value;  // what the tween last applied; -1 nothing
  bool enabled;
};

// The expected values fit a 1 s duration, unless a row sets another, whose first running frame
// samples 0 and whose later frames add 0.1 each: six frames give 0.5. Ping-pong after 14 frames
// has travelled 1.3 and so stands at 0.7, and a loop after 13 has travelled 1.2 and stands at 0.2.
// Changing the duration to 0.4 after three frames keeps the 0.2 reached and adds 0.25 twice,
// giving 0.7.
TEST_F(TweenerTest, KeepsTheRulesPanelsRelyOn) {
  const RuleCase cases[] = {
      {"nothing is applied during the delay", [](Recorder& t) { t.delay = 0.5f; }, 3, nullptr, 0, -1, true},
      {"after the delay it runs", [](Recorder& t) { t.delay = 0.25f; }, 5, nullptr, 0, 0.2f, true},
      {"reset applies the start value at once", [](Recorder& t) { t.delay = 5; }, 2,
       [](Recorder& t) { t.ResetToBeginning(); }, 0, 0, true},
      {"reset backwards applies the end", [](Recorder& t) { t.delay = 5; }, 1,
       [](Recorder& t) {
         // The direction has to be turned first, since the reset applies the end that the current
         // direction starts from. The 5 s delay is still running, so the 1 can only come from the
         // reset.
         t.PlayReverse();
         t.ResetToBeginning();
       },
       0, 1, true},
      {"play forward while running carries on", nullptr, 4, [](Recorder& t) { t.PlayForward(); }, 2, 0.5f, true},
      {"play forward when finished jumps to the end", [](Recorder& t) { t.duration = 0.3f; }, 8,
       [](Recorder& t) {
         // Wipes the 1 left by the finished run, so that the 1 expected afterwards proves a new
         // sample was applied.
         t.value = -1;
         t.PlayForward();
       },
       1, 1, false},
      {"a finished one switches itself off", [](Recorder& t) { t.duration = 0.3f; }, 6, nullptr, 0, 1, false},
      {"duration 0 finishes on the first step", [](Recorder& t) { t.duration = 0; }, 1, nullptr, 0, 1, false},
      {"duration may change while playing", nullptr, 3, [](Recorder& t) { t.duration = 0.4f; }, 2, 0.7f, true},
      {"reverse runs back to 0", [](Recorder& t) { t.duration = 0.2f; }, 4, [](Recorder& t) { t.PlayReverse(); }, 3, 0,
       false},
      {"ping-pong turns at the end", [](Recorder& t) { t.style = UITweener::Style::PingPong; }, 14, nullptr, 0, 0.7f,
       true},
      {"loop starts again", [](Recorder& t) { t.style = UITweener::Style::Loop; }, 13, nullptr, 0, 0.2f, true},
      {"ease in starts slowly", [](Recorder& t) { t.method = UITweener::Method::EaseIn; }, 6, nullptr, 0, 0.2929f,
       true},
      {"ease out starts fast", [](Recorder& t) { t.method = UITweener::Method::EaseOut; }, 6, nullptr, 0, 0.7071f,
       true},
      {"a curve shapes the factor",
       [](Recorder& t) {
         // Four frames bring the factor to 0.3, which lies 0.6 of the way from the key at 0 to the
         // key at 0.5, so the curve gives 0.6.
         t.animationCurve = {{0, 0}, {0.5f, 1}, {1, 0}};
       },
       4, nullptr, 0, 0.6f, true},
      {"scaled time does not hold a real-time tween", [](Recorder&) { Clock::Instance().set_timeScale(0); }, 4, nullptr,
       0, 0.3f, true},
      {"a game-time tween stops with the clock",
       [](Recorder& t) {
         // Must be set explicitly, as the row above shows that a tween runs on real time by
         // default. The expected 0 is the first sample, which is applied but never moves on.
         t.ignoreTimeScale = false;
         Clock::Instance().set_timeScale(0);
       },
       4, nullptr, 0, 0, true},
  };
  for (const RuleCase& c : cases) {
    // Run again for each row, because a row may leave the shared clock at time scale 0 and its
    // tween in the scene.
    SetUp();
    auto* object = SceneObject::Create("t");
    auto* t = object->AddComponent<Recorder>();
    if (c.setUp) c.setUp(*t);
    Frames(c.frames);
    if (c.act) c.act(*t);
    Frames(c.framesAfter);
    EXPECT_NEAR(t->value, c.value, 1e-3f) << c.rule;
    EXPECT_EQ(t->enabled(), c.enabled) << c.rule;
  }
}

TEST_F(TweenerTest, SeveralOnOneObjectApplyInComponentOrder) {
  auto* object = SceneObject::Create("t");
  auto* first = object->AddComponent<TweenPosition>();
  auto* second = object->AddComponent<TweenPosition>();
  first->to = {10, 0, 0};
  second->to = {0, 20, 0};
  Frames(20);
  // Each tween writes the whole position, so the result is the second's target alone and not the
  // sum (10, 20, 0).
  EXPECT_EQ(object->transform().localPosition(), Vector3(0, 20, 0)) << "the later one wins";
  EXPECT_FALSE(first->enabled());
}

TEST_F(TweenerTest, AFinishCallbackMayDestroyItsTweenOrObject) {
  auto* object = SceneObject::Create("t");
  auto* t = object->AddComponent<TweenScale>();
  t->duration = 0.2f;
  t->to = {2, 2, 2};
  int calls = 0;
  struct Host {
    SceneObject* object;
    int* calls;
    void Kill() {
      ++*calls;
      Destroy(object);
    }
  } host{object, &calls};
  // The lambdas hold host and calls by reference, so both locals have to live until the last frame
  // that may fire a callback.
  t->AddOnFinished(Action::FromCallable({1, 1}, [&host] { host.Kill(); }));
  t->AddOnFinished(Action::FromCallable({1, 2}, [&calls] { ++calls; }));
  Frames(5);
  EXPECT_EQ(object->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(calls, 2) << "the object is destroyed at the frame's end, so the other callback still runs";
  Frames(2);
  EXPECT_FALSE(object->IsAlive());
}

TEST_F(TweenerTest, BeginTakesOverTheObjectsTween) {
  auto* object = SceneObject::Create("t");
  auto* sprite = object->AddComponent<UISprite>();
  auto* fade = TweenAlpha::Begin(object, 0.2f, 0);
  // The callback does nothing; it is there so that the list is not empty before the second Begin
  // clears it.
  fade->AddOnFinished(Action::FromCallable({2, 1}, [] {}));
  Frames(1);
  auto* again = TweenAlpha::Begin(object, 0.4f, 0.5f);
  EXPECT_EQ(again, fade);
  EXPECT_TRUE(again->onFinished.empty());
  Frames(6);
  EXPECT_NEAR(sprite->alpha(), 0.5f, 1e-3f);
  TweenAlpha::Begin(object, 0, 1);  // no time: applied at once
  EXPECT_NEAR(sprite->alpha(), 1, 1e-3f);
}

TEST_F(TweenerTest, BeginSetsTheEndsOfTheTweenItTakesOver) {
  auto* object = SceneObject::Create("t");
  auto* grouped = object->AddComponent<TweenPosition>();
  // Begin looks for a tween outside this group, finds none and adds its own, so the grouped one
  // keeps its target.
  grouped->tweenGroup = 1;
  grouped->to = {0, 7, 0};
  auto* move = TweenPosition::Begin(object, 0, {3, 0, 0});
  EXPECT_NE(move, grouped) << "a tween of another group is not taken over";
  EXPECT_EQ(move->to, Vector3(3, 0, 0));
  EXPECT_EQ(object->transform().localPosition(), Vector3(3, 0, 0));
  EXPECT_EQ(grouped->to, Vector3(0, 7, 0));
}

}  // namespace
}  // namespace wf
