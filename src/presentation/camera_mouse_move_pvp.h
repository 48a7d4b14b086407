// Drag-panning of the main camera within limits, for checkpoints that allow it.
#pragma once

#include <string>

#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace game {

class CameraMouseMove_PVP : public wf::Component {
 public:
  // Groups separated by "_": the pan speed, then min,max of x, then optionally min,max of y and min,max of z.
  void Init(const std::string& cameraLimit);

  bool CanMoveCamera = true;
  float speed = 0;
  wf::Vector2 limitX{0, 0}, limitY{0, 0}, limitZ{0, 0};
  bool hasY = false, hasZ = false;
};

}  // namespace game
