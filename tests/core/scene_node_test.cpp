/*
 * Tests searching, walking and reparenting the scene tree, adding components once, and the small
 * scripts that rotate or recolour objects. The fixture builds a four-node tree whose duplicate
 * names and child order make the visiting order visible. The script tests set the clock's scale
 * and step, run frames and compare with values computed from the clock.
 */
#include "core/scene_node.h"

#include <gtest/gtest.h>

#include "core/small_scripts.h"
#include "platform/render/renderer.h"
#include "support/fresh_game.h"

namespace game {
namespace {

using wf::SceneObject;

// A -> (B -> (D), C), with D and C both named "x".
class SceneNodeTest : public wf::testing::FreshGame {
 protected:
  SceneObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  void SetUp() override {
    FreshGame::SetUp();
    a = new SceneObject("x");  // the start itself is never a match
    b = Child(a, "B");
    d = Child(b, "x");
    c = Child(a, "x");
  }
  // Children keep the order in which they are attached, and the search tests depend on B coming
  // before c.
  static SceneObject* Child(SceneObject* parent, const char* name) {
    auto* o = new SceneObject(name);
    o->transform().SetParent(&parent->transform());
    return o;
  }
};

TEST_F(SceneNodeTest, SearchesDepthFirstWithoutTheStart) {
  // d lies deeper than c but sits under the first child, so a depth-first search meets it first.
  EXPECT_EQ(SceneNodeVisitor::FindChild(a, "x"), d);
  SceneRefs found;
  SceneNodeVisitor::FindChildren(a, "x", found);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].Raw(), d);
  EXPECT_EQ(found[1].Raw(), c);
  EXPECT_EQ(SceneNodeVisitor::FindChild(nullptr, "x"), nullptr);
  EXPECT_EQ(ScriptComponentVisitor::FindChild(&b->transform(), "x"), d);
}

TEST_F(SceneNodeTest, VisitsToTheDepthAsked) {
  // Returns the visited objects in order, so the checks cover both the depth limit and the
  // sequence.
  auto names = [&](int depth) {
    std::vector<SceneObject*> seen;
    SceneNodeVisitor::VisitChildren(
        a, [&](SceneObject& o) { seen.push_back(&o); }, depth);
    return seen;
  };
  // Depth 0 means direct children, 1 adds their children, and -1 sets no limit.
  EXPECT_EQ(names(0), (std::vector<SceneObject*>{b, c}));
  EXPECT_EQ(names(1), (std::vector<SceneObject*>{b, d, c}));
  EXPECT_EQ(names(-1), (std::vector<SceneObject*>{b, d, c}));
}

TEST_F(SceneNodeTest, ChangeParentKeepsOrResetsThePoseAndSpreadsTheLayer) {
  auto* parent = new SceneObject("parent");
  parent->set_layer(9);
  parent->transform().set_position({10, 0, 0});
  b->transform().set_position({1, 2, 3});
  // With false the world position stays (1, 2, 3), although the new parent stands at (10, 0, 0).
  SceneNodeHierarchy::ChangeParent(b, parent, false);
  EXPECT_TRUE(wf::NearlyEqual(b->transform().position(), {1, 2, 3}));
  EXPECT_EQ(d->layer(), 9) << "the whole subtree takes the parent's layer";
  b->transform().set_localScale({2, 2, 2});
  b->transform().set_localEulerAngles({0, 30, 0});
  // With true the local pose is reset, so b lands on the parent's position with unit scale and no
  // rotation. The scale and angles set just above make that reset visible.
  SceneNodeHierarchy::ChangeParent(b, parent, true);
  EXPECT_TRUE(wf::NearlyEqual(b->transform().position(), {10, 0, 0}));
  EXPECT_TRUE(wf::NearlyEqual(b->transform().localScale(), {1, 1, 1}));
  EXPECT_TRUE(wf::NearlyEqual(b->transform().localEulerAngles(), {0, 0, 0}));
  SceneNodeHierarchy::ChangeParent(nullptr, parent);  // nothing to do
}

TEST_F(SceneNodeTest, GetOrCreateAddsOnce) {
  auto* first = SceneNodeComponents::GetOrCreateComponent<EffectRotate>(a);
  EXPECT_EQ(SceneNodeComponents::GetOrCreateComponent<EffectRotate>(a), first);
  EXPECT_EQ(a->GetComponents<EffectRotate>().size(), 1u);
  EXPECT_EQ(Component_Extension::SafeGetComponent<EffectRotate>(nullptr), nullptr);
}

TEST_F(SceneNodeTest, EffectRotateTurnsInRealTimeAndColoursCycle) {
  auto* spin = a->AddComponent<EffectRotate>();
  spin->SpeedY = 90;
  wf::Clock::Instance().set_timeScale(0);
  // One frame of 0.5 s at 90 degrees per second gives the 45 degrees expected.
  wf::Clock::Instance().SetFixedStep(0.5f);
  Frames(1);
  EXPECT_NEAR(a->transform().eulerAngles().y, 45, 1e-3f) << "it turns while the game is paused";

  // Starts without colours, so any found on it later would mean that a script wrote to the shared
  // mesh and not to a copy.
  wf::Mesh shared;
  shared.vertices = {{0, 0, 0}, {1, 0, 0}};
  shared.MarkChanged();
  c->AddComponent<wf::MeshFilter>()->sharedMesh = wf::Ref<wf::Mesh>(&shared);
  c->AddComponent<ColorChangerVertex>();
  wf::Clock::Instance().set_timeScale(1);
  Frames(2);
  // Fetched again after the frames because the script has put its own mesh in the filter.
  const wf::Mesh& own = *c->GetComponent<wf::MeshFilter>()->sharedMesh;
  ASSERT_EQ(own.colors.size(), 2u);
  EXPECT_TRUE(shared.colors.empty()) << "the shared mesh keeps its colours";
  float t = wf::Clock::Instance().timeSinceLevelLoad();
  // Vertex 1 has x = 1, which shifts the phase of its red; vertex 0 sits at the origin, so its
  // green depends on time alone.
  EXPECT_NEAR(own.colors[1].r, std::fabs(std::sin(1 + t)), 1e-4f);
  EXPECT_NEAR(own.colors[0].g, std::fabs(std::sin(0.45f * t)), 1e-4f);

  // The whole-object changer drifts with the object's distance from the origin, a third of it.
  d->transform().set_position({0, 0, 6});
  auto* filter = d->AddComponent<wf::MeshFilter>();
  filter->sharedMesh = wf::Ref<wf::Mesh>(&shared);
  d->AddComponent<ColorChanger>();
  Frames(1);
  // Read again because another frame has passed since the earlier value.
  t = wf::Clock::Instance().timeSinceLevelLoad();
  const wf::Mesh& whole = *filter->sharedMesh;
  ASSERT_EQ(whole.colors.size(), 2u);
  for (const wf::Color& colour : whole.colors) {
    // The distance 6 divided by 3 gives the phase 2, the same for every vertex of the object.
    EXPECT_NEAR(colour.r, std::fabs(std::sin(t + 2)), 1e-4f);
    EXPECT_NEAR(colour.b, std::fabs(std::sin(2 + 1.2f * t)), 1e-4f);
    EXPECT_EQ(colour.a, 1);
  }
}

}  // namespace
}  // namespace game
