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

// Scripts hold an object either as a scene object or as one of its components.
wf::SceneObject* HolderOf(const wf::Value& holder) {
  if (auto* object = holder.As<wf::SceneObject>()) return object;
  if (auto* component = holder.As<wf::Component>()) return &component->gameObject();
  return nullptr;
}

// Scripts name the component type, as they cannot pass a native type argument; null for a null object or a
// type that is not a component made from its description.
wf::Ref<wf::Component> AddComponent(wf::Value holder, std::string typeName) {
  wf::SceneObject* on = HolderOf(holder);
  const wf::TypeInfo* type = wf::TypeRegistry::Instance().Find(typeName);
  if (!on || !type || !type->create) return {};
  std::unique_ptr<wf::Object> made = type->create();
  if (!dynamic_cast<wf::Component*>(made.get())) return {};
  std::unique_ptr<wf::Component> added(static_cast<wf::Component*>(made.release()));
  return wf::Ref<wf::Component>(on->Attach(std::move(added)));
}

// The object's first component of that type or of a type derived from it; null when it has none.
wf::Ref<wf::Component> GetComponent(wf::Value holder, std::string typeName) {
  wf::SceneObject* on = HolderOf(holder);
  const wf::TypeInfo* type = wf::TypeRegistry::Instance().Find(typeName);
  if (!on || !type) return {};
  for (const auto& component : on->components())
    if (const wf::TypeInfo* info = component->GetTypeInfo(); info && info->IsA(*type))
      return wf::Ref<wf::Component>(component.get());
  return {};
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
      .Method<&AddComponent>("AddComponent")
      .Method<&GetComponent>("GetComponent");
}

}  // namespace game::bindings
