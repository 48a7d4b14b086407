// Helpers over the scene tree that presentation code and scripts use everywhere: find, visit, reparent,
// instantiate, get or add components. All are static and take a missing object as "nothing to do".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {
class SceneTemplate;
}

namespace game {

using SceneRefs = std::vector<wf::Ref<wf::SceneObject>>;

class SceneNodeVisitor {
 public:
  using condition = std::function<bool(wf::SceneObject&)>;
  // Depth first, pre-order, the object itself not tested: a child that fits, else the first fit in its subtree.
  static wf::SceneObject* FindChildInCondition(wf::SceneObject* obj, const condition& cond);
  static wf::SceneObject* FindChild(wf::SceneObject* obj, const std::string& name);
  // Every descendant that fits, in the same order; a fit's own descendants are searched too.
  static void FindChildrenInCondition(wf::SceneObject* obj, SceneRefs& objs, const condition& cond);
  static void FindChildren(wf::SceneObject* obj, const std::string& name, SceneRefs& objs);
  template <class T>
  static T* FindComponentInChildren(wf::SceneObject* obj) {
    T* found = nullptr;
    FindChildInCondition(obj, [&found](wf::SceneObject& o) { return (found = o.GetComponent<T>()) != nullptr; });
    return found;
  }
  // Each child in order, then into it: depth below 0 without limit, 0 the children only, n that many levels more.
  static void VisitChildren(wf::SceneObject* obj, const std::function<void(wf::SceneObject&)>& fn, int depth = -1);
  // Destroys every child; the engine removes them at the frame's end.
  static void RemoveAllChildren(wf::SceneObject* obj);
};

class ScriptComponentVisitor {
 public:
  static wf::SceneObject* FindChild(wf::Component* component, const std::string& name);
  static void FindChildren(wf::Component* component, const std::string& name, SceneRefs& objs);
};

class SceneNodeInstantiate {
 public:
  static wf::SceneObject* Instantiate(const wf::SceneObject* original);
  static wf::SceneObject* Instantiate(const wf::SceneObject* original, wf::Vector3 position, wf::Quaternion rotation);
  static wf::SceneObject* Instantiate(const wf::SceneTemplate* source);
  static wf::SceneObject* Instantiate(const wf::SceneTemplate* source, wf::Vector3 position, wf::Quaternion rotation);
};

class TransformExtension {
 public:
  // Makes the object a child of `parent`, keeping its world pose; the whole subtree takes the parent's layer, and
  // with resetMat the local pose becomes the identity. A null parent detaches and keeps the layer.
  static void ChangeParent(wf::Transform* transform, wf::Transform* parent, bool resetMat = true);
  // Puts the object and its whole subtree on the layer.
  static void SetLayerOfTree(wf::SceneObject& obj, int layer);
};

class SceneNodeHierarchy {
 public:
  static void ChangeParent(wf::SceneObject* obj, wf::SceneObject* parent, bool resetMat = true);
};

class SceneNodeComponents {
 public:
  template <class T>
  static T* GetOrCreateComponent(wf::SceneObject* obj) {
    if (!obj) return nullptr;
    if (T* c = obj->GetComponent<T>()) return c;
    return obj->AddComponent<T>();
  }
  template <class T>
  static T* SafeGetComponent(wf::SceneObject* obj) {
    return obj ? obj->GetComponent<T>() : nullptr;
  }
};

class Component_Extension {
 public:
  template <class T>
  static T* GetOrCreateComponent(wf::Component* component) {
    return component ? SceneNodeComponents::GetOrCreateComponent<T>(&component->gameObject()) : nullptr;
  }
  template <class T>
  static T* SafeGetComponent(wf::Component* component) {
    return component ? component->gameObject().GetComponent<T>() : nullptr;
  }
};

class ScriptComponentExtension {
 public:
  template <class T>
  static T* AddComponent(wf::Component* component) {
    return component ? component->gameObject().AddComponent<T>() : nullptr;
  }
  template <class T>
  static T* GetComponent(wf::Component* component) {
    return component ? component->gameObject().GetComponent<T>() : nullptr;
  }
};

}  // namespace game
