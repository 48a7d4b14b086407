// Full-screen post effects. A camera whose object carries enabled post effects draws into a scratch texture; each
// effect then turns its source into its destination in component order, the last one into the camera's own
// target. A destination of null means that target.
#pragma once

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene_object.h"

namespace wf {

class PostEffect : public Component {
 public:
  virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
};

struct Graphics {
  // Draws `source` over all of `destination` through the material's pass (a plain copy without a material);
  // the source is the material's _MainTex for that draw.
  static void Blit(RenderTexture& source, RenderTexture* destination, Material* material = nullptr, int pass = 0);
};

struct SystemInfo {
  // Whether post effects and render textures work here: true once a picture is being drawn.
  static bool supportsImageEffects();
  static bool supportsRenderTextures() { return supportsImageEffects(); }
};

}  // namespace wf
