// Transforms, finding, layers, tags and messages.
#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "platform/base/type_info.h"
#include "platform/scene/scene.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

using SceneTree = testing::FreshGame;

// Compares with a tolerance, because rotations and matrices round. A failure is reported at these
// lines, not at the caller's.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(SceneTree, WorldPoseFollowsParentsAndReparentingKeepsIt) {
  auto* parent = SceneObject::Create("parent");
  parent->transform().set_position({10, 0, 0});
  parent->transform().set_eulerAngles({0, 90, 0});
  parent->transform().set_localScale({2, 2, 2});
  auto* child = SceneObject::Create("child");
  // With false the child keeps its local values, so its scale of 1 shows as 2 in the world; the
  // one-argument form used later keeps the world pose instead.
  child->transform().SetParent(&parent->transform(), false);
  child->transform().set_localPosition({0, 0, 1});
  // The local (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and moved by
  // the parent's (10, 0, 0).
  ExpectNear(child->transform().position(), {12, 0, 0});  // forward of a yawed parent is +x
  ExpectNear(child->transform().forward(), {1, 0, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});

  // The parent's own z axis points along world x, and its scale does not stretch the step: 10
  // becomes 11.
  parent->transform().Translate({0, 0, 1});  // about its own axes
  ExpectNear(parent->transform().position(), {11, 0, 0});
  ExpectNear(child->transform().position(), {13, 0, 0});  // the cached matrix is refreshed

  Vector3 before = child->transform().position();
  Quaternion rotBefore = child->transform().rotation();
  child->transform().SetParent(nullptr);
  ExpectNear(child->transform().position(), before);
  EXPECT_NEAR(glm::dot(child->transform().rotation(), rotBefore), 1.0f, 1e-4f);
  // The parent's scale of 2 moves into the child's local scale, since nothing above supplies it
  // any more.
  ExpectNear(child->transform().localScale(), {2, 2, 2});
  EXPECT_EQ(parent->transform().childCount(), 0);
  EXPECT_THROW(parent->transform().GetChild(0), Error);

  child->transform().SetParent(&parent->transform());
  // The child already hangs below the parent, so this would close a loop.
  EXPECT_THROW(parent->transform().SetParent(&child->transform()), Error);
  // Reattached with its world yaw of 90, so another 90 makes 180.
  child->transform().Rotate({0, 90, 0});
  ExpectNear(child->transform().eulerAngles(), {0, 180, 0});
  child->transform().LookAt(child->transform().position() + Vector3(0, 0, -5));
  ExpectNear(child->transform().forward(), {0, 0, -1});
}

TEST_F(SceneTree, FindByNameAndPathAndTag) {
  auto* root = SceneObject::Create("ui");
  auto* panel = SceneObject::Create("panel");
  auto* label = SceneObject::Create("label");
  panel->transform().SetParent(&root->transform());
  label->transform().SetParent(&panel->transform());
  label->set_tag("Caption");
  // A path here starts below the object searched from, while SceneObject::Find takes a bare name
  // at any depth or a path from the root.
  EXPECT_EQ(root->transform().Find("panel/label"), &label->transform());
  EXPECT_EQ(root->transform().Find("panel/missing"), nullptr);
  EXPECT_EQ(SceneObject::Find("label"), label);
  EXPECT_EQ(SceneObject::Find("ui/panel/label"), label);
  EXPECT_EQ(SceneObject::Find("/ui/panel"), panel);
  // The label's own switch stays on; it drops out of the searches through its parent.
  panel->SetActive(false);
  EXPECT_EQ(SceneObject::Find("label"), nullptr);                         // only active objects
  EXPECT_EQ(root->transform().Find("panel/label"), &label->transform());  // child paths see inactive ones
  EXPECT_TRUE(SceneObject::FindGameObjectsWithTag("Caption").empty());
  panel->SetActive(true);
  EXPECT_EQ(SceneObject::FindGameObjectsWithTag("Caption"), std::vector<SceneObject*>{label});
  EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 3u);
}

TEST_F(SceneTree, LayersByName) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
  Layers::SetName(8, "Ground");
  Layers::SetName(9, "Unit");
  // The unknown Nope adds no bit, so the mask is 256 + 512 = 768.
  EXPECT_EQ(Layers::GetMask({"Ground", "Unit", "Nope"}), (1u << 8) | (1u << 9));
  EXPECT_EQ(Layers::LayerToName(9), "Unit");
  auto* o = SceneObject::Create();
  EXPECT_THROW(o->set_layer(32), Error);
  o->set_layer(8);
  EXPECT_EQ(o->layer(), 8);
}

struct Receiver : Component {
  std::vector<std::string> got;
  void OnLogin(std::string text) { got.push_back("login:" + text); }
  void Exit() { got.push_back("exit"); }
  // SendMessage finds methods by name in this description, so one left out of it could not be
  // reached.
  const TypeInfo* GetTypeInfo() const override { return Lazy<Description>().info; }
  struct Description {
    const TypeInfo* info =
        &TypeBuilder<Receiver>("Receiver").Method<&Receiver::OnLogin>("OnLogin").Method<&Receiver::Exit>("Exit").info();
  };
};

TEST_F(SceneTree, MessagesReachEveryComponentThatDescribesTheMethod) {
  testing::LogLines log;
  auto* o = SceneObject::Create("sdks");
  auto* a = o->AddComponent<Receiver>();
  auto* b = o->AddComponent<Receiver>();
  o->SendMessage("OnLogin", Value("ok"));
  o->SendMessage("Exit", Value("ignored"));  // a method without parameters ignores the text
  o->SendMessage("Unknown");
  EXPECT_EQ(a->got, (std::vector<std::string>{"login:ok", "exit"}));
  EXPECT_EQ(b->got, a->got);
  EXPECT_EQ(AppLog::Instance().errorCount(), 0);
  // With the third argument true a missing receiver is logged; the same call without it left no
  // error.
  o->SendMessage("Unknown", {}, true);
  EXPECT_TRUE(log.Has("has no receiver"));
}

}  // namespace
}  // namespace wf
