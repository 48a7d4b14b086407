/*
 * Checks the tweens that TweenHelper starts on a scene object: easing, delay, completion
 * callbacks, running together and stopping. A test starts them on the fixture's object, steps 0.1
 * s frames through SceneWorld and reads the transform back. Clock, random source and scene world
 * are shared singletons, so the game is reset before and after each test.
 */
#include "platform/tween/tween_helper.h"

#include <gtest/gtest.h>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/scene/scene.h"

namespace wf {
namespace {

class TweenHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    Clock::Instance().SetFixedStep(0.1f);
    SceneWorld::Instance().ResetActiveScene("helper test");
    object = SceneObject::Create("boss camera");
  }
  void TearDown() override { Application::Reset(); }
  // At time scale 1, n frames are n tenths of a second of game time, because SetUp fixes the
  // clock's step at the same 0.1 s.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) SceneWorld::Instance().Tick(0.1f);
  }
  SceneObject* object = nullptr;
};

TEST_F(TweenHelperTest, EasesOutExponentiallyByDefaultAndLinearlyWhenAsked) {
  TweenHelper::MoveTo(object, {10, 0, 0}, {.time = 1});
  auto* other = SceneObject::Create("other");
  TweenHelper::MoveTo(other, {10, 0, 0}, {.time = 1, .ease = TweenHelperArgs::Ease::Linear});
  Frames(5);  // 0.5 s of game time
  // The default curve is 1 - 2^(-10t): at t = 0.5 it has covered 0.96875 of the way, so x is
  // 9.6875. At t = 1 the formula alone would stop 0.01 short of 10, hence the exact comparison
  // further down.
  EXPECT_NEAR(object->transform().position().x, 10 * (1 - std::pow(2.0f, -5.0f)), 1e-3f);
  EXPECT_NEAR(other->transform().position().x, 5, 1e-3f);
  Frames(6);
  EXPECT_EQ(object->transform().position(), Vector3(10, 0, 0)) << "ends exactly on the target";
  EXPECT_EQ(TweenHelper::Count(object), 0);
}

TEST_F(TweenHelperTest, WaitsItsDelayAndFollowsGameTime) {
  TweenHelper::ScaleTo(object, {3, 3, 3}, {.time = 0.5f, .delay = 0.3f, .ease = TweenHelperArgs::Ease::Linear});
  Frames(3);
  EXPECT_EQ(object->transform().localScale(), Vector3(1, 1, 1));
  Clock::Instance().set_timeScale(0);
  Frames(5);
  EXPECT_EQ(object->transform().localScale(), Vector3(1, 1, 1)) << "game time stands still";
  Clock::Instance().set_timeScale(1);
  Frames(6);
  EXPECT_EQ(object->transform().localScale(), Vector3(3, 3, 3));
}

TEST_F(TweenHelperTest, ACompletionMayStartTheNextTweenOfItsKind) {
  int steps = 0;
  // The first move's end makes steps 1 and starts the move to 10, the second's makes it 2 and
  // starts the move to 20, the third's makes it 3 and starts nothing.
  std::function<void()> next = [&] {
    if (++steps < 3)
      TweenHelper::MoveTo(object, {static_cast<float>(steps * 10), 0, 0},
                          {.time = 0.2f, .onComplete = Action::FromCallable({9, 9}, [&] { next(); })});
  };
  TweenHelper::MoveTo(object, {0, 5, 0}, {.time = 0.2f, .onComplete = Action::FromCallable({9, 9}, [&] { next(); })});
  Frames(20);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(object->transform().position(), Vector3(20, 0, 0));
}

TEST_F(TweenHelperTest, MoveTurnAndShakeRunTogetherAndTheShakeSettlesOnThePath) {
  Random::Instance().Seed(7);
  TweenHelper::ShakePosition(object, {1, 1, 0}, {.time = 0.5f});
  TweenHelper::MoveTo(object, {10, 0, 0}, {.time = 1, .ease = TweenHelperArgs::Ease::Linear});
  TweenHelper::RotateTo(object, {0, 350, 0}, {.time = 1});
  EXPECT_EQ(TweenHelper::Count(object), 3);
  Frames(3);
  const Vector3 p = object->transform().position();
  EXPECT_NE(p, Vector3(3, 0, 0)) << "shaking";
  // Three linear frames put the path at x = 3, and a shake of 1 may add at most 1 either way.
  EXPECT_LE(std::abs(p.x - 3), 1.0f) << "on top of the move's 0.3 of the way";
  Frames(9);
  EXPECT_EQ(object->transform().position(), Vector3(10, 0, 0)) << "no shake left on the end point";
  EXPECT_NEAR(object->transform().eulerAngles().y, 350, 1e-2f) << "the short way round, through 0";
}

TEST_F(TweenHelperTest, StopCancelsWithoutCallbackAndTheTweenDiesWithItsObject) {
  int completions = 0;
  TweenHelper::MoveTo(object, {10, 0, 0},
                      {.time = 1, .onComplete = Action::FromCallable({3, 3}, [&] { ++completions; })});
  Frames(2);
  TweenHelper::Stop(object);
  // Twenty frames are 2 s, enough for the 1 s move to end and call back if Stop had left it
  // running.
  Frames(20);
  EXPECT_EQ(completions, 0);
  EXPECT_LT(object->transform().position().x, 10);
  TweenHelper::MoveTo(object, {10, 0, 0}, {.time = 1});
  Destroy(object);
  Frames(2);  // nothing left to tick
  EXPECT_FALSE(object->IsAlive());
}

}  // namespace
}  // namespace wf
