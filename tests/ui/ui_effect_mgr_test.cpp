// UI effects by id: one current at a time, the previous one removed after the new row's lasttime, placed under
// the fight UI's effect node, late loads dropped.
#include "ui/ui_effect_mgr.h"

#include <gtest/gtest.h>

#include "fight/fight_assets.h"
#include "platform/assets/asset_bundle.h"
#include "platform/scene/scene_template.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// Stands in for the asset loader and builds the scene path the manager looks for. With holdLoads
// set, a request waits in pending until Release delivers it, so a test can let removals run before
// a load arrives. The map keeps one callback per path, so a second held request for the same path
// would replace the first.
class UIEffects : public testing::ArenaTest {
 protected:
  std::map<std::string, std::unique_ptr<wf::TemplateAsset>> templates;
  std::map<std::string, FightAssets::OnLoaded> pending;
  std::vector<std::string> requests;
  bool holdLoads = false;
  wf::SceneObject* node = nullptr;
  UIEffectMgr mgr;

  void SetUp() override {
    ArenaTest::SetUp();
    // The rageres column names the template. The lasttimes 1, 0.5 and 0 set the moments the tests
    // wait for.
    Rows({{"UIEffect",
           {"id", "name", "rageres", "lasttime"},
           {{"1", "a", "effA", "1"}, {"2", "b", "effB", "0.5"}, {"3", "c", "effC", "0"}}}});
    for (const char* name : {"effA", "effB", "effC"}) {
      auto t = std::make_unique<wf::TemplateAsset>();
      // The position is away from the origin so that a reset of the pose can be seen, and the
      // child shows whether the layer reaches the whole tree.
      t->source = wf::SceneTemplate::Parse(
          R"({"name": ")" + std::string(name) + R"(", "position": [3, 4, 5], "children": [{"name": "spark"}]})", name);
      templates["UI/" + std::string(name) + ".prefab"] = std::move(t);
    }
    FightAssets::Install({[this](const std::string& path, FightAssets::OnLoaded done) {
                            requests.push_back(path);
                            if (holdLoads)
                              pending[path] = std::move(done);
                            else
                              done(Loaded(path));
                          },
                          [this](const std::string& path) { return Loaded(path); }});
    wf::Layers::SetName(5, "UI");
    wf::SceneObject* parent = wf::SceneObject::Create("UI Root");
    // Each object becomes the parent of the next, so the loop ends with parent on TeamEff_go, the
    // effect node.
    for (const char* name : {"Camera", "CombatUI(Clone)", "TeamEff_go"}) {
      auto* child = wf::SceneObject::Create(name);
      child->transform().SetParent(&parent->transform(), false);
      parent = child;
    }
    node = parent;
    node->set_layer(5);
  }
  wf::Object* Loaded(const std::string& path) {
    auto it = templates.find(path);
    return it == templates.end() ? nullptr : it->second.get();
  }
  void Release(const std::string& path) {
    // The callback is taken out of the map before it runs, so it may ask for the same path again.
    // A path that was not held makes at() throw.
    auto done = std::move(pending.at(path));
    pending.erase(path);
    done(Loaded(path));
  }
  wf::SceneObject* Shown(std::int32_t id) {
    auto it = mgr.effectdir.find(id);
    // Null covers both cases, no entry at all and an entry whose object is not alive.
    return it == mgr.effectdir.end() ? nullptr : it->second.Alive();
  }
};

TEST_F(UIEffects, TheNextEffectRemovesThePreviousAfterItsLastTime) {
  mgr.PlayUIEffect(1);
  wf::SceneObject* a = Shown(1);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->transform().parent(), &node->transform());
  EXPECT_EQ(a->transform().localPosition(), wf::Vector3(0, 0, 0)) << "its local pose reset";
  EXPECT_EQ(a->transform().Find("spark")->gameObject().layer(), 5) << "the parent's layer through its tree";
  holdLoads = true;
  mgr.PlayUIEffect(2);
  EXPECT_EQ(mgr.curEffid, 2);
  EXPECT_FALSE(Shown(2)) << "not before its template has loaded";
  Release("UI/effB.prefab");
  EXPECT_TRUE(Shown(2));
  // A watching reference, because the raw pointer would dangle once the object is destroyed.
  wf::Ref<wf::SceneObject> first(a);
  Frames(14);
  EXPECT_TRUE(first) << "0.47 s";
  Frames(3);
  EXPECT_FALSE(first) << "0.57 s: removed after B's lasttime";
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(2));
}

TEST_F(UIEffects, RepeatsZeroAndMissingRowsAreIgnored) {
  mgr.PlayUIEffect(1);
  mgr.PlayUIEffect(1);
  mgr.PlayUIEffect(0);
  mgr.PlayUIEffect(99);
  // One request for four calls: the ignored ones stop before they reach the loader.
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(mgr.curEffid, 1);
  EXPECT_EQ(node->transform().childCount(), 1);
}

TEST_F(UIEffects, ClearAllResetsTheCurrentId) {
  mgr.PlayUIEffect(1);
  wf::Ref<wf::SceneObject> first(Shown(1));
  mgr.Clear();
  // If the id stayed at 1, the replay below would be taken for a repeat and dropped.
  EXPECT_EQ(mgr.curEffid, 0);
  EXPECT_TRUE(mgr.effectdir.empty());
  Frames(1);
  EXPECT_FALSE(first);
  mgr.PlayUIEffect(1);
  EXPECT_TRUE(Shown(1)) << "shown again";
}

TEST_F(UIEffects, ComingBackWithinTheLastTimeKeepsOneObjectPerId) {
  mgr.PlayUIEffect(1);
  wf::Ref<wf::SceneObject> a(Shown(1));
  mgr.PlayUIEffect(2);
  // Going back does not call off the removal already due for effect 1, and it schedules one for
  // effect 2 after 1 s.
  mgr.PlayUIEffect(1);
  EXPECT_EQ(mgr.curEffid, 1);
  EXPECT_EQ(Shown(1), a.Alive()) << "the object still shown stays; the new copy is dropped";
  EXPECT_EQ(node->transform().childCount(), 2);
  Frames(40);  // both removals have run: A's after 0.5 s, B's after 1 s
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(Shown(2));
}

TEST_F(UIEffects, ALoadThatArrivesAfterItsRemovalIsDropped) {
  holdLoads = true;
  mgr.PlayUIEffect(1);
  mgr.PlayUIEffect(3);  // lasttime 0: A goes on the next frame, before its template arrives
  Frames(2);
  Release("UI/effA.prefab");
  Release("UI/effC.prefab");
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(3));
  // The released copy of effect 1 must not be left under the node either, so the one child is
  // effect 3.
  EXPECT_EQ(node->transform().childCount(), 1);
}

TEST_F(UIEffects, WithoutTheFightUIAFreshNodeServes) {
  // Takes the whole path with it, so the manager has to make a parent of its own.
  wf::DestroyImmediate(wf::SceneObject::Find("UI Root"));
  mgr.PlayUIEffect(1);
  ASSERT_TRUE(Shown(1));
  EXPECT_EQ(Shown(1)->transform().parent()->gameObject().name(), "UI");
  EXPECT_EQ(mgr.effectParent(), &Shown(1)->transform().parent()->gameObject()) << "kept";
}

}  // namespace
}  // namespace game
