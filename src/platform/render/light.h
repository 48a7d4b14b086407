// One directional light and an ambient term light the scene; that is all a low-poly phone game needs.
#pragma once

#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {

class Light : public Component {
 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  // The first enabled light on an active object; null when none (the device then uses a default from above).
  static Light* main();
};

struct RenderSettings {
  static Color& ambientLight();
};

}  // namespace wf
