// Script threads calling native members while the main thread starts fresh games and wraps native objects. The
// faults these look for are races, which ThreadSanitizer reports; in a plain build they rarely show.
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/application.h"
#include "platform/script/script_fixture.h"

namespace wf::testing {
namespace {

using ScriptThreads = ScriptTest;

// A fresh game makes every member resolve again, on whichever thread calls it first: here two threads at once, each
// round, each through an object of its own, and both must read the member whole.
TEST_F(ScriptThreads, TwoThreadsResolveOneMemberAfterEachFreshGame) {
  constexpr int kRounds = 100;
  constexpr int kReads = 50;
  for (int round = 1; round <= kRounds; ++round) {
    Application::Reset();
    auto mine = std::make_shared<ScriptProbe>();
    auto theirs = std::make_shared<ScriptProbe>();
    mine->hp = round;
    theirs->hp = 2 * round;
    Value sums =
        rt().InvokeStatic("Fixture.Crossings", "ReadOnTwoThreads", {Value(mine), Value(theirs), Value(kReads)});
    EXPECT_EQ(sums, Value(ValueArray{Value(2 * round * kReads), Value(round * kReads)})) << "round " << round;
  }
}

// Two threads calling through one object both check it against the member's type, once a game, and record that.
TEST_F(ScriptThreads, TwoThreadsCallThroughOneObject) {
  constexpr int kRounds = 20;
  constexpr int kReads = 50;
  for (int round = 1; round <= kRounds; ++round) {
    Application::Reset();
    auto shared = std::make_shared<ScriptProbe>();
    shared->hp = round;
    Value sums =
        rt().InvokeStatic("Fixture.Crossings", "ReadOnTwoThreads", {Value(shared), Value(shared), Value(kReads)});
    EXPECT_EQ(sums, Value(ValueArray{Value(round * kReads), Value(round * kReads)})) << "round " << round;
  }
}

// A script thread keeps calling through one wrapper while the main thread wraps thousands of new objects, which
// grows the handle table under it.
TEST_F(ScriptThreads, AScriptThreadReadsWhileTheMainThreadWrapsNewObjects) {
  constexpr int kWraps = 20000;
  auto probe = std::make_shared<ScriptProbe>();
  rt().InvokeStatic("Fixture.Crossings", "StartReading", {Value(probe)});
  for (int i = 0; i < kWraps; ++i) Call("Keep", {Value(std::make_shared<ScriptProbe>())});
  Value reads = rt().InvokeStatic("Fixture.Crossings", "StopReading");
  EXPECT_GT(reads.AsInt(), 0);
  EXPECT_GE(rt().heldNativeObjects(), static_cast<std::size_t>(kWraps)) << "nothing was released between";
  Call("Forget");
}

}  // namespace
}  // namespace wf::testing
