// The camera's motion-blur image effect: a blur streaked toward a point of the screen, its length set by the
// maximum velocity. The point comes from the preview scale: (x, y) is the point's offset from the screen's centre
// in half-widths and half-heights, pointing from the point to the centre.
#pragma once

#include <memory>

#include "platform/render/post_effect.h"

namespace wf {

class CameraMotionBlur : public PostEffect {
 public:
  static constexpr const char* kShaderName = "Wavefall/CameraMotionBlur";

  Vector3 previewScale{1, 1, 1};
  float maxVelocity = 8;

  void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;
  // The screen point the streaks run toward, in 0..1 from the bottom left.
  Vector2 BlurCentre() const;

 private:
  std::unique_ptr<Material> material_;
};

}  // namespace wf
