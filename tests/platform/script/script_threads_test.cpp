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
// round, and both must read the member whole. Through objects of their own first (the resolution alone), then
// through one object, which both threads check against the member's type, once a game, and record that.
TEST_F(ScriptThreads, TwoThreadsResolveOneMemberAfterEachFreshGame) {
  constexpr int kReads = 50;
  for (auto [rounds, oneObject] : {std::pair{100, false}, std::pair{20, true}}) {
    for (int round = 1; round <= rounds; ++round) {
      Application::Reset();
      auto mine = std::make_shared<ScriptProbe>();
      auto theirs = oneObject ? mine : std::make_shared<ScriptProbe>();
      mine->hp = round;
      if (!oneObject) theirs->hp = 2 * round;
      Value sums =
          rt().InvokeStatic("Fixture.Crossings", "ReadOnTwoThreads", {Value(mine), Value(theirs), Value(kReads)});
      EXPECT_EQ(sums, Value(ValueArray{Value(theirs->hp * kReads), Value(round * kReads)}))
          << "round " << round << (oneObject ? " through one object" : "");
    }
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
