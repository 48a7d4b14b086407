/*
 * Draws the source picture through a material whose fragment shader averages samples toward a
 * centre; the shader is registered on first use and found by name after that, while the effect
 * keeps the material and refreshes its centre and velocity for each image.
 */
#include "platform/render/camera_motion_blur.h"

#include "platform/base/maths.h"

namespace wf {

namespace {
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec2 a_uv;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
)";

// Eight taps along the line to the centre; the length grows with the velocity and with the distance from it.
constexpr const char* kFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _BlurCentre;
uniform float _Velocity;
out vec4 fragColor;
void main() {
  vec2 toward = (_BlurCentre.xy - v_uv) * _Velocity * 0.004;
  vec4 sum = vec4(0.0);
  for (int i = 0; i < 8; ++i) sum += texture(_MainTex, v_uv + toward * (float(i) / 7.0));
  fragColor = sum / 8.0;
}
)";

Shader* MotionBlurShader() {
  if (Shader* found = Shader::Find(CameraMotionBlur::kShaderName)) return found;
  auto shader = std::make_unique<Shader>(CameraMotionBlur::kShaderName, ShaderSource{kVertex, kFragment},
                                         BlendMode::Opaque, 5000, false);
  shader->depthWrite = false;
  shader->cullBack = false;
  return &Shader::Register(std::move(shader));
}
}  // namespace

Vector2 CameraMotionBlur::BlurCentre() const {
  // A scale of (1, 1) gives 0.5 - 0.5 = 0 on both axes, the bottom left corner, and 0 gives the
  // middle; -2 would give 1.5 and is held at 1.
  return {Clamp01(0.5f - previewScale.x * 0.5f), Clamp01(0.5f - previewScale.y * 0.5f)};
}

void CameraMotionBlur::OnRenderImage(RenderTexture& source, RenderTexture* destination) {
  if (!material_) material_ = std::make_unique<Material>(MotionBlurShader());
  const Vector2 centre = BlurCentre();
  material_->SetVector("_BlurCentre", {centre.x, centre.y, 0, 0});
  // At 8 the last tap lies 8 * 0.004 = 0.032 of the way to the centre.
  material_->SetFloat("_Velocity", maxVelocity);
  Graphics::Blit(source, destination, material_.get(), 0);
}

}  // namespace wf
