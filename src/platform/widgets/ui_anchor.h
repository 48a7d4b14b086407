// A screen anchor: keeps an object at a point of its container (a widget, a panel, or the screen when none), with
// an offset relative to the container's size and one in screen pixels. Game HUD pieces pin themselves to corners so.
#pragma once

#include <cstdint>

#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {

class UIAnchor : public Component {
 public:
  enum class Side : std::uint8_t { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };
  Side side = Side::Center;
  Ref<Transform> container;
  Vector2 relativeOffset{0, 0};  // in container sizes
  Vector2 pixelOffset{0, 0};     // in screen pixels
  bool runOnlyOnce = true;       // place once, then switch off

  void Start() override { Update(); }
  void Update() override;
  // The world point it would place the object at now.
  Vector3 Target() const;
};

}  // namespace wf
