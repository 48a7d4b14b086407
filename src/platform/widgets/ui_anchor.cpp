/*
 * Places an object at a point of a rectangle, either the container's or the whole screen, by
 * mixing a side, a relative offset and a pixel offset.
 */
#include "platform/widgets/ui_anchor.h"

#include "platform/render/camera.h"
#include "platform/widgets/ui_widget.h"

namespace wf {

Vector3 UIAnchor::Target() const {
  float x0 = 0, y0 = 0, x1 = static_cast<float>(Screen::width()), y1 = static_cast<float>(Screen::height());
  if (Transform* c = container.Alive()) {
    std::array<Vector3, 4> corners{};
    if (auto* w = c->gameObject().GetComponent<UIWidget>())
      corners = w->worldCorners();
    else if (auto* p = c->gameObject().GetComponent<UIPanel>())
      corners = p->worldCorners();
    else
      corners = {c->position(), c->position(), c->position(), c->position()};
    x0 = corners[0].x, y0 = corners[0].y, x1 = corners[2].x, y1 = corners[2].y;
  }
  // Indexed by Side in its declared order: TopLeft is 2, giving 0 across and 1 up.
  static constexpr float kX[] = {0, 0, 0, 0.5f, 1, 1, 1, 0.5f, 0.5f};
  static constexpr float kY[] = {0, 0.5f, 1, 1, 1, 0.5f, 0, 0, 0.5f};
  const auto i = static_cast<std::size_t>(side);
  const float w = x1 - x0, h = y1 - y0;
  return {x0 + w * (kX[i] + relativeOffset.x) + pixelOffset.x, y0 + h * (kY[i] + relativeOffset.y) + pixelOffset.y,
          transform().position().z};
}

void UIAnchor::Update() {
  const Vector3 at = Target();
  // Skips the write when already in place.
  if (transform().position() != at) transform().set_position(at);
  if (runOnlyOnce) set_enabled(false);
}

}  // namespace wf
