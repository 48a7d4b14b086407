// The core's scene-tree helpers, as scripts call them.
#include "bindings/bindings.h"
#include "core/scene_node.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/error.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"

namespace game::bindings {

namespace {

using Obj = wf::Ref<wf::SceneObject>;

// A script predicate over a scene object, as the visitors take it; no callback matches nothing.
SceneNodeVisitor::condition ConditionOf(const wf::Value& cond) {
  auto callback = cond.AsRef<wf::ScriptCallback>();
  if (!callback) return [](wf::SceneObject&) { return false; };
  auto test = wf::ScriptCallback::ToDelegate<bool(Obj)>(callback->Clone());
  return [test](wf::SceneObject& o) { return test(Obj(&o)); };
}

void Append(const wf::Value& list, const SceneRefs& found) {
  if (list.kind() != wf::ValueKind::Array) throw wf::Error("the list to fill is not a list");
  auto& items = const_cast<wf::Value&>(list).AsArray();
  for (const auto& o : found) items.emplace_back(o);
}

Obj FindChildInCondition(Obj obj, wf::Value cond) {
  return Obj(SceneNodeVisitor::FindChildInCondition(obj.Alive(), ConditionOf(cond)));
}
Obj FindChild(Obj obj, std::string name) { return Obj(SceneNodeVisitor::FindChild(obj.Alive(), name)); }
void FindChildrenInCondition(Obj obj, wf::Value objs, wf::Value cond) {
  SceneRefs found;
  SceneNodeVisitor::FindChildrenInCondition(obj.Alive(), found, ConditionOf(cond));
  Append(objs, found);
}
void FindChildren(Obj obj, std::string name, wf::Value objs) {
  SceneRefs found;
  SceneNodeVisitor::FindChildren(obj.Alive(), name, found);
  Append(objs, found);
}
void VisitChildren(Obj obj, wf::Value fn, std::int32_t depth) {
  auto callback = fn.AsRef<wf::ScriptCallback>();
  if (!callback) return;
  auto visit = wf::ScriptCallback::ToDelegate<void(Obj)>(callback->Clone());
  SceneNodeVisitor::VisitChildren(
      obj.Alive(), [&visit](wf::SceneObject& o) { visit(Obj(&o)); }, depth);
}
void VisitAllChildren(Obj obj, wf::Value fn) { VisitChildren(obj, std::move(fn), -1); }
void RemoveAllChildren(Obj obj) { SceneNodeVisitor::RemoveAllChildren(obj.Alive()); }

Obj ComponentFindChild(wf::Ref<wf::Component> component, std::string name) {
  return Obj(ScriptComponentVisitor::FindChild(component.Alive(), name));
}
void ComponentFindChildren(wf::Ref<wf::Component> component, std::string name, wf::Value objs) {
  SceneRefs found;
  ScriptComponentVisitor::FindChildren(component.Alive(), name, found);
  Append(objs, found);
}

// Scripts hold a template either as a scene object or as the template asset a bundle gave them.
Obj Instantiate(wf::Value original) {
  if (auto* asset = original.As<wf::TemplateAsset>())
    return Obj(SceneNodeInstantiate::Instantiate(asset->source.get()));
  return Obj(SceneNodeInstantiate::Instantiate(original.As<wf::SceneObject>()));
}
Obj InstantiatePosed(wf::Value original, wf::Vector3 position, wf::Quaternion rotation) {
  if (auto* asset = original.As<wf::TemplateAsset>())
    return Obj(SceneNodeInstantiate::Instantiate(asset->source.get(), position, rotation));
  return Obj(SceneNodeInstantiate::Instantiate(original.As<wf::SceneObject>(), position, rotation));
}
void ChangeParent(Obj obj, Obj parent, bool resetMat) {
  SceneNodeHierarchy::ChangeParent(obj.Alive(), parent.Alive(), resetMat);
}
void ChangeParentAndReset(Obj obj, Obj parent) { ChangeParent(obj, parent, true); }

// Scripts name the component type, as they cannot pass a native type argument. The new component goes on the object
// given, or on the object of the component given; null for neither, or for a type that is not a component made
// from its description.
wf::Ref<wf::Component> AddComponent(wf::Value target, std::string typeName) {
  wf::SceneObject* on = nullptr;
  if (auto component = target.AsRef<wf::Component>(); component && component.Alive())
    on = &component.Alive()->gameObject();
  else if (auto object = target.AsRef<wf::SceneObject>())
    on = object.Alive();
  const wf::TypeInfo* type = wf::TypeRegistry::Instance().Find(typeName);
  if (!on || !type || !type->create) return {};
  std::unique_ptr<wf::Object> made = type->create();
  if (!dynamic_cast<wf::Component*>(made.get())) return {};
  std::unique_ptr<wf::Component> added(static_cast<wf::Component*>(made.release()));
  return wf::Ref<wf::Component>(on->Attach(std::move(added)));
}

}  // namespace

void RegisterCore() {
  wf::TypeBuilder<SceneNodeVisitor>("SceneNodeVisitor", wf::TypeKind::Static)
      .Method<&FindChildInCondition>("FindChildInCondition")
      .Method<&FindChild>("FindChild")
      .Method<&FindChildrenInCondition>("FindChildrenInCondition")
      .Method<&FindChildren>("FindChildren")
      .Method<&VisitChildren>("VisitChildren")
      .Method<&VisitAllChildren>("VisitChildren")
      .Method<&RemoveAllChildren>("RemoveAllChildren");
  wf::TypeBuilder<ScriptComponentVisitor>("ScriptComponentVisitor", wf::TypeKind::Static)
      .Method<&ComponentFindChild>("FindChild")
      .Method<&ComponentFindChildren>("FindChildren");
  wf::TypeBuilder<SceneNodeInstantiate>("SceneNodeInstantiate", wf::TypeKind::Static)
      .Method<&Instantiate>("Instantiate")
      .Method<&InstantiatePosed>("Instantiate");
  wf::TypeBuilder<SceneNodeHierarchy>("SceneNodeHierarchy", wf::TypeKind::Static)
      .Method<&ChangeParent>("ChangeParent")
      .Method<&ChangeParentAndReset>("ChangeParent");
  wf::TypeBuilder<ScriptComponentExtension>("ScriptComponentExtension", wf::TypeKind::Static)
      .Method<&AddComponent>("AddComponent");
}

}  // namespace game::bindings
