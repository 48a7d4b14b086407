// The toolkit's hooks into the frame: it routes input after the frame's updates and draws every panel over the
// scene, in panel order. Made by the first root or panel.
#pragma once

#include <glm/mat4x4.hpp>

namespace wf {

class Component;
class Transform;

// Whether `a` comes before `b` in a depth-first walk of the loaded scenes, the active one first.
bool UITreeOrderBefore(const Transform& a, const Transform& b);
// Whether a component's object takes part in a walk of the loaded scenes' active objects.
bool UIInActiveTree(const Component& c);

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
