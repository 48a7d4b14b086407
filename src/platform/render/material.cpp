/*
 * Keeps shaders in one shared list, searched by name, and each material's values in maps keyed by
 * property name. A material points at its shader without owning it and copies in the shader's
 * defaults for properties it has no value for. Reading an unset property gives a neutral value
 * instead of failing.
 */
#include "platform/render/material.h"

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/render/builtin_shaders.h"

namespace wf {

namespace {
struct ShaderLibrary {
  // Each shader is held by its own pointer, so the addresses Find and Register hand out stay valid
  // when the list grows.
  std::vector<std::unique_ptr<Shader>> shaders;
  ShaderLibrary() { RegisterBuiltinShaders(shaders); }
};
}  // namespace

Shader::Shader(std::string name, ShaderSource source, BlendMode blend, int renderQueue, bool skinned)
    : name_(std::move(name)), passes_{std::move(source)}, blend_(blend), renderQueue_(renderQueue), skinned_(skinned) {}

const ShaderSource& Shader::source(int pass) const {
  if (pass < 0 || pass >= passCount()) throw Error("shader " + name_ + " has no pass " + std::to_string(pass));
  return passes_[static_cast<std::size_t>(pass)];
}

Shader* Shader::Find(std::string_view name) {
  for (auto& s : Lazy<ShaderLibrary>().shaders)
    if (s->name() == name) return s.get();
  return nullptr;
}

// Names are not compared here, and Find returns the first match, so look a name up before
// registering it.
Shader& Shader::Register(std::unique_ptr<Shader> shader) {
  auto& all = Lazy<ShaderLibrary>().shaders;
  all.push_back(std::move(shader));
  return *all.back();
}

Material::Material(Shader* shader) : shader_(shader) {
  // The lit shader stands in for null; should that be absent too, shader_ stays null, which the
  // methods below allow for.
  if (!shader_) shader_ = Shader::Find(shaders::kLit);
  TakeDefaults();
}

// The base object is made afresh, while the values are copied; the shader and textures are shared
// by pointer.
Material::Material(const Material& other)
    : Object(),
      name(other.name),
      shader_(other.shader_),
      renderQueue_(other.renderQueue_),
      floats_(other.floats_),
      colors_(other.colors_),
      textures_(other.textures_) {}

void Material::TakeDefaults() {
  if (!shader_) return;
  // try_emplace leaves existing entries alone, so a value set earlier survives a change of shader
  // and only gaps are filled.
  for (auto& [key, value] : shader_->floatDefaults) floats_.try_emplace(key, value);
  for (auto& [key, value] : shader_->colorDefaults) colors_.try_emplace(key, value);
}

void Material::set_shader(Shader* shader) {
  shader_ = shader;
  TakeDefaults();
}

int Material::renderQueue() const {
  // A queue of 0 counts as set; only a negative one falls back to the shader's.
  return renderQueue_ >= 0 ? renderQueue_ : (shader_ ? shader_->renderQueue() : 2000);
}

bool Material::HasProperty(std::string_view name) const {
  // A texture set to null still counts, because its key is in the map.
  if (floats_.count(name) || colors_.count(name) || textures_.count(name)) return true;
  return shader_ && (shader_->floatDefaults.count(name) || shader_->colorDefaults.count(name));
}

void Material::SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(std::string_view name, Color value) { colors_.insert_or_assign(std::string(name), value); }

Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

void Material::SetTexture(std::string_view name, Texture* texture) {
  textures_.insert_or_assign(std::string(name), texture);
}

Texture* Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace wf
