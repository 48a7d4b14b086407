// A scene helper that copies the position tweens on its own object to another camera object, plays them there, and
// keeps that object looking at a named target.
#pragma once

#include <vector>

#include "platform/scene/scene_object.h"

namespace wf {
class TweenPosition;
}

namespace wf {
class TypeInfo;
}

namespace game {

class TweenTool : public wf::Component {
 public:
  // As scripts and scenes name it.
  const wf::TypeInfo* GetTypeInfo() const override;
  std::vector<wf::Ref<wf::TweenPosition>> animationTweens;
  wf::Ref<wf::SceneObject> targetObj;
  wf::Ref<wf::SceneObject> otherCameraObj;
  bool isStart = false;

  void PlayAnimation(wf::SceneObject* obj);

  void Start() override;
  void Update() override;

 private:
  void ActiveAnimation(bool isActive);
};

}  // namespace game
