/*
 * Starts coroutines on a component and follows them frame by frame. StartRoutine runs the body up
 * to its first wait before it returns, and the frame loop then resumes it whenever that wait is
 * over. A routine ends by returning, by throwing, by being stopped or when its host is
 * deactivated, and whatever its frame holds must then be released exactly once. The tests record
 * steps in locals of their own, which the coroutines reach by reference.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

struct Host : Component {};

class Routines : public testing::FreshGame {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    FreshGame::SetUp();
    host = SceneObject::Create("host")->AddComponent<Host>();
  }
};

// The coroutine keeps a reference to out, so the vector must live as long as the routine; count is
// copied into its frame.
Routine Steps(std::vector<int>& out, int count) {
  for (int i = 0; i < count; ++i) {
    out.push_back(i);
    co_await NextFrame{};
  }
}

TEST_F(Routines, FirstStepRunsInsideStartThenOneAFrameAlsoAtScaleZero) {
  std::vector<int> out;
  auto handle = host->StartRoutine(Steps(out, 3));
  EXPECT_EQ(out, (std::vector<int>{0}));
  Clock::Instance().set_timeScale(0);
  Frames(1);
  EXPECT_EQ(out, (std::vector<int>{0, 1}));
  Frames(1);
  EXPECT_TRUE(handle.IsRunning());
  // The third number is pushed in the second frame, but the loop waits once more after it, so the
  // routine ends in the third.
  Frames(1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(out.size(), 3u);
}

Routine Quick() { co_return; }

Routine WaitsFor(Host* host, bool& resumed, int& frameSeen) {
  RoutineHandle quick = host->StartRoutine(Quick());
  // Quick has already ended inside StartRoutine. The wait still has to suspend, so resumed stays
  // false until a frame has run.
  co_await WaitFor(quick);
  resumed = true;
  frameSeen = static_cast<int>(Clock::Instance().frameCount());
}

TEST_F(Routines, WaitingForARoutineThatEndedAtOnceResumesNextFrame) {
  bool resumed = false;
  int frame = -1;
  host->StartRoutine(WaitsFor(host, resumed, frame));
  EXPECT_FALSE(resumed);
  Frames(1);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(frame, 1);
}

Routine StopsEverything(Host* host, std::vector<std::string>& log) {
  log.push_back("stopper step");
  co_await NextFrame{};
  host->StopAllRoutines();
  log.push_back("stopper after stop");  // runs on to its next wait, and no further
  co_await NextFrame{};
  log.push_back("never");
}

Routine Other(std::vector<std::string>& log) {
  for (;;) {
    co_await NextFrame{};
    log.push_back("other");
  }
}

TEST_F(Routines, ARoutineThatStopsAllIsNotFreedUnderItself) {
  std::vector<std::string> log;
  auto other = host->StartRoutine(Other(log));
  auto stopper = host->StartRoutine(StopsEverything(host, log));
  Frames(3);
  // Both routines wait for the first frame. Other was started first and logs first, then the
  // stopper stops them both. It is executing at that moment, so its frame has to survive until its
  // next wait. Frames two and three add nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"stopper step", "other", "stopper after stop"}));
  EXPECT_FALSE(other.IsRunning());
  EXPECT_FALSE(stopper.IsRunning());
}

// Takes a pointer to the handle because the first step runs before StartRoutine has returned it.
// By the second step the caller has stored it.
Routine StopsItself(Host* host, RoutineHandle* self, int& steps) {
  ++steps;
  co_await NextFrame{};
  ++steps;
  host->StopRoutine(*self);
  co_await NextFrame{};
  ++steps;
}

TEST_F(Routines, StopOneFromInsideAndWaitKinds) {
  int steps = 0;
  RoutineHandle self;
  self = host->StartRoutine(StopsItself(host, &self, steps));
  Frames(3);
  EXPECT_EQ(steps, 2);

  std::vector<std::string> seen;
  // The lambda takes its data as a parameter: parameters are kept in the coroutine's frame, while
  // captures live in the lambda object and last no longer than it does.
  auto timed = [](std::vector<std::string>& seen) -> Routine {
    co_await WaitForSeconds(0.09f);
    seen.push_back("seconds");
  };
  auto endOfFrame = [](std::vector<std::string>& seen) -> Routine {
    co_await EndOfFrame{};
    seen.push_back("end");
  };
  bool flag = false;
  auto until = [](std::vector<std::string>& seen, bool& flag) -> Routine {
    // The predicate is a local of the coroutine, so it stays alive while the routine is suspended.
    auto raised = [&flag] { return flag; };
    co_await Until(raised);
    seen.push_back("until");
  };
  host->StartRoutine(timed(seen));
  host->StartRoutine(endOfFrame(seen));
  host->StartRoutine(until(seen, flag));
  flag = true;  // checked at the next frame, not in the step that waits
  EXPECT_TRUE(seen.empty());
  Frames(1);
  // The end-of-frame routine was started earlier yet logs later, since its wait ends after the
  // conditions have been checked.
  EXPECT_EQ(seen, (std::vector<std::string>{"until", "end"}));
  Frames(1);  // 1/30 s frames: 0.09 s has passed after the third
  EXPECT_EQ(seen.size(), 2u);
  Frames(1);
  EXPECT_EQ(seen.back(), "seconds");
}

Routine Throws(int& steps) {
  ++steps;
  co_await NextFrame{};
  throw std::runtime_error("routine broke");
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutineAndDestroyStopsTheRest) {
  testing::LogLines log;
  int steps = 0;
  std::vector<int> out;
  auto bad = host->StartRoutine(Throws(steps));
  auto good = host->StartRoutine(Steps(out, 100));
  // The throw comes in the first frame. The second shows that the other routine goes on
  // regardless.
  Frames(2);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(good.IsRunning());
  EXPECT_TRUE(log.Has("routine broke"));
  host->gameObject().SetActive(false);
  EXPECT_FALSE(good.IsRunning());  // deactivating the host stops its routines
  // An inactive host refuses the routine: the handle tests false and a line is logged.
  EXPECT_FALSE(host->StartRoutine(Steps(out, 1)));
  EXPECT_TRUE(log.Has("cannot start"));
}

}  // namespace
}  // namespace wf

namespace wf {
namespace {

Routine TwoFrames() {
  co_await NextFrame{};
  co_await NextFrame{};
}

// The counter is taken by value, so the coroutine's frame and the predicate hold references of
// their own. The use count then shows whether a stopped routine let go of them.
Routine WaitsOnSharedState(Host* host, std::shared_ptr<int> counter) {
  RoutineHandle two = host->StartRoutine(TwoFrames());
  co_await WaitFor(two);
  auto positive = [counter] { return *counter > 0; };
  co_await Until(positive);
  co_await WaitForSeconds(5);
}

TEST_F(Routines, StoppingAtAnyWaitReleasesWhatTheRoutineHeldOnce) {
  auto counter = std::make_shared<int>(0);
  auto first = host->StartRoutine(WaitsOnSharedState(host, counter));
  host->StopRoutine(first);  // at the first wait
  auto second = host->StartRoutine(WaitsOnSharedState(host, counter));
  // TwoFrames ends within these frames, and the routine moves on to a condition that cannot hold
  // while the counter is 0.
  Frames(3);  // at the second
  host->StopRoutine(second);
  // One reference is the test's own. A higher count would mean a leaked frame, a lower one a
  // double release.
  EXPECT_EQ(counter.use_count(), 1);
  *counter = 1;
  host->StartRoutine(WaitsOnSharedState(host, counter));
  // The counter is now 1, so the condition passes and the routine reaches the five-second wait,
  // far longer than four frames.
  Frames(4);  // into the timed wait
  host->StopAllRoutines();
  EXPECT_EQ(counter.use_count(), 1);
  host->StartRoutine(WaitsOnSharedState(host, counter));  // left running for the game's end
}

}  // namespace
}  // namespace wf
