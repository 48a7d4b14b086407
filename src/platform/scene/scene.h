// Scenes and the frame loop. One frame, in order:
//   clock step; fixed steps (0.02 s of scaled time each, at most 17 a frame) with FixedUpdate; Start for new
//   components; Update (components in execution order, then creation order); routine steps; LateUpdate; OnGUI;
//   frame hooks (physics sync, drawing); end-of-frame routines; deferred destruction (due delayed ones too), then
//   the release of memory an unload asked for; the application log's queued lines.
// A component added during a frame gets its Start and first Update in the next one. Awake and OnEnable run inside
// AddComponent when the object is active, else at its activation; OnDisable and OnDestroy run at destruction.
// Every callback is guarded: an exception ends that callback only, and is logged.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/base/delegate.h"
#include "platform/scene/scene_object.h"

namespace wf {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  std::vector<SceneObject*> GetRootGameObjects() const { return roots_; }
  bool isPersistent() const { return persistent_; }

 private:
  friend class SceneWorld;
  friend class SceneObject;
  friend struct SceneWorldAccess;
  std::string name_;
  bool persistent_ = false;
  std::vector<SceneObject*> roots_;  // in order; the world owns the objects
};

class SceneWorld {
 public:
  static SceneWorld& Instance();

  Scene& activeScene();
  // Holds what DontDestroyOnLoad kept.
  Scene& persistentScene();

  // Unloads the active scene (its objects are destroyed, then every released object's memory is freed, which
  // also breaks reference cycles) and makes a new empty active scene of that name.
  Scene& ResetActiveScene(std::string name);
  using SceneHook = Delegate<void(Scene&)>;
  void AddSceneUnloadedHook(const SceneHook& hook);

  // One frame of the loop, with the real seconds since the previous frame (ignored in fixed-step mode).
  void Tick(float realSeconds);
  // Focus notices reach every component's OnApplicationFocus.
  void SetFocus(bool focused);

  // Work run after LateUpdate each frame, in registration order: physics sync, drawing, audio.
  void AddFrameHook(const Action& hook);
  void RemoveFrameHook(const Action& hook);

  // Components of a type run before those of higher order; the default order is 0.
  void SetExecutionOrder(std::type_index type, int order);

  // Keeps something that may be dropped while it runs (a behaviour, a controller) until this frame's end.
  void ReleaseAtFrameEnd(std::shared_ptr<void> keep);
  // True while the world runs a frame or a callback outside one.
  bool IsBusy() const;

  SceneWorld();
  ~SceneWorld();
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Layers by name, 0 to 31; "Default" is 0.
namespace Layers {
int NameToLayer(std::string_view name);  // -1 when unnamed
std::string LayerToName(int layer);
void SetName(int layer, std::string name);
// A mask of the named layers; unknown names add nothing.
std::uint32_t GetMask(std::initializer_list<std::string_view> names);
}  // namespace Layers

}  // namespace wf
