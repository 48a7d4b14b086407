// The scene tree: named objects with ordered children, a transform, a layer, a tag and components. The scene owns
// them; destruction happens at the frame's end, and memory is released at the next scene unload.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/base/maths.h"
#include "platform/base/object.h"
#include "platform/base/value.h"
#include "platform/scene/routine.h"

namespace wf {

class SceneObject;
class Transform;
class Scene;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const { return *transform_; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool isActiveAndEnabled() const;
  const std::string& name() const;

  // Life-cycle callbacks, in the order the frame loop gives them (see scene.h). Awake and OnEnable run
  // inside AddComponent; Start runs before the first Update; Update only while enabled and active.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnGUI() {}

  // Routines hosted by this component; they stop when it is destroyed or its object deactivated. An inactive or
  // destroyed host logs an error and gives an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* AddComponent() const;

  enum Callback : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kOnGUI = 8 };
  // The frame callbacks T overrides, known when it is compiled: a type that leaves one alone costs no call there.
  template <class T>
  static constexpr std::uint8_t CallbacksOf() {
    using Plain = void (Component::*)();
    return (std::is_same_v<decltype(&T::Update), Plain> ? 0 : kUpdate) |
           (std::is_same_v<decltype(&T::LateUpdate), Plain> ? 0 : kLateUpdate) |
           (std::is_same_v<decltype(&T::FixedUpdate), Plain> ? 0 : kFixedUpdate) |
           (std::is_same_v<decltype(&T::OnGUI), Plain> ? 0 : kOnGUI);
  }

 private:
  friend class SceneObject;
  friend class SceneWorld;
  friend class Transform;
  friend struct SceneWorldAccess;
  // The frame loop reads the flags and the transform of every component each frame: they sit together, next to
  // the object's header.
  SceneObject* owner_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, kept here so a frame callback reaches it in one step
  bool enabled_ = true;
  bool started_ = false;
  bool ticked_ = false;      // takes part in the frame loop (every component but the transform); false once dead
  bool ownerActive_ = true;  // the owner's activeInHierarchy, mirrored for the frame loop
  std::uint8_t callbacks_ = 0xFF;
  bool awoken_ = false;
  bool destroyQueued_ = false;
  int order_ = 0;
  std::uint64_t seq_ = 0;  // creation order, the tie-break after execution order
  void MarkDead() {
    MarkDestroyed();
    ticked_ = false;
  }
};

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 v) {
    localPosition_ = v;
    MarkDirty();
  }
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(Quaternion q);
  Vector3 localEulerAngles() const;
  void set_localEulerAngles(Vector3 degrees);
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 v);

  // World pose. Asking a destroyed object for its pose throws.
  Vector3 position() const;
  void set_position(Vector3 v);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  Vector3 eulerAngles() const;
  void set_eulerAngles(Vector3 degrees);
  Vector3 lossyScale() const;
  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const;

  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDegrees, bool worldSpace = false);  // about own axes unless worldSpace
  void LookAt(Vector3 worldPoint, Vector3 up = {0, 1, 0});

  Transform* parent() const { return parent_; }
  // Keeps the world pose unless worldPositionStays is false. Null detaches to the scene root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // throws when out of range
  // A child path "a/b/c" below this transform; null when missing.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  Transform* root() const;
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class SceneObject;
  friend class SceneWorld;
  friend struct SceneWorldAccess;
  void MarkDirty() {
    if (!dirty_) MarkTreeDirty();  // a dirty transform's descendants are dirty already
  }
  void MarkTreeDirty();
  void CheckAlive() const;
  const glm::mat4& WorldMatrix() const;
  Vector3 localPosition_{0, 0, 0};
  mutable bool dirty_ = true;  // beside the position: moving an object touches one cache line
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::mat4 world_{1.0f};
};

enum class HideFlags : std::uint8_t { None = 0, HideAndDontSave = 1 };

class SceneObject : public Object {
 public:
  // Made in the active scene, at its root, with `new`: the scene takes ownership at once, so never delete one or
  // make one on the stack. Create says the same more plainly.
  explicit SceneObject(std::string name = "GameObject");
  ~SceneObject() override;
  static SceneObject* Create(std::string name = "GameObject") { return new SceneObject(std::move(name)); }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer);
  HideFlags hideFlags = HideFlags::None;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }

  // Components. Base classes match: GetComponent<Collider>() finds a BoxCollider.
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(), Component::CallbacksOf<T>()));
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive descendants only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // `callbacks` says which frame callbacks the type overrides (see Component::CallbacksOf); the frame loop walks
  // only those. A type made from its description gets them all.
  Component* Attach(std::unique_ptr<Component> component, std::uint8_t callbacks = 0xFF);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the method of that name on every component whose type describes it; `required` logs when none has it.
  void SendMessage(std::string_view method, const Value& argument = {}, bool required = false);

  // The first active object of that name in any loaded scene, the active one first; null when none. A name with
  // "/" is a path of names from a root ("/a/b" or "a/b").
  static SceneObject* Find(std::string_view name);
  static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class SceneWorld;
  friend class Transform;
  friend class Component;
  friend struct SceneWorldAccess;
  void ForEachInTree(const std::function<void(SceneObject&)>& visit, bool includeInactive) const;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  std::size_t slot_ = 0;  // place in the world's list of owned objects
  void MarkDead() { MarkDestroyed(); }
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Destruction: deferred to the frame's end. The object (with its subtree) or component reads as destroyed from
// then on; its memory lasts until the next scene unload.
void Destroy(SceneObject* object, float delaySeconds = 0);
void Destroy(Component* component);
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);
// Keeps the root of this object alive across scene loads.
void DontDestroyOnLoad(SceneObject* object);

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::AddComponent() const {
  return owner_->AddComponent<T>();
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  ForEachInTree(
      [&](SceneObject& o) {
        if (!found) found = o.GetComponent<T>();
      },
      includeInactive);
  return found;
}
template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  ForEachInTree(
      [&](SceneObject& o) {
        for (T* t : o.GetComponents<T>()) out.push_back(t);
      },
      includeInactive);
  return out;
}

}  // namespace wf
