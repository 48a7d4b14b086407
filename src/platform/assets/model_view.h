// A model shown by a template: on creation it makes the named model's scene objects as its first child, from an
// open asset bundle or the built-in resources, and keeps the model alive for as long as it lives. Unit, effect and
// scene templates carry one instead of repeating a model's node tree in JSON.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/scene_object.h"

namespace wf {

class ModelAsset;

class ModelView : public Component {
 public:
  // Where models come from first: the game's asset manager, which keeps what it loaded after closing a bundle.
  // Null or an empty answer falls back to the open bundles, then to the built-in resources.
  using Source = std::function<std::shared_ptr<Object>(const std::string& model)>;
  static void SetSource(Source source);

  std::string model;          // the model's asset name, as packed ("Models/hero_knight.glb")
  Vector3 scale{1, 1, 1};     // of the made child
  Vector3 rotation{0, 0, 0};  // Euler degrees of the made child

  void Awake() override;

  // The made child; none when the model was missing.
  SceneObject* shown() const { return shown_.Alive(); }

 private:
  std::shared_ptr<Object> held_;
  Ref<SceneObject> shown_;
};

}  // namespace wf
