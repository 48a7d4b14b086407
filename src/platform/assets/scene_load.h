// Loading a scene that a bundle holds, by its name, alone (the active scene is unloaded first) or added to the
// active one. The load completes at a frame's hooks, never inside the starting call.
#pragma once

#include <memory>
#include <string>

namespace wf {

class AssetBundle;

class SceneLoadRequest {
 public:
  bool isDone() const;
  float progress() const { return isDone() ? 1.0f : 0.0f; }
  // Empty unless the bundle holds no scene of that name or its scene cannot be read.
  const std::string& error() const;

  struct State;
  explicit SceneLoadRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<State> state_;
};

// The scene whose name (or whose asset's file name without its folder and extension) is `sceneName`, from the
// bundle; the bundle is held until the load completes.
SceneLoadRequest LoadSceneAsync(std::shared_ptr<AssetBundle> bundle, std::string sceneName, bool additive);

}  // namespace wf
