/*
 * Searches, walks, copies and re-parents scene object trees. The searches and visits recurse depth
 * first through the transforms' child lists and start at the children, so the object passed in is
 * never tested or visited itself. The name searches are condition searches with a name comparison,
 * and the component versions start from the component's own object. Null starting objects give
 * null or do nothing.
 */
#include "core/scene_node.h"

#include "platform/scene/scene_template.h"

namespace game {

using wf::SceneObject;

// Returns the first match in depth-first order, not the nearest one. With children A and B, a
// match deep under A is returned before B is tested.
SceneObject* SceneNodeVisitor::FindChildInCondition(SceneObject* obj, const condition& cond) {
  if (!obj) return nullptr;
  wf::Transform& t = obj->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    SceneObject& child = t.GetChild(i)->gameObject();
    if (cond(child)) return &child;
    if (SceneObject* deeper = FindChildInCondition(&child, cond)) return deeper;
  }
  return nullptr;
}

SceneObject* SceneNodeVisitor::FindChild(SceneObject* obj, const std::string& name) {
  return FindChildInCondition(obj, [&name](SceneObject& o) { return o.name() == name; });
}

// Appends to `objs` without clearing it, parents before their descendants. A matching child's own
// subtree is still searched, so nested matches are collected too.
void SceneNodeVisitor::FindChildrenInCondition(SceneObject* obj, SceneRefs& objs, const condition& cond) {
  if (!obj) return;
  wf::Transform& t = obj->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    SceneObject& child = t.GetChild(i)->gameObject();
    if (cond(child)) objs.emplace_back(&child);
    FindChildrenInCondition(&child, objs, cond);
  }
}

void SceneNodeVisitor::FindChildren(SceneObject* obj, const std::string& name, SceneRefs& objs) {
  FindChildrenInCondition(obj, objs, [&name](SceneObject& o) { return o.name() == name; });
}

// Depth counts the levels below the direct children: 0 visits the children only, 1 adds the
// grandchildren, and a negative value visits the whole tree. `fn` runs on a child before its
// children are listed, so children it adds there are visited too if the depth allows.
void SceneNodeVisitor::VisitChildren(SceneObject* obj, const std::function<void(SceneObject&)>& fn, int depth) {
  if (!obj) return;
  wf::Transform& t = obj->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    SceneObject& child = t.GetChild(i)->gameObject();
    fn(child);
    if (depth < 0)
      VisitChildren(&child, fn, -1);
    else if (depth > 0)
      VisitChildren(&child, fn, depth - 1);
  }
}

void SceneNodeVisitor::RemoveAllChildren(SceneObject* obj) {
  if (!obj) return;
  wf::Transform& t = obj->transform();
  for (int i = 0; i < t.childCount(); ++i) wf::Destroy(&t.GetChild(i)->gameObject());
}

SceneObject* ScriptComponentVisitor::FindChild(wf::Component* component, const std::string& name) {
  return component ? SceneNodeVisitor::FindChild(&component->gameObject(), name) : nullptr;
}

void ScriptComponentVisitor::FindChildren(wf::Component* component, const std::string& name, SceneRefs& objs) {
  if (component) SceneNodeVisitor::FindChildren(&component->gameObject(), name, objs);
}

namespace {
// Position and rotation are local, so they are relative to whatever parent the copy has. A null
// copy passes through, which lets the placing overloads skip a null check of their own.
SceneObject* Placed(SceneObject* copy, wf::Vector3 position, wf::Quaternion rotation) {
  if (!copy) return nullptr;
  copy->transform().set_localPosition(position);
  copy->transform().set_localRotation(rotation);
  return copy;
}
}  // namespace

SceneObject* SceneNodeInstantiate::Instantiate(const SceneObject* original) {
  return original ? wf::Instantiate(*original) : nullptr;
}

SceneObject* SceneNodeInstantiate::Instantiate(const SceneObject* original, wf::Vector3 position,
                                               wf::Quaternion rotation) {
  return Placed(Instantiate(original), position, rotation);
}

SceneObject* SceneNodeInstantiate::Instantiate(const wf::SceneTemplate* source) {
  return source ? wf::Instantiate(*source) : nullptr;
}

SceneObject* SceneNodeInstantiate::Instantiate(const wf::SceneTemplate* source, wf::Vector3 position,
                                               wf::Quaternion rotation) {
  return Placed(Instantiate(source), position, rotation);
}

namespace {
// Sets the object itself as well as its descendants, unlike the visitors above, which leave out
// their starting object.
void SetLayerOfTree(SceneObject& obj, int layer) {
  obj.set_layer(layer);
  wf::Transform& t = obj.transform();
  for (int i = 0; i < t.childCount(); ++i) SetLayerOfTree(t.GetChild(i)->gameObject(), layer);
}
}  // namespace

// The ::game:: qualifier is needed: inside this member the plain name would find the member itself
// and recurse without end.
void TransformExtension::SetLayerOfTree(SceneObject& obj, int layer) { ::game::SetLayerOfTree(obj, layer); }

// A null parent is passed on to SetParent, and the layers then stay as they were. With a parent,
// the whole moved subtree takes the parent's layer, replacing differing layers inside it.
void TransformExtension::ChangeParent(wf::Transform* transform, wf::Transform* parent, bool resetMat) {
  if (!transform) return;
  transform->SetParent(parent, true);
  if (parent) SetLayerOfTree(transform->gameObject(), parent->gameObject().layer());
  if (!resetMat) return;
  // Written after SetParent, so scale 1, rotation 0 and position 0 are relative to the new parent
  // and line the object up with it.
  transform->set_localScale({1, 1, 1});
  transform->set_localEulerAngles({0, 0, 0});
  transform->set_localPosition({0, 0, 0});
}

// A null `obj` does nothing, while a null `parent` is a valid request and is handed on as a null
// transform.
void SceneNodeHierarchy::ChangeParent(SceneObject* obj, SceneObject* parent, bool resetMat) {
  if (!obj) return;
  TransformExtension::ChangeParent(&obj->transform(), parent ? &parent->transform() : nullptr, resetMat);
}

}  // namespace game
