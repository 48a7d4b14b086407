// The built-in shaders, in GLSL ES 3.00. Every program shares one vertex layout and the frame uniforms
// u_viewProj, u_model, u_lightDir, u_lightColor, u_ambient and u_cameraPos; material properties are uniforms of
// their own names.
#include "platform/render/builtin_shaders.h"

namespace wf {

namespace {

constexpr const char* kVertexCommon = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 a_joints;
layout(location = 5) in vec4 a_weights;
uniform mat4 u_viewProj;
uniform mat4 u_model;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_world;
)";

constexpr const char* kStaticMain = R"(
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(u_model) * a_normal;
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = u_viewProj * world;
}
)";

constexpr const char* kSkinnedMain = R"(
uniform mat4 u_bones[64];
void main() {
  mat4 skin = u_bones[int(a_joints.x)] * a_weights.x + u_bones[int(a_joints.y)] * a_weights.y +
              u_bones[int(a_joints.z)] * a_weights.z + u_bones[int(a_joints.w)] * a_weights.w;
  vec4 world = skin * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(skin) * a_normal;
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = u_viewProj * world;
}
)";

constexpr const char* kLitFragment = R"(
precision mediump float;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_world;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _RimColor;
uniform float _RimPower;
uniform vec4 _EmissionColor;
uniform float _EmissionP;
uniform float _Alpha;
out vec4 fragColor;
void main() {
  vec3 n = normalize(v_normal);
  vec4 base = v_color * _Color * texture(_MainTex, v_uv);
  float diffuse = max(dot(n, -u_lightDir), 0.0);
  vec3 lit = base.rgb * (u_ambient + u_lightColor * diffuse);
  vec3 toEye = normalize(u_cameraPos - v_world);
  float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), max(_RimPower, 0.01));
  lit += _RimColor.rgb * _RimColor.a * rim;
  lit += _EmissionColor.rgb * _EmissionP;
  fragColor = vec4(lit, base.a * _Alpha);
}
)";

constexpr const char* kUnlitFragment = R"(
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = v_color * _Color * texture(_MainTex, v_uv); }
)";

void AddLit(std::vector<std::unique_ptr<Shader>>& out, const char* name, bool skinned) {
  auto shader = std::make_unique<Shader>(
      name, ShaderSource{std::string(kVertexCommon) + (skinned ? kSkinnedMain : kStaticMain), kLitFragment},
      BlendMode::Opaque, 2000, skinned);
  shader->colorDefaults = {{"_Color", {1, 1, 1, 1}}, {"_RimColor", {1, 1, 1, 0}}, {"_EmissionColor", {0, 0, 0, 0}}};
  shader->floatDefaults = {{"_RimPower", 3}, {"_EmissionP", 0}, {"_Alpha", 1}};
  out.push_back(std::move(shader));
}

void AddUnlit(std::vector<std::unique_ptr<Shader>>& out, const char* name, BlendMode blend, int queue) {
  auto shader = std::make_unique<Shader>(name, ShaderSource{std::string(kVertexCommon) + kStaticMain, kUnlitFragment},
                                         blend, queue, false);
  shader->colorDefaults = {{"_Color", {1, 1, 1, 1}}};
  if (blend != BlendMode::Opaque) shader->depthWrite = false;
  if (blend != BlendMode::Opaque) shader->cullBack = false;
  out.push_back(std::move(shader));
}

}  // namespace

void RegisterBuiltinShaders(std::vector<std::unique_ptr<Shader>>& out) {
  AddLit(out, shaders::kLit, false);
  AddLit(out, shaders::kLitSkinned, true);
  AddUnlit(out, shaders::kUnlit, BlendMode::Opaque, 2000);
  AddUnlit(out, shaders::kParticle, BlendMode::Additive, 3000);
  AddUnlit(out, shaders::kParticleAlpha, BlendMode::Alpha, 3000);
  AddUnlit(out, shaders::kShadow, BlendMode::Alpha, 2500);
}

}  // namespace wf
