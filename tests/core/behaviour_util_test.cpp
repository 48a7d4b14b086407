/*
 * Drives BehaviourUtil's delayed calls and routines by hand-stepped frames and checks when
 * callbacks run, in what order ids are given out and what is left behind. The fixture sets a fixed
 * clock step, so a delay turns into a countable number of frames. Tests schedule work, advance
 * with Frames, then compare counters, PendingCount and the DelayCountdown pool. The last tests
 * push argument lists through both delay entries and destroy the object that hosts the routines.
 */
#include <gtest/gtest.h>

#include "core/behaviour_util.h"
#include "core/global_object.h"
#include "support/fresh_game.h"

namespace game {
namespace {

class DelayedCalls : public wf::testing::FreshGame {
 protected:
  // The base SetUp has to come first, because the step is set on the clock of the game it
  // prepares. At 0.04 s a delay of 0.08 s takes two frames.
  void SetUp() override {
    FreshGame::SetUp();
    wf::Clock::Instance().SetFixedStep(0.04f);
  }
  // The returned callable holds a reference, so the counter must outlive any frame in which the
  // call can still come due.
  static std::function<void()> Count(int& n) {
    return [&n] { ++n; };
  }
};

wf::Routine Forever() {
  for (;;) co_await wf::NextFrame{};
}

TEST_F(DelayedCalls, IdsCountFromOneAcrossCallsAndRoutines) {
  EXPECT_EQ(BehaviourUtil::DelayCall(1, [] {}), 1u);
  EXPECT_EQ(BehaviourUtil::DelayCall(1, [] {}), 2u);
  BehaviourUtil::StartRoutine(Forever());  // takes 3
  EXPECT_EQ(BehaviourUtil::DelayCall(1, [] {}), 4u);
  // An id chosen by the caller is taken as given. Forever never finishes, so 10 is still in use on
  // the next line and the second start throws instead of replacing the first.
  BehaviourUtil::StartRoutine(Forever(), 10);
  EXPECT_THROW(BehaviourUtil::StartRoutine(Forever(), 10), wf::Error);
}

TEST_F(DelayedCalls, DueAtTheStepThatUsesUpTheDelayNeverInsideTheCall) {
  int zero = 0, tenth = 0;
  BehaviourUtil::DelayCall(0, Count(zero));
  EXPECT_EQ(zero, 0);
  // Time left after the frames below: 0.1 - 0.04 = 0.06, then 0.02, then below zero, so the call
  // runs in the third frame and not in the second.
  BehaviourUtil::DelayCall(0.1f, Count(tenth));
  Frames(1);
  EXPECT_EQ(zero, 1);
  Frames(1);
  EXPECT_EQ(tenth, 0);
  Frames(1);  // the third step of 0.04 s
  EXPECT_EQ(tenth, 1);
  Frames(5);
  EXPECT_EQ(tenth, 1);
  EXPECT_EQ(BehaviourUtil::PendingCount(), 0u);
}

TEST_F(DelayedCalls, PauseKeepsTheRemainingTimeAndScaleZeroHoldsEverything) {
  wf::Clock::Instance().SetFixedStep(0.1f);
  int calls = 0;
  std::uint32_t id = BehaviourUtil::DelayCall(1, Count(calls));
  // Four steps of 0.1 s leave 0.6 s. The hundred paused frames take nothing off, so five more
  // frames leave 0.1 s and the sixth uses it up.
  Frames(4);
  BehaviourUtil::SetPause(id, true);
  Frames(100);
  EXPECT_EQ(calls, 0);
  BehaviourUtil::SetPause(id, false);
  Frames(5);
  EXPECT_EQ(calls, 0);
  Frames(1);  // 0.6 s after the resume
  EXPECT_EQ(calls, 1);
  BehaviourUtil::SetPause(id, true);  // spent: ignored

  int held = 0, steps = 0;
  BehaviourUtil::DelayCall(0.1f, Count(held));
  // The counter comes in as a parameter, not a capture: parameters are kept in the coroutine
  // frame, while captures would live in the lambda object.
  auto stepper = [](int& steps) -> wf::Routine {
    for (;;) {
      ++steps;
      co_await wf::NextFrame{};
    }
  };
  BehaviourUtil::StartRoutine(stepper(steps));
  wf::Clock::Instance().set_timeScale(0);
  Frames(20);
  EXPECT_EQ(held, 0);
  // One step is taken up to the first co_await before any frame, then one in each of the 20
  // frames: 1 + 20 = 21.
  EXPECT_EQ(steps, 21);  // routines step on at scale 0
  wf::Clock::Instance().set_timeScale(1);
  Frames(1);
  EXPECT_EQ(held, 1);
}

TEST_F(DelayedCalls, StoppedCallsNeverRunAndGiveTheirCountdownBack) {
  int calls = 0;
  std::uint32_t id = BehaviourUtil::DelayCall(0.2f, Count(calls));
  Frames(1);
  EXPECT_TRUE(BehaviourUtil::IsPending(id));
  BehaviourUtil::StopRoutine(id);
  // Size counts the countdowns lying idle in the pool. Stopping the call returns its countdown at
  // once, without waiting for a frame.
  EXPECT_EQ(ObjectPool<DelayCountdown>::GetSize(), 1);
  Frames(10);
  EXPECT_EQ(calls, 0);
  BehaviourUtil::StopRoutine(id);  // no longer pending: nothing happens
  BehaviourUtil::StopRoutine(999u);
  EXPECT_EQ(ObjectPool<DelayCountdown>::GetSize(), 1);

  std::uint32_t again = BehaviourUtil::DelayCall(0.1f, Count(calls));  // reuses the pooled countdown
  EXPECT_EQ(ObjectPool<DelayCountdown>::GetTotalCreated(), 1);
  Frames(3);
  EXPECT_EQ(calls, 1);
  // The call has already run and handed its countdown back. Were it handed back again here, the
  // pool would hold two entries for one object.
  BehaviourUtil::StopRoutine(again);
  EXPECT_EQ(ObjectPool<DelayCountdown>::GetSize(), 1);
}

TEST_F(DelayedCalls, ACallbackMayStopAllOrScheduleAgain) {
  int others = 0, chained = 0;
  std::uint32_t inner = 0;
  BehaviourUtil::DelayCall(0.04f, [&] {
    EXPECT_FALSE(BehaviourUtil::IsPending(1));  // the bookkeeping went first
    BehaviourUtil::StopAllRoutines();
  });
  BehaviourUtil::DelayCall(0.5f, Count(others));
  BehaviourUtil::StartRoutine(Forever());
  Frames(1);
  EXPECT_EQ(BehaviourUtil::PendingCount(), 0u);
  // Two countdowns come back: that of the call that ran and that of the 0.5 s call it stopped. The
  // stopped routine adds none.
  EXPECT_EQ(ObjectPool<DelayCountdown>::GetSize(), 2);
  Frames(20);
  EXPECT_EQ(others, 0);

  // The callable refers to itself by reference, so it must stay in scope until the chain ends.
  // Each link takes two frames, and the third run finds chained at 3 and schedules nothing.
  std::function<void()> chain = [&] {
    if (++chained < 3) inner = BehaviourUtil::DelayCall(0.08f, chain);
  };
  std::uint32_t first = BehaviourUtil::DelayCall(0.08f, chain);
  Frames(2);
  EXPECT_EQ(chained, 1);
  EXPECT_GT(inner, first);
  Frames(2);
  EXPECT_EQ(chained, 2);
  Frames(2);
  EXPECT_EQ(chained, 3);
}

TEST_F(DelayedCalls, AThrowingCallbackEndsOnlyItself) {
  wf::testing::LogLines log;
  int later = 0;
  BehaviourUtil::DelayCall(0.04f, [] { throw std::runtime_error("callback broke"); });
  BehaviourUtil::DelayCall(0.08f, Count(later));
  // The first frame runs the throwing call and the second the later one, so the exception must
  // neither leave Frames nor stop the countdowns behind it.
  Frames(2);
  EXPECT_TRUE(log.Has("callback broke"));
  EXPECT_EQ(later, 1);
  EXPECT_EQ(BehaviourUtil::PendingCount(), 0u);
}

enum class HeroElement { Fire = 3 };
enum class DamageType { Crit = 2 };
// Turns received arguments into text, one overload of Part per type, so a wrong type, value or
// order shows up in the string. The comma fold runs left to right, and with no arguments it
// appends nothing.
struct Unit : wf::Object {
  std::string got;
  template <class... A>
  void Take(A... args) {
    ((got += Part(args) + ","), ...);
  }
  static std::string Part(bool v) { return v ? "true" : "false"; }
  static std::string Part(std::int32_t v) { return std::to_string(v); }
  // Scaling by ten keeps one decimal and tells floats from integers: 1.0f gives "10" where the
  // integer 1 gives "1".
  static std::string Part(float v) { return std::to_string(static_cast<int>(v * 10)); }
  static std::string Part(wf::Ref<Unit> u) { return u ? "unit" : "none"; }
  static std::string Part(wf::Vector3 v) { return "v" + std::to_string(static_cast<int>(v.x)); }
  static std::string Part(HeroElement e) { return "e" + std::to_string(static_cast<int>(e)); }
  static std::string Part(DamageType d) { return "d" + std::to_string(static_cast<int>(d)); }
};

template <class... A>
void Expect(Unit& u, const std::string& want, A... args) {
  u.got.clear();
  // Both entries get the same delegate and append to the same string, hence want twice. The
  // explicit <A...> fixes the argument types, which have to match the delegate's signature.
  BehaviourUtil::DelayCall<A...>(0, wf::Delegate<void(A...)>::template Bind<&Unit::template Take<A...>>(&u), args...);
  BehaviourUtil::JSDelayCall<A...>(0, wf::Delegate<void(A...)>::template Bind<&Unit::template Take<A...>>(&u), args...);
  wf::SceneWorld::Instance().Tick(0);
  EXPECT_EQ(u.got, want + want);
}

TEST_F(DelayedCalls, EveryArgumentFormArrivesInOrder) {
  Unit u, other;
  wf::Ref<Unit> r(&other);
  wf::Vector3 v(7, 0, 0);
  Expect(u, "");
  Expect(u, "true,", true);
  Expect(u, "5,", std::int32_t{5});
  Expect(u, "unit,", r);
  Expect(u, "e3,", HeroElement::Fire);
  Expect(u, "unit,unit,", r, r);
  Expect(u, "1,2,", std::int32_t{1}, std::int32_t{2});
  Expect(u, "unit,false,", r, false);
  Expect(u, "unit,15,", r, 1.5f);
  Expect(u, "15,25,", 1.5f, 2.5f);
  Expect(u, "unit,4,", r, std::int32_t{4});
  Expect(u, "unit,unit,unit,", r, r, r);
  Expect(u, "true,unit,3,", true, r, std::int32_t{3});
  Expect(u, "1,unit,v7,", std::int32_t{1}, r, v);
  Expect(u, "unit,1,2,", r, std::int32_t{1}, std::int32_t{2});
  Expect(u, "unit,v7,unit,", r, v, r);
  Expect(u, "10,20,30,", 1.0f, 2.0f, 3.0f);
  Expect(u, "unit,unit,unit,unit,", r, r, r, r);
  Expect(u, "1,unit,d2,9,", std::int32_t{1}, r, DamageType::Crit, std::int32_t{9});
  Expect(u, "1,unit,v7,unit,", std::int32_t{1}, r, v, r);
  Expect(u, "unit,1,unit,5,", r, std::int32_t{1}, r, 0.5f);
}

TEST_F(DelayedCalls, TheHostLivesOnTheGlobalObjectAndIsRemadeWhenDestroyed) {
  auto* host = BehaviourUtil::GlobalRoutine();
  EXPECT_EQ(&host->gameObject(), GlobalObject::GlobalObj());
  // Adding the component again yields the existing host, so there is no second one with its own
  // list of calls.
  EXPECT_EQ(GlobalObject::AddComponent<BehaviourUtil>(), host);
  wf::Destroy(GlobalObject::GlobalObj());
  // The frame lets the destruction finish before the host is asked for again; the next
  // GlobalRoutine then has to build a new global object as well.
  Frames(1);
  auto* again = BehaviourUtil::GlobalRoutine();
  EXPECT_NE(again, nullptr);
  EXPECT_TRUE(again->IsAlive());
  EXPECT_EQ(again->gameObject().name(), "_GlobalObject");
}

}  // namespace
}  // namespace game
