/*
 * Checks the core helpers that scripts call without a receiver: reparenting, instantiating, and
 * adding or finding components by type name. The methods are fetched with Method and invoked with
 * a null self, so the object worked on travels as the first argument. The component tests register
 * Marker under its name first, because the helpers turn that text into a type. A null holder or
 * source, or an unknown type name, is expected to give null rather than an error.
 */
#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/type_info.h"
#include "platform/scene/scene_template.h"
#include "support/fresh_game.h"

namespace game {
namespace {

// Carries no data; it gives the tests a component type of their own that can be added and found by
// name.
struct Marker : wf::Component {};

using CoreBindings = wf::testing::FreshGame;

// Throws when the type, or the method with that exact argument count, is absent, so callers can
// invoke the returned reference without a null check.
const wf::MethodInfo& Method(const char* type, const char* name, int arity) {
  const wf::TypeInfo* info = wf::TypeRegistry::Instance().Find(type);
  if (!info) throw std::runtime_error(std::string("no type ") + type);
  const wf::MethodInfo* m = info->FindMethod(name, arity);
  if (!m) throw std::runtime_error(std::string("no method ") + name);
  return *m;
}

TEST_F(CoreBindings, ChangeParentResetsThePoseWhenScriptsLeaveTheFlagOut) {
  bindings::RegisterCore();
  auto* parent = wf::SceneObject::Create("parent");
  parent->transform().set_position({10, 0, 0});
  auto* child = wf::SceneObject::Create("child");
  child->transform().set_position({1, 2, 3});
  wf::Value args[] = {wf::Value(wf::Ref<wf::SceneObject>(child)), wf::Value(wf::Ref<wf::SceneObject>(parent))};
  Method("SceneNodeHierarchy", "ChangeParent", 2).invoke(nullptr, args);
  EXPECT_EQ(child->transform().parent(), &parent->transform());
  // With the flag left out the child's own pose is cleared: its old (1, 2, 3) is dropped and it
  // lands on the parent at (10, 0, 0), instead of keeping its place or being offset to (11, 2, 3).
  EXPECT_TRUE(wf::NearlyEqual(child->transform().position(), {10, 0, 0}));
  EXPECT_NE(wf::TypeRegistry::Instance().Find("SceneNodeVisitor")->FindMethod("VisitChildren", 2), nullptr);
}

TEST_F(CoreBindings, InstantiateTakesALiveObjectOrATemplateAsset) {
  bindings::RegisterCore();
  const wf::MethodInfo& instantiate = Method("SceneNodeInstantiate", "Instantiate", 1);
  auto asset = std::make_shared<wf::TemplateAsset>();
  asset->source = wf::SceneTemplate::Parse(R"({"name": "Hero", "children": [{"name": "Arm"}]})", "hero.prefab");
  wf::Value fromAsset[] = {wf::Value(asset)};
  auto* copy = instantiate.invoke(nullptr, fromAsset).As<wf::SceneObject>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().childCount(), 1);

  // The live copy made above now serves as the source, and a distinct object must come back.
  wf::Value fromObject[] = {wf::Value(copy)};
  auto* second = instantiate.invoke(nullptr, fromObject).As<wf::SceneObject>();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, copy);
  wf::Value none[] = {wf::Value()};
  EXPECT_EQ(instantiate.invoke(nullptr, none).As<wf::SceneObject>(), nullptr);

  const wf::MethodInfo& posed = Method("SceneNodeInstantiate", "Instantiate", 3);
  wf::Quaternion turn = wf::AngleAxis(90, {0, 1, 0});
  wf::Value atPose[] = {wf::Value(asset), wf::Value(wf::Vector3(1, 2, 3)), wf::Value(turn)};
  auto* placed = posed.invoke(nullptr, atPose).As<wf::SceneObject>();
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(wf::NearlyEqual(placed->transform().position(), {1, 2, 3}));
  // A quarter turn about the y axis carries the z axis onto x. Comparing the turned vector checks
  // the rotation without comparing quaternions, whose sign can differ for the same turn.
  EXPECT_TRUE(wf::NearlyEqual(placed->transform().rotation() * wf::Vector3(0, 0, 1), {1, 0, 0}));
}

TEST_F(CoreBindings, AddComponentByTypeName) {
  bindings::RegisterCore();
  wf::TypeBuilder<Marker>("Marker");
  auto* obj = wf::SceneObject::Create("obj");
  // The transform is itself a component, which is enough to reach its object; the Marker must end
  // up on that object.
  wf::Ref<wf::Component> on(&obj->transform());
  const wf::MethodInfo& add = Method("ScriptComponentExtension", "AddComponent", 2);
  wf::Value args[] = {wf::Value(on), wf::Value("Marker")};
  wf::Value added = add.invoke(nullptr, args);
  ASSERT_NE(obj->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(added.As<wf::Component>(), obj->GetComponent<Marker>());

  wf::Value unknown[] = {wf::Value(on), wf::Value("NoSuchType")};
  EXPECT_EQ(add.invoke(nullptr, unknown).As<wf::Component>(), nullptr);
  wf::Value none[] = {wf::Value(wf::Ref<wf::Component>()), wf::Value("Marker")};
  EXPECT_EQ(add.invoke(nullptr, none).As<wf::Component>(), nullptr);
  // Neither of the two failed calls may leave a second Marker behind.
  EXPECT_EQ(obj->GetComponents<Marker>().size(), 1u);

  // An object, as the script's child search gives it, takes the component itself.
  auto* child = wf::SceneObject::Create("child");
  wf::Value onObject[] = {wf::Value(wf::Ref<wf::SceneObject>(child)), wf::Value("Marker")};
  wf::Value addedToObject = add.invoke(nullptr, onObject);
  ASSERT_NE(child->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(addedToObject.As<wf::Component>(), child->GetComponent<Marker>());
}

// Scripts hold an object as a scene object or as one of its components; both reach the same object.
TEST_F(CoreBindings, ScriptsAddAndFindComponentsOnASceneObjectOrBesideAComponent) {
  bindings::RegisterCore();
  wf::TypeBuilder<Marker>("Marker");
  auto* obj = wf::SceneObject::Create("obj");
  const wf::MethodInfo& add = Method("ScriptComponentExtension", "AddComponent", 2);
  const wf::MethodInfo& get = Method("ScriptComponentExtension", "GetComponent", 2);
  wf::Value byObject[] = {wf::Value(wf::Ref<wf::SceneObject>(obj)), wf::Value("Marker")};
  wf::Value added = add.invoke(nullptr, byObject);
  ASSERT_NE(obj->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(added.As<wf::Component>(), obj->GetComponent<Marker>());

  wf::Value byComponent[] = {wf::Value(wf::Ref<wf::Component>(&obj->transform())), wf::Value("Marker")};
  EXPECT_EQ(get.invoke(nullptr, byObject).As<wf::Component>(), obj->GetComponent<Marker>());
  EXPECT_EQ(get.invoke(nullptr, byComponent).As<wf::Component>(), obj->GetComponent<Marker>());
  EXPECT_EQ(obj->GetComponents<Marker>().size(), 1u);  // finding adds nothing

  auto* bare = wf::SceneObject::Create("bare");
  // An object without a Marker, a null object reference and a plain none value must all give null.
  for (wf::Value holder :
       {wf::Value(wf::Ref<wf::SceneObject>(bare)), wf::Value(wf::Ref<wf::SceneObject>()), wf::Value()}) {
    wf::Value args[] = {holder, wf::Value("Marker")};
    EXPECT_EQ(get.invoke(nullptr, args).As<wf::Component>(), nullptr);
  }
  wf::Value unknown[] = {wf::Value(wf::Ref<wf::SceneObject>(obj)), wf::Value("NoSuchType")};
  EXPECT_EQ(get.invoke(nullptr, unknown).As<wf::Component>(), nullptr);
}

}  // namespace
}  // namespace game
