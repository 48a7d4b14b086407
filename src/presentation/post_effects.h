// The cameras' full-screen looks: a bloom the unit code puts on the main camera while a unit glows, and a
// brightness, saturation and contrast grade. Both draw through the built-in post shaders and keep one material
// while their shader stays the same.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/post_effect.h"

namespace wf {
class Material;
class Shader;
class TypeInfo;
}  // namespace wf

namespace game {

class PostEffectBase : public wf::PostEffect {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  // A device that cannot draw into textures gets a warning and no post effect at all.
  void Start() override;
  // The material to draw `shader` with: `material` when it already uses it, else a new one kept by this effect;
  // null for a missing or unsupported shader.
  wf::Material* CheckShaderAndCreateMaterial(wf::Shader* shader, wf::Material* material);
  void OnRenderImage(wf::RenderTexture& source, wf::RenderTexture* destination) override;

 private:
  std::vector<std::unique_ptr<wf::Material>> made_;  // runtime-only: never saved, never unloaded as idle
};

class BloomEffect : public PostEffectBase {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  std::int32_t downSample = 1;
  std::int32_t samplerScale = 1;
  wf::Color colorThreshold{0.5f, 0.5f, 0.5f, 1};
  wf::Color bloomColor{1, 1, 1, 1};
  float bloomFactor = 0.5f;
  wf::Vector2 blurCenter{0.5f, 0.5f};
  float lerp = 0.5f;
  wf::Ref<wf::Shader> curShader;
  wf::Material* _Material = nullptr;  // NOLINT(bugprone-reserved-identifier): the name the effect's fields use

  wf::Material* material();
  // The size of the working textures for a source of that size.
  std::pair<int, int> WorkingSize(int width, int height) const;
  void OnRenderImage(wf::RenderTexture& source, wf::RenderTexture* destination) override;
};

class PostEffect_Bright : public PostEffectBase {
 public:
  static const wf::TypeInfo& Type();
  const wf::TypeInfo* GetTypeInfo() const override { return &Type(); }
  wf::Ref<wf::Shader> brightShader;
  wf::Material* brightMaterial = nullptr;
  float brightness = 0;
  float saturation = 1;
  float contrast = 1;

  wf::Material* material();
  void OnRenderImage(wf::RenderTexture& source, wf::RenderTexture* destination) override;
};

// A unit's shader look as the unit code builds it: a rim afterimage, or a bloom.
class shaderBuff {
 public:
  shaderBuff() = default;
  shaderBuff(float duration, float interval, float Intension, wf::Color rimColor, float susanooScale,
             wf::Vector3 offset);
  shaderBuff(wf::Color colorThreshold, wf::Color bloomColor, float bloomFactor, wf::Vector2 blurCenter);
  float duration = 0;
  float interval = 0;
  float Intension = 0;
  wf::Color _RimColor{0, 0, 0, 0};  // NOLINT(bugprone-reserved-identifier): the shader property it is sent to
  float susanooScale = 0;
  wf::Vector3 offset{0, 0, 0};
  wf::Vector2 _blurCenter{0, 0};
  wf::Color _bloomColor{0, 0, 0, 0};
};

}  // namespace game
