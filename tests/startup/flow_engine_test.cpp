#include <gtest/gtest.h>

#include "core/edebug.h"
#include "core/update_list.h"
#include "startup/flow_base.h"
#include "support/fresh_game.h"
#include "support/log_file.h"

namespace game {
namespace {

// A step that completes after a set number of its own ticks (0: inside its activation), and counts its calls.
struct Step : FlowBase {
  explicit Step(int ticksToComplete, const char* stepName = "step") : ticks(ticksToComplete) { set_name(stepName); }
  void Activate() override {
    FlowBase::Activate();
    ++activations;
    if (ticks == 0) _isComplete = true;
  }
  void FlowUpdate(float t) override {
    FlowBase::FlowUpdate(t);
    ++updates;
    if (++seen >= ticks) _isComplete = true;
  }
  void OnComplete() override {
    FlowBase::OnComplete();
    ++completions;
  }
  int ticks, seen = 0, activations = 0, updates = 0, completions = 0;
};

class FlowEngine : public wf::testing::FreshGame {
 protected:
  // Ticks until the container completes; the number of ticks it took, or -1 past `limit`.
  static int TicksToComplete(FlowContainerBase& c, int limit = 20) {
    for (int i = 1; i <= limit; ++i) {
      c.FlowUpdate(0);
      if (c.isComplete()) return i;
    }
    return -1;
  }
};

TEST_F(FlowEngine, ParallelContainerCountsAChildCompletedInATickAtTheNextTick) {
  struct Case {
    int a, b, ticks;
  } cases[] = {{0, 0, 1}, {1, 0, 2}, {3, 1, 4}};
  for (auto c : cases) {
    FlowContainerAnd all;
    auto a = std::make_shared<Step>(c.a), b = std::make_shared<Step>(c.b);
    all.AddFlow(a);
    all.AddFlow(b);
    all.Activate();
    EXPECT_EQ(TicksToComplete(all), c.ticks) << c.a << "," << c.b;
    // Every child was started by the container's own activation, and a complete one is not ticked again.
    EXPECT_EQ(a->activations, 1);
    EXPECT_EQ(a->updates, c.a);
  }
}

TEST_F(FlowEngine, SequentialLinePassesOnAtItsNextTickAndNotifiesEachChildOnce) {
  auto line = std::make_shared<FlowContainerLine>();
  auto first = std::make_shared<Step>(0), second = std::make_shared<Step>(0);
  line->AddFlow(first);
  line->AddFlow(second);
  FlowContainerAnd parent;
  parent.AddFlow(line);
  parent.Activate();
  EXPECT_EQ(second->activations, 0);  // one child at a time
  parent.FlowUpdate(0);
  EXPECT_EQ(second->activations, 1);
  EXPECT_EQ(second->updates, 0);  // a newly activated child waits for the next tick
  parent.FlowUpdate(0);
  EXPECT_TRUE(line->isComplete());
  EXPECT_FALSE(parent.isComplete());
  parent.FlowUpdate(0);
  EXPECT_TRUE(parent.isComplete());
  EXPECT_EQ(first->completions, 1);
  EXPECT_EQ(second->completions, 1);
}

TEST_F(FlowEngine, EmptyContainers) {
  FlowContainerLine line;
  line.Activate();
  EXPECT_TRUE(line.isComplete());
  FlowContainerAnd all;
  all.Activate();
  EXPECT_FALSE(all.isComplete());
  all.FlowUpdate(0);
  EXPECT_TRUE(all.isComplete());
}

TEST_F(FlowEngine, CompletionIsLoggedOncePerActivationThoughNotifiedEveryTick) {
  testing::GameLog log;
  EDebug::set_CurrentLogLevels(static_cast<LogLevel>(126));
  FlowContainerAnd all;
  auto quick = std::make_shared<Step>(0, "quick");
  all.AddFlow(quick);
  all.AddFlow(std::make_shared<Step>(3, "slow"));
  all.Activate();
  TicksToComplete(all);
  EXPECT_EQ(quick->completions, 4);  // from its completing tick through the container's
  EXPECT_EQ(log.Count("flow quick start"), 1);
  EXPECT_EQ(log.Count("flow quick complete passSATime"), 1);
  EXPECT_EQ(log.Count("flow slow complete passSATime"), 1);
  // A second run is a new activation, logged again.
  all.Activate();
  TicksToComplete(all);
  EXPECT_EQ(log.Count("flow quick complete passSATime"), 2);
}

TEST_F(FlowEngine, LeavesAndIdentity) {
  auto a = std::make_shared<Step>(0), b = std::make_shared<Step>(0), c = std::make_shared<Step>(0);
  auto inner = std::make_shared<FlowContainerAnd>();
  inner->AddFlow(b);
  inner->AddFlow(c);
  FlowContainerLine line;
  line.AddFlow(a);
  line.AddFlow(inner);
  EXPECT_EQ(line.GetChilds(), (std::vector<FlowPtr>{a, b, c}));
  EXPECT_EQ(line.NumChildren(), 2);
  line.RemoveFlow(inner);
  EXPECT_EQ(line.NumChildren(), 1);
  a->set_id(7);
  EXPECT_EQ(a->id(), 0);
  a->Destroy();
  EXPECT_TRUE(a->isComplete());
  EXPECT_TRUE(a->isDestroy());
}

TEST_F(FlowEngine, ARootLeavesTheEveryFrameListAtTheTickAfterItCompletes) {
  auto root = std::make_shared<FlowContainerAnd>();
  auto step = std::make_shared<Step>(0);
  root->AddFlow(step);
  AllUpdate::AddUpdate(root);
  root->Activate();
  auto& list = AllUpdate::s_instance();
  list.Tick();  // completes here
  EXPECT_TRUE(root->isComplete());
  list.Tick();  // the removal is flushed at this tick's start
  EXPECT_EQ(std::count(list.updateList.begin(), list.updateList.end(), ZUpdateItem(root)), 0);
  EXPECT_EQ(step->completions, 1);
}

}  // namespace
}  // namespace game
