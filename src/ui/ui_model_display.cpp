// One stage's bind count, light and cache, and the widget that shows a stage's picture.
#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_device.h"
#include "ui/ui_model_display_mgr.h"

namespace game {

const char* UIModelDisplayTypeName(UIModelDisplayType type) {
  switch (type) {
    case UIModelDisplayType::MDT_Heros: return "MDT_Heros";
    case UIModelDisplayType::MDT_Pet: return "MDT_Pet";
    case UIModelDisplayType::MDT_End: return "MDT_End";
  }
  return "MDT_End";
}

// The widgets bound are counted, so an unbind with no bind, or more binds than a power of two holds, cannot leave
// the stage drawing for good; `attach` keeps its doubling shape for what reads it.
void UIModelDisplay::Attach() {
  ++binds_;
  attach = 1 << std::min(binds_, 30);
  if (wf::SceneObject* r = root.Alive()) r->SetActive(true);
  if (wf::Camera* c = camera.Alive()) c->set_enabled(Attached());
}

void UIModelDisplay::Detach() {
  binds_ = std::max(0, binds_ - 1);
  attach = 1 << std::min(binds_, 30);
  Show(Attached());
}

void UIModelDisplay::Show(bool on) {
  if (wf::SceneObject* r = root.Alive()) r->SetActive(on);
  if (wf::Camera* c = camera.Alive()) c->set_enabled(on);
}

void UIModelDisplay::Render() {
  if (wf::Camera* c = camera.Alive()) wf::RenderDevice::Instance().Render(*c);
}

void UIModelDisplay::OpenLight() {
  wf::SceneObject* l = light.Alive();
  if (!l) return;
  l->SetActive(true);
  lightState_ = true;
}

void UIModelDisplay::CloseLight() {
  wf::SceneObject* l = light.Alive();
  if (!l) return;
  l->SetActive(false);
  lightState_ = false;
}

void UIModelDisplay::Clear() {
  for (auto& [id, model] : modelList)
    if (wf::SceneObject* m = model.Alive()) wf::Destroy(m);
  modelList.clear();
}

bool UIFBXDisplaySprite::Bind(UIModelDisplayType t) {
  type = t;
  return UIModelDisplayMgr::Instance().BindUIFBXSprite(t, this);
}

void UIFBXDisplaySprite::UnBind() {
  if (UIModelDisplayMgr* mgr = UIModelDisplayMgr::Existing()) mgr->UnbindUIFBXSprite(type);
  type = UIModelDisplayType::MDT_End;
  mainTexture_ = nullptr;
}

wf::Texture* UIFBXDisplaySprite::mainTexture() const {
  // The toolkit asks for the texture when it builds the draw call: that is when the widget takes its shader.
  if (wf::Shader* s = wf::Shader::Find(kShader); s && s != shader())
    const_cast<UIFBXDisplaySprite*>(this)->set_shader(s);
  return mainTexture_.Alive();
}

void UIFBXDisplaySprite::RefreshDrawCall() {
  wf::SceneObject& self = gameObject();
  self.SetActive(false);
  self.SetActive(true);
}

}  // namespace game
