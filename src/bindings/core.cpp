// The core's scene-tree helpers, as scripts call them.
#include "bindings/bindings.h"
#include "core/scene_node.h"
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
void RemoveAllChildren(Obj obj) { SceneNodeVisitor::RemoveAllChildren(obj.Alive()); }

Obj ComponentFindChild(wf::Ref<wf::Component> component, std::string name) {
  return Obj(ScriptComponentVisitor::FindChild(component.Alive(), name));
}
void ComponentFindChildren(wf::Ref<wf::Component> component, std::string name, wf::Value objs) {
  SceneRefs found;
  ScriptComponentVisitor::FindChildren(component.Alive(), name, found);
  Append(objs, found);
}

Obj Instantiate(Obj original) { return Obj(SceneNodeInstantiate::Instantiate(original.Alive())); }
void ChangeParent(Obj obj, Obj parent, bool resetMat) {
  SceneNodeHierarchy::ChangeParent(obj.Alive(), parent.Alive(), resetMat);
}

}  // namespace

void RegisterCore() {
  wf::TypeBuilder<SceneNodeVisitor>("SceneNodeVisitor", wf::TypeKind::Static)
      .Method<&FindChildInCondition>("FindChildInCondition")
      .Method<&FindChild>("FindChild")
      .Method<&FindChildrenInCondition>("FindChildrenInCondition")
      .Method<&FindChildren>("FindChildren")
      .Method<&VisitChildren>("VisitChildren")
      .Method<&RemoveAllChildren>("RemoveAllChildren");
  wf::TypeBuilder<ScriptComponentVisitor>("ScriptComponentVisitor", wf::TypeKind::Static)
      .Method<&ComponentFindChild>("FindChild")
      .Method<&ComponentFindChildren>("FindChildren");
  wf::TypeBuilder<SceneNodeInstantiate>("SceneNodeInstantiate", wf::TypeKind::Static)
      .Method<&Instantiate>("Instantiate");
  wf::TypeBuilder<SceneNodeHierarchy>("SceneNodeHierarchy", wf::TypeKind::Static).Method<&ChangeParent>("ChangeParent");
}

}  // namespace game::bindings
