/*
 * Gathers the materials below the object into a list, then copies the widget's render queue onto
 * them in every LateUpdate, since the draw call can change. Init only gathers; new materials get
 * their queue at the next LateUpdate.
 */
#include "ui/ui_effect.h"

#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/widgets/ui_widget.h"

namespace game {
namespace {

struct UIEffectDescription {
  const wf::TypeInfo* info =
      &wf::TypeBuilder<UIEffect>("UIEffect").Field("uiWid", &UIEffect::uiWid).Method<&UIEffect::Init>("Init").info();
};

}  // namespace

const wf::TypeInfo& UIEffect::Type() { return *wf::Lazy<UIEffectDescription>().info; }

void UIEffect::Awake() {
  if (!uiWid) uiWid = wf::Ref<wf::UIWidget>(GetComponent<wf::UIWidget>());
  Collect();
  ApplyQueue();
}

void UIEffect::Init() { Collect(); }

void UIEffect::Collect() {
  matList.clear();
  for (wf::Renderer* r : gameObject().GetComponentsInChildren<wf::Renderer>(true))
    for (auto& m : r->sharedMaterials)
      if (m.Alive()) matList.push_back(m);
}

void UIEffect::ApplyQueue() {
  wf::UIWidget* widget = uiWid.Alive();
  // Without a draw call there is no queue to copy, so the materials keep theirs.
  if (!widget || !widget->hasDrawCall()) return;
  // Dead entries go first, because the loop below uses each material unchecked.
  std::erase_if(matList, [](const wf::Ref<wf::Material>& m) { return !m.Alive(); });
  for (auto& m : matList) m->set_renderQueue(widget->drawCallRenderQueue());
}

void UIEffect::LateUpdate() { ApplyQueue(); }

}  // namespace game
