/*
 * Scans a field of box colliders into the navigation graph and walks paths across it. A Seeker
 * takes a request at once but completes the path in a later frame, so the tests run a frame
 * between asking and looking. The graph is a shared snapshot of the colliders: after one is added
 * or switched, Scan or UpdateGraphs has to run before queries are expected to show it.
 */
#include "platform/navigation/navigation.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

// A field with a wall across it; the wall has one gap that a gate can close.
class NavigationTest : public testing::FreshGame {
 protected:
  BoxCollider* gate = nullptr;
  void SetUp() override {
    FreshGame::SetUp();
    Box({0, -0.5f, 0}, {30, 1, 30});
    Box({-8, 1, 0}, {14, 2, 1});  // the wall runs x -15..-1 and 1..15
    Box({8, 1, 0}, {14, 2, 1});
    // The gap is 2 wide, from x -1 to 1. At 2.2 the closed gate overlaps the wall by 0.1 on either
    // side, so no slit is left.
    gate = Box({0, 1, 0}, {2.2f, 2, 1});
    // Disabled before the scan, so the graph starts with the gap open.
    gate->set_enabled(false);
    NavGraph::Instance().Scan();
  }
  BoxCollider* Box(Vector3 at, Vector3 size) {
    auto* o = new SceneObject("box");
    o->transform().set_position(at);
    auto* b = o->AddComponent<BoxCollider>();
    b->set_size(size);
    return b;
  }
  std::shared_ptr<Path> Walk(Vector3 from, Vector3 to) {
    auto* seeker = (new SceneObject("walker"))->AddComponent<Seeker>();
    auto path = seeker->StartPath(from, to);
    EXPECT_FALSE(path->IsDone()) << "a search never answers inside the request";
    Frames(1);
    EXPECT_TRUE(path->IsDone());
    return path;
  }
  // A path of no points or one has length 0, as the loop starts at the second point.
  static float Length(const Path& p) {
    float sum = 0;
    for (std::size_t i = 1; i < p.vectorPath.size(); ++i) sum += Distance(p.vectorPath[i - 1], p.vectorPath[i]);
    return sum;
  }
};

TEST_F(NavigationTest, APathGoesRoundTheWallThroughTheGap) {
  auto path = Walk({-5, 0, -5}, {-5, 0, 5});
  ASSERT_FALSE(path->error) << path->errorLog;
  EXPECT_FALSE(path->partial);
  // Through the middle of the gap each half is sqrt(5 * 5 + 5 * 5) = 7.07, about 14.1 in all,
  // against 10 straight across.
  EXPECT_GT(Length(*path), 14.0f) << "a straight line would cross the wall";
  bool throughGap = false;
  for (Vector3 p : path->vectorPath) throughGap |= std::fabs(p.x) < 1.2f && std::fabs(p.z) < 1.5f;
  EXPECT_TRUE(throughGap);
}

TEST_F(NavigationTest, ClosingTheGateBlocksItAndOpeningFreesIt) {
  gate->set_enabled(true);
  NavGraph::Instance().UpdateGraphs(gate->bounds());
  auto blocked = Walk({-5, 0, -5}, {-5, 0, 5});
  EXPECT_TRUE(blocked->partial) << "the far side cannot be reached";
  EXPECT_LT(blocked->endPoint.z, 0) << "it ends at the nearest reachable point";
  EXPECT_FALSE(NavGraph::Instance().GetNearest({0, 0, 0}).walkable) << "the gate's spot is blocked";
  gate->set_enabled(false);
  // The bounds are read after the gate is disabled, so a disabled collider must still report its
  // place, or the wrong area would be refreshed.
  NavGraph::Instance().UpdateGraphs(gate->bounds());
  auto open = Walk({-5, 0, -5}, {-5, 0, 5});
  EXPECT_FALSE(open->partial);
  EXPECT_TRUE(NavGraph::Instance().GetNearest({0, 0, 0}).walkable);
}

TEST_F(NavigationTest, ANewRequestSupersedesAndCallbacksRunInOrder) {
  auto* seeker = (new SceneObject("walker"))->AddComponent<Seeker>();
  std::vector<int> calls;
  struct Listener : Object {
    std::vector<int>* calls;
    int id;
    Seeker* seeker;
    void OnPath(Path*) {
      calls->push_back(id);
      // Removes an entry while the callbacks are being run; the second listener must still get its
      // turn. An equal Bind of the same method and object identifies the entry.
      if (id == 1) seeker->RemovePathCallback(Seeker::PathCallback::Bind<&Listener::OnPath>(this));
    }
  };
  Listener first, second;
  first.calls = second.calls = &calls;
  first.id = 1, second.id = 2;
  first.seeker = second.seeker = seeker;
  seeker->AddPathCallback(Seeker::PathCallback::Bind<&Listener::OnPath>(&first));
  seeker->AddPathCallback(Seeker::PathCallback::Bind<&Listener::OnPath>(&second));
  auto old = seeker->StartPath({-5, 0, -5}, {5, 0, -5});
  // No frame runs between the two requests, so the first is still pending when it is replaced.
  auto latest = seeker->StartPath({-5, 0, -5}, {-5, 0, -8});
  Frames(1);
  EXPECT_FALSE(old->IsDone()) << "a superseded search never completes";
  EXPECT_TRUE(latest->IsDone());
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  seeker->StartPath({-5, 0, -5}, {5, 0, -5});
  Frames(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2})) << "the first removed itself";
  auto failed = seeker->StartPath({-5, 0, -5}, {5, 0, -5});
  // Disabling the seeker ends the pending path with an error at once, with no frame needed.
  seeker->set_enabled(false);
  EXPECT_TRUE(failed->error);
}

TEST_F(NavigationTest, RescanFollowsTheColliders) {
  EXPECT_TRUE(NavGraph::Instance().GetNearest({10, 0, 10}).walkable);
  EXPECT_FALSE(NavGraph::Instance().GetNearest({40, 0, 40}).walkable) << "off the field";
  Box({10, 1, 10}, {4, 2, 4});
  NavGraph::Instance().Scan();
  EXPECT_FALSE(NavGraph::Instance().GetNearest({10, 0, 10}).walkable) << "inside the new block";
}

}  // namespace
}  // namespace wf
