/*
 * Start gathers the position tweens of its own object, PlayAnimation copies them onto another, and
 * Update turns that object toward the target while isStart is set. Start must come first, or there
 * is nothing to copy.
 */
#include "presentation/tween_tool.h"

#include "platform/tween/tweener.h"

namespace game {

void TweenTool::Start() {
  animationTweens.clear();
  for (wf::TweenPosition* tween : gameObject().GetComponents<wf::TweenPosition>()) animationTweens.emplace_back(tween);
  if (!targetObj.Alive()) targetObj = wf::Ref<wf::SceneObject>(wf::SceneObject::Find("TweenTool_target"));
}

void TweenTool::PlayAnimation(wf::SceneObject* obj) {
  // Stored even when null, which makes Update turn this component's own object again.
  otherCameraObj = wf::Ref<wf::SceneObject>(obj);
  if (!obj) return;
  for (auto& ref : animationTweens) {
    wf::TweenPosition* source = ref.Alive();
    if (!source) continue;
    // Adds fresh copies on every call and leaves the sources untouched; earlier copies are not
    // removed.
    auto* copy = obj->AddComponent<wf::TweenPosition>();
    copy->style = source->style;
    copy->animationCurve = source->animationCurve;
    copy->delay = source->delay;
    copy->duration = source->duration;
    copy->from = source->from;
    copy->to = source->to;
    copy->PlayForward();
  }
}

void TweenTool::Update() {
  if (!isStart) return;
  wf::SceneObject* turned = otherCameraObj.Alive();
  if (!turned) turned = &gameObject();
  if (wf::SceneObject* look = targetObj.Alive()) turned->transform().LookAt(look->transform().position());
}

void TweenTool::ActiveAnimation(bool isActive) {
  for (auto& ref : animationTweens)
    if (wf::TweenPosition* tween = ref.Alive()) tween->set_enabled(isActive);
}

}  // namespace game
