// The toolkit's hooks into the frame: it routes input after the frame's updates and draws every panel over the
// scene, in panel order. Made by the first root or panel.
#pragma once

#include <glm/mat4x4.hpp>

namespace wf {

class UISystem {
 public:
  static UISystem& Instance();
  UISystem();
  ~UISystem();
  // Rebuilds what changed and draws all panels; the render device's overlay pass calls it.
  void Draw();
  // Brings every batch up to date without drawing (headless runs and tests).
  void UpdateAll();
  glm::mat4 ScreenProjection() const;
};

}  // namespace wf
