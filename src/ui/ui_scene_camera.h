// The distance of a scene's camera by screen shape: screens wider than 16:9 pull it in, so the scene still fills
// the width. It adjusts when made and again whenever the screen size changes.
#pragma once

#include "platform/scene/scene_object.h"

namespace wf {
class TypeInfo;
}

namespace game {

class UISceneCamera : public wf::Component {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  float defaultZ = 0;
  int mWidth = 0, mHeight = 0;

  void Awake() override;
  void OnDestroy() override;
  void Adjust();
  // The camera's local z for a screen shape.
  static float DistanceFor(float aspect, float defaultZ);
};

}  // namespace game
