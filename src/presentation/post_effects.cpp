/*
 * Draws the camera's picture from source to destination through a post shader, or copies it
 * unchanged when no usable shader is set. Each OnRenderImage first calls its own material(), which
 * goes through CheckShaderAndCreateMaterial, so a changed shader takes effect at the next draw.
 * The base class owns the materials and the effects hold plain pointers to them, refreshed on
 * every draw. The type descriptions near the top give the effects' settings their names, and the
 * shaderBuff constructors at the end only store values.
 */
#include "presentation/post_effects.h"

#include <algorithm>

#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/base/type_info.h"
#include "platform/render/material.h"

namespace game {
namespace {

// Each field name is a string beside its member pointer, so renaming a member does not rename the
// field. The material pointers are left out because they are made at run time.
struct PostEffectDescriptions {
  const wf::TypeInfo* base = &wf::TypeBuilder<PostEffectBase>("PostEffectBase").info();
  const wf::TypeInfo* bloom = &wf::TypeBuilder<BloomEffect>("BloomEffect")
                                   .Field("downSample", &BloomEffect::downSample)
                                   .Field("samplerScale", &BloomEffect::samplerScale)
                                   .Field("colorThreshold", &BloomEffect::colorThreshold)
                                   .Field("bloomColor", &BloomEffect::bloomColor)
                                   .Field("bloomFactor", &BloomEffect::bloomFactor)
                                   .Field("lerp", &BloomEffect::lerp)
                                   .Field("curShader", &BloomEffect::curShader)
                                   .info();
  const wf::TypeInfo* bright = &wf::TypeBuilder<PostEffect_Bright>("PostEffect_Bright")
                                    .Field("brightShader", &PostEffect_Bright::brightShader)
                                    .Field("brightness", &PostEffect_Bright::brightness)
                                    .Field("saturation", &PostEffect_Bright::saturation)
                                    .Field("contrast", &PostEffect_Bright::contrast)
                                    .info();
};

PostEffectDescriptions& Descriptions() { return wf::Lazy<PostEffectDescriptions>(); }

// A shift of 31 or more bits, or a negative one, is no size at all: keep at least one texel.
int Shifted(int size, int bits) {
  // Without a shift the size stays as it is, except that 0 becomes 1.
  if (bits <= 0) return std::max(1, size);
  if (bits >= 31) return 1;
  // 1080 shifted by 1 gives 540; 3 shifted by 2 would give 0 and is raised to 1.
  return std::max(1, size >> bits);
}

}  // namespace

const wf::TypeInfo& PostEffectBase::Type() { return *Descriptions().base; }
const wf::TypeInfo& BloomEffect::Type() { return *Descriptions().bloom; }
const wf::TypeInfo& PostEffect_Bright::Type() { return *Descriptions().bright; }

void PostEffectBase::Start() {
  if (wf::SystemInfo::supportsImageEffects() && wf::SystemInfo::supportsRenderTextures()) return;
  wf::AppLog::Instance().Warning("!!");
  set_enabled(false);
}

// Callers must replace their pointer with the result, as both material() methods do: when the
// shader has changed, the material passed in is destroyed here. A null result means there is
// nothing to draw with, and callers fall back to a plain copy.
wf::Material* PostEffectBase::CheckShaderAndCreateMaterial(wf::Shader* shader, wf::Material* material) {
  if (!shader || !shader->isSupported()) return nullptr;
  if (material && material->shader() == shader) return material;
  // The old material of this effect is of no further use once its shader changed.
  std::erase_if(made_, [material](const std::unique_ptr<wf::Material>& m) { return m.get() == material; });
  // The list may move its unique_ptrs as it grows, but the materials themselves stay put, so
  // pointers handed out earlier remain valid.
  made_.push_back(std::make_unique<wf::Material>(shader));
  made_.back()->name = shader->name();
  return made_.back().get();
}

void PostEffectBase::OnRenderImage(wf::RenderTexture& source, wf::RenderTexture* destination) {
  wf::Graphics::Blit(source, destination);
}

wf::Material* BloomEffect::material() {
  _Material = CheckShaderAndCreateMaterial(curShader.Alive(), _Material);
  return _Material;
}

// With downSample 1, a 1920x1080 source gives 960x540; with 2 it gives 480x270.
std::pair<int, int> BloomEffect::WorkingSize(int width, int height) const {
  return {Shifted(width, downSample), Shifted(height, downSample)};
}

void BloomEffect::OnRenderImage(wf::RenderTexture& source, wf::RenderTexture* destination) {
  wf::Material* m = material();
  if (!m) {
    // Drawing nothing would leave the camera's picture empty: pass it on as it is.
    wf::Graphics::Blit(source, destination);
    return;
  }
  // The temporaries are taken only after the early return above, so every path that takes them
  // also reaches the releases at the end.
  auto [w, h] = WorkingSize(source.width(), source.height());
  wf::RenderTexture* a = wf::RenderTexture::GetTemporary(w, h);
  wf::RenderTexture* b = wf::RenderTexture::GetTemporary(w, h);
  auto step = static_cast<float>(samplerScale);
  // Shrinks the picture to the working size first, so passes 0 and 1 handle fewer pixels.
  wf::Graphics::Blit(source, a);
  m->SetColor("_colorThreshold", colorThreshold);
  wf::Graphics::Blit(*a, b, m, 0);
  // Pass 1 runs twice, stepping along y and then along x, with `_offsets` set again before each
  // run. The two textures swap roles because a pass cannot read the one it writes; the result ends
  // up in `b`.
  m->SetVector("_offsets", {0, step, 0, 0});
  wf::Graphics::Blit(*b, a, m, 1);
  m->SetVector("_offsets", {step, 0, 0, 0});
  wf::Graphics::Blit(*a, b, m, 1);
  m->SetTexture("_BlurTex", b);
  m->SetColor("_bloomColor", bloomColor);
  m->SetFloat("_bloomFactor", bloomFactor);
  m->SetVector("_blurCenter", {blurCenter.x, blurCenter.y, 0, 0});
  m->SetFloat("_lerp", lerp);
  // Reads the full-size source again, so the final picture is not built from the shrunken copy
  // alone.
  wf::Graphics::Blit(source, destination, m, 2);
  m->SetTexture("_BlurTex", nullptr);  // the scratch texture goes back to the pool
  wf::RenderTexture::ReleaseTemporary(a);
  wf::RenderTexture::ReleaseTemporary(b);
}

wf::Material* PostEffect_Bright::material() {
  brightMaterial = CheckShaderAndCreateMaterial(brightShader.Alive(), brightMaterial);
  return brightMaterial;
}

void PostEffect_Bright::OnRenderImage(wf::RenderTexture& source, wf::RenderTexture* destination) {
  wf::Material* m = material();
  if (!m) {
    wf::Graphics::Blit(source, destination);
    return;
  }
  // The values are sent on every draw, so a changed field shows at the next one.
  m->SetFloat("_Brightness", brightness);
  m->SetFloat("_Saturation", saturation);
  m->SetFloat("_Contrast", contrast);
  wf::Graphics::Blit(source, destination, m);
}

// Builds the rim look; the bloom centre and bloom colour keep their zero defaults.
shaderBuff::shaderBuff(float duration, float interval, float Intension, wf::Color rimColor, float susanooScale,
                       wf::Vector3 offset)
    : duration(duration),
      interval(interval),
      Intension(Intension),
      _RimColor(rimColor),
      susanooScale(susanooScale),
      offset(offset) {}

// Builds the bloom look in shared fields: Intension carries the bloom factor and _RimColor the
// colour threshold. Duration, interval, scale and offset stay zero.
shaderBuff::shaderBuff(wf::Color colorThreshold, wf::Color bloomColor, float bloomFactor, wf::Vector2 blurCenter)
    : Intension(bloomFactor), _RimColor(colorThreshold), _blurCenter(blurCenter), _bloomColor(bloomColor) {}

}  // namespace game
