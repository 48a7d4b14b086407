// The built-in shaders, in GLSL ES 3.00. Every program shares one vertex layout and the frame uniforms
// u_viewProj, u_model, u_lightDir, u_lightColor, u_ambient and u_cameraPos; material properties are uniforms of
// their own names.
#include "platform/render/builtin_shaders.h"

namespace wf {

namespace {

// Declarations only, with no main: one of the two mains below is joined after it and relies on
// these names. The locations are shared by every mesh program, and kBlitVertex reuses 0 and 3 for
// position and uv.
constexpr const char* kVertexCommon = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 a_joints;
layout(location = 5) in vec4 a_weights;
uniform mat4 u_viewProj;
uniform mat4 u_model;
uniform vec4 _MainTex_Offset;  // xy scroll the main texture
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_world;
)";

// LitVertex searches this text for "  gl_Position" with its two leading spaces, so that spelling
// must stay, and world and v_normal must be set before it. The same holds for kSkinnedMain.
constexpr const char* kStaticMain = R"(
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(u_model) * a_normal;
  v_color = a_color;
  v_uv = a_uv + _MainTex_Offset.xy;
  gl_Position = u_viewProj * world;
}
)";

// The bone matrices take a vertex straight to world space, so u_model plays no part here. The
// array size must agree with kMaxBones. Weights are used as given and should add up to 1: a sum of
// 0.5 would halve v_world and upset the rim light.
constexpr const char* kSkinnedMain = R"(
uniform mat4 u_bones[64];
void main() {
  mat4 skin = u_bones[int(a_joints.x)] * a_weights.x + u_bones[int(a_joints.y)] * a_weights.y +
              u_bones[int(a_joints.z)] * a_weights.z + u_bones[int(a_joints.w)] * a_weights.w;
  vec4 world = skin * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(skin) * a_normal;
  v_color = a_color;
  v_uv = a_uv + _MainTex_Offset.xy;
  gl_Position = u_viewProj * world;
}
)";

// Lighting is worked out per vertex: low-poly figures look the same, and the software rasteriser spends its time
// on pixels only once.
constexpr const char* kLitLighting = R"(
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;
uniform vec4 _RimColor;
uniform float _RimPower;
out vec3 v_light;
out vec3 v_rim;
void Light(vec3 world, vec3 normal) {
  vec3 n = normalize(normal);
  v_light = u_ambient + u_lightColor * max(dot(n, -u_lightDir), 0.0);
  vec3 toEye = normalize(u_cameraPos - world);
  v_rim = _RimColor.rgb * _RimColor.a * pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), max(_RimPower, 0.01));
}
)";

// Rim and emission are added after the light is multiplied in, so they show even on an unlit side
// and are not tinted by the texture. _Alpha scales only the opacity, not the colour.
constexpr const char* kLitFragment = R"(
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_light;
in vec3 v_rim;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform float _EmissionP;
uniform float _Alpha;
out vec4 fragColor;
void main() {
  vec4 base = v_color * _Color * texture(_MainTex, v_uv);
  fragColor = vec4(base.rgb * v_light + v_rim + _EmissionColor.rgb * _EmissionP, base.a * _Alpha);
}
)";

// Vertex colour, material colour and texture are multiplied, alpha included, so white in any one
// of them leaves the other two unchanged.
constexpr const char* kUnlitFragment = R"(
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = v_color * _Color * texture(_MainTex, v_uv); }
)";

constexpr const char* kAfterimageFragment = R"(
precision mediump float;
in vec3 v_rim;
uniform vec4 _RimColor;
uniform float _Intension;
out vec4 fragColor;
void main() {
  vec3 glow = v_rim + _RimColor.rgb * _Intension;
  float strength = max(max(v_rim.r, v_rim.g), v_rim.b) + _Intension;
  fragColor = vec4(glow, clamp(_RimColor.a * strength, 0.0, 1.0));
}
)";

// The shared vertex program with the lighting call placed before the position is written.
std::string LitVertex(const char* main) {
  std::string body = main;
  // Replacing zero characters inserts the call. If the text were not found, find would return npos
  // and replace would throw std::out_of_range. Light itself is defined in kLitLighting, which is
  // why that part is joined ahead of the body.
  body.replace(body.find("  gl_Position"), 0, "  Light(world.xyz, v_normal);\n");
  return std::string(kVertexCommon) + kLitLighting + body;
}

void AddLit(std::vector<std::unique_ptr<Shader>>& out, const char* name, bool skinned) {
  auto shader =
      std::make_unique<Shader>(name, ShaderSource{LitVertex(skinned ? kSkinnedMain : kStaticMain), kLitFragment},
                               BlendMode::Opaque, 2000, skinned);
  // Neutral values: white leaves the texture's colours alone, and a rim alpha of 0 switches the
  // rim off because Light multiplies by it.
  shader->colorDefaults = {{"_Color", {1, 1, 1, 1}},
                           {"_RimColor", {1, 1, 1, 0}},
                           {"_EmissionColor", {0, 0, 0, 0}},
                           {"_MainTex_Offset", {0, 0, 0, 0}}};
  shader->floatDefaults = {{"_RimPower", 3}, {"_EmissionP", 0}, {"_Alpha", 1}};
  out.push_back(std::move(shader));
}

// Only the uniforms this program reads get defaults; there is no _Color. It keeps the lit vertex
// stage because v_rim is computed there, and leaves depth unwritten so the see-through figure does
// not hide what is drawn after it.
void AddAfterimage(std::vector<std::unique_ptr<Shader>>& out) {
  auto shader = std::make_unique<Shader>(
      shaders::kAfterimage, ShaderSource{LitVertex(kSkinnedMain), kAfterimageFragment}, BlendMode::Alpha, 3000, true);
  shader->colorDefaults = {{"_RimColor", {0.5f, 0.5f, 0.5f, 0.5f}}, {"_MainTex_Offset", {0, 0, 0, 0}}};
  shader->floatDefaults = {{"_RimPower", 2}, {"_Intension", 0.1f}};
  shader->depthWrite = false;
  out.push_back(std::move(shader));
}

void AddUnlit(std::vector<std::unique_ptr<Shader>>& out, const char* name, BlendMode blend, int queue) {
  auto shader = std::make_unique<Shader>(name, ShaderSource{std::string(kVertexCommon) + kStaticMain, kUnlitFragment},
                                         blend, queue, false);
  shader->colorDefaults = {{"_Color", {1, 1, 1, 1}}, {"_MainTex_Offset", {0, 0, 0, 0}}};
  // Blended surfaces do not write depth, so they cannot block others drawn later behind them, and
  // they show from both sides.
  if (blend != BlendMode::Opaque) shader->depthWrite = false;
  if (blend != BlendMode::Opaque) shader->cullBack = false;
  out.push_back(std::move(shader));
}

// Post passes draw a full-screen quad given in clip space.
constexpr const char* kBlitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec2 a_uv;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
)";

constexpr const char* kBlitFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv); }
)";

constexpr const char* kBrightPass = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _colorThreshold;
out vec4 fragColor;
void main() { fragColor = clamp(texture(_MainTex, v_uv) - _colorThreshold, 0.0, 1.0); }
)";

// Five samples along one direction, so a full blur takes one draw across and one down, chosen by
// _offsets. The weights add up to 1 (0.4 + 2 * 0.2 + 2 * 0.1), which keeps the overall brightness.
// With a texel size of 1/256 and an offset of 1, the samples lie 1/256 and 2/256 to either side.
constexpr const char* kBlurPass = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _offsets;
out vec4 fragColor;
void main() {
  vec2 step = _offsets.xy * _MainTex_TexelSize.xy;
  fragColor = texture(_MainTex, v_uv) * 0.4 +
              (texture(_MainTex, v_uv + step) + texture(_MainTex, v_uv - step)) * 0.2 +
              (texture(_MainTex, v_uv + 2.0 * step) + texture(_MainTex, v_uv - 2.0 * step)) * 0.1;
}
)";

// The glow fades with distance in uv units and is gone from 2/3 onwards. At distance 0.4, near is
// 0.4, so a _lerp of 0.5 gives a weight of 0.7.
constexpr const char* kBloomCompose = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _BlurTex;
uniform vec4 _bloomColor;
uniform float _bloomFactor;
uniform vec4 _blurCenter;
uniform float _lerp;
out vec4 fragColor;
void main() {
  // _lerp moves the glow from the whole screen (0) towards _blurCenter (1).
  float near = 1.0 - clamp(distance(v_uv, _blurCenter.xy) * 1.5, 0.0, 1.0);
  float weight = mix(1.0, near, _lerp);
  fragColor = texture(_MainTex, v_uv) + texture(_BlurTex, v_uv) * _bloomColor * _bloomFactor * weight;
}
)";

// The order counts: saturation works on the brightened colour and contrast on the result of both.
// Contrast pushes values away from mid-grey, so 2 turns 0.6 into 0.7. All three at 1 leave the
// picture unchanged.
constexpr const char* kBrightFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _Brightness;
uniform float _Saturation;
uniform float _Contrast;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  vec3 rgb = c.rgb * _Brightness;
  float luminance = dot(rgb, vec3(0.2125, 0.7154, 0.0721));
  rgb = mix(vec3(luminance), rgb, _Saturation);
  rgb = mix(vec3(0.5), rgb, _Contrast);
  fragColor = vec4(rgb, c.a);
}
)";

// Pure red has a luminosity of 0.299, so an amount of 1 gives that grey and 0.5 gives (0.6495,
// 0.1495, 0.1495).
constexpr const char* kGreyFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _LuminosityAmount;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  float luminosity = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(c.rgb, vec3(luminosity), clamp(_LuminosityAmount, 0.0, 1.0)), c.a);
}
)";

// Needs at least one pass, since passes[0] is read unchecked. The rest are added in list order,
// all with the same vertex program.
void AddPost(std::vector<std::unique_ptr<Shader>>& out, const char* name, std::vector<const char*> passes) {
  auto shader = std::make_unique<Shader>(name, ShaderSource{kBlitVertex, passes[0]}, BlendMode::Opaque, 5000, false);
  for (std::size_t i = 1; i < passes.size(); ++i) shader->AddPass({kBlitVertex, passes[i]});
  shader->depthWrite = false;
  shader->cullBack = false;
  out.push_back(std::move(shader));
}

}  // namespace

void RegisterBuiltinShaders(std::vector<std::unique_ptr<Shader>>& out) {
  AddPost(out, shaders::kBlit, {kBlitFragment});
  AddPost(out, shaders::kBloom, {kBrightPass, kBlurPass, kBloomCompose});
  AddPost(out, shaders::kBright, {kBrightFragment});
  // out.back() is the shader just added, so these adjustments must directly follow their own Add
  // call. Without these ones, zeros in all three uniforms would give flat mid-grey.
  out.back()->floatDefaults = {{"_Brightness", 1}, {"_Saturation", 1}, {"_Contrast", 1}};
  AddPost(out, shaders::kGrey, {kGreyFragment});
  AddLit(out, shaders::kLit, false);
  AddLit(out, shaders::kLitSkinned, true);
  AddLit(out, shaders::kGlowSelfLit, true);
  // Set by key so that the other defaults from AddLit, such as _Alpha = 1, stay in place.
  out.back()->floatDefaults["_EmissionP"] = 1;
  out.back()->colorDefaults["_EmissionColor"] = {1, 1, 1, 1};
  AddUnlit(out, shaders::kUnlit, BlendMode::Opaque, 2000);
  AddUnlit(out, shaders::kParticle, BlendMode::Additive, 3000);
  AddUnlit(out, shaders::kParticleAlpha, BlendMode::Alpha, 3000);
  AddUnlit(out, shaders::kUI, BlendMode::Alpha, 3000);
  AddUnlit(out, shaders::kShadow, BlendMode::Alpha, 2500);
  AddAfterimage(out);
}

}  // namespace wf
