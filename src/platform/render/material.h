// Shaders by name and materials that carry their properties by name, as content and game code address them
// ("_Color", "_RimPower", "_MainTex"). A property a shader's program lacks is kept and simply not drawn.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/maths.h"
#include "platform/base/object.h"

namespace wf {

class Texture;

enum class BlendMode : std::uint8_t { Opaque, Alpha, Additive };

struct ShaderSource {
  std::string vertex;  // GLSL ES 3.00, without the version line
  std::string fragment;
};

class Shader : public Object {
 public:
  Shader(std::string name, ShaderSource source, BlendMode blend, int renderQueue, bool skinned);
  const std::string& name() const { return name_; }
  // Pass 0 draws the shader's look; post-effect shaders have further passes, chosen by number.
  const ShaderSource& source(int pass = 0) const;
  int passCount() const { return static_cast<int>(passes_.size()); }
  void AddPass(ShaderSource source) { passes_.push_back(std::move(source)); }
  bool isSupported() const { return !passes_.empty(); }
  BlendMode blend() const { return blend_; }
  int renderQueue() const { return renderQueue_; }
  bool skinned() const { return skinned_; }
  bool depthWrite = true;
  bool cullBack = true;

  // Defaults a material of this shader starts from.
  std::map<std::string, float, std::less<>> floatDefaults;
  std::map<std::string, Color, std::less<>> colorDefaults;

  // The built-in shaders and any registered since; null when none has that name.
  static Shader* Find(std::string_view name);
  static Shader& Register(std::unique_ptr<Shader> shader);

 private:
  std::string name_;
  std::vector<ShaderSource> passes_;
  BlendMode blend_;
  int renderQueue_;
  bool skinned_;
};

class Material : public Object {
 public:
  explicit Material(Shader* shader = nullptr);
  Material(const Material& other);  // a copy with its own properties, as a per-renderer instance is
  std::string name;

  Shader* shader() const { return shader_; }
  // Swapping the shader keeps the properties both share.
  void set_shader(Shader* shader);
  int renderQueue() const;
  void set_renderQueue(int queue) { renderQueue_ = queue; }

  bool HasProperty(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when unset
  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name) const;  // transparent black when unset
  void SetTexture(std::string_view name, Texture* texture);
  Texture* GetTexture(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 value) { SetColor(name, {value.x, value.y, value.z, value.w}); }
  Color color() const { return GetColor("_Color"); }
  void set_color(Color c) { SetColor("_Color", c); }
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(Texture* t) { SetTexture("_MainTex", t); }

  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, Texture*, std::less<>>& textures() const { return textures_; }

 private:
  void TakeDefaults();
  Shader* shader_ = nullptr;
  int renderQueue_ = -1;  // -1: the shader's
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Texture*, std::less<>> textures_;
};

// Names of the built-in shaders.
namespace shaders {
inline constexpr const char* kLit = "Wavefall/Lit";  // vertex colour x _Color x _MainTex, rim, emission
inline constexpr const char* kLitSkinned = "Wavefall/LitSkinned";
inline constexpr const char* kUnlit = "Wavefall/Unlit";
inline constexpr const char* kParticle = "Wavefall/Particle";  // additive
inline constexpr const char* kParticleAlpha = "Wavefall/ParticleAlpha";
inline constexpr const char* kShadow = "Wavefall/BlobShadow";
inline constexpr const char* kBlit = "Wavefall/Blit";      // copies _MainTex
inline constexpr const char* kBloom = "Wavefall/Bloom";    // 0 bright pass, 1 blur along _offsets, 2 compose
inline constexpr const char* kUI = "Wavefall/UI";          // vertex colour x _Color x _MainTex, alpha-blended, 2D
inline constexpr const char* kBright = "Wavefall/Bright";  // _Brightness, _Saturation, _Contrast
inline constexpr const char* kGrey = "Wavefall/Grey";      // towards grey by _LuminosityAmount (0 colour, 1 grey)
// A see-through glow: _RimColor at the edges, _Intension everywhere; skinned, and rigid for meshes without bones.
inline constexpr const char* kAfterimage = "Wavefall/Afterimage";
// The glow package's self-lit skinned look; units can be switched from it to the character shader.
inline constexpr const char* kGlowSelfLit = "Wavefall/GlowSelfLit";
}  // namespace shaders

}  // namespace wf
