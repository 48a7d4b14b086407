// What a unit shows of itself: the selection look, hidden parts, the distortion hide and the death fade.
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/render/effects.h"
#include "platform/render/renderer.h"

namespace game {

namespace {
constexpr std::string_view kHiddenPart = "niao/zhurong";
}

// True switches the collider, HP bar and shadow off, false switches them on. During a camera shot
// the bar is left as it is in both directions, while the flag, collider and shadow still change.
void CombatEntity::SetNotSelected(bool p) {
  auto& link = CombatLink::Current();
  isNotSelected = p;
  if (auto* c = gameObject().GetComponent<wf::Collider>()) c->set_enabled(!p);
  if (blood && !link.IsCameraShotRunning()) link.ShowBlood(blood, !p);
  if (auto* s = shadow.Alive()) s->set_enabled(!p);
}

// 1 hides the part and 0 shows everything hidden so far; other values do nothing.
void CombatEntity::SetHidePart(std::int32_t hide) {
  if (hide == 1) {
    auto* part = transform().Find(kHiddenPart);
    auto* renderer = part ? part->gameObject().GetComponent<wf::SkinnedMeshRenderer>() : nullptr;
    if (!renderer) {
      wf::AppLog::Instance().Info(gameObject().name() + "未找到隐藏组件");
      return;
    }
    renderer->set_enabled(false);
    // Remembered so that 0 can undo it. Hiding twice lists the renderer twice, which only enables
    // it twice later.
    hideList.emplace_back(renderer);
  } else if (hide == 0) {
    for (auto& r : hideList)
      if (auto* renderer = r.Alive()) renderer->set_enabled(true);
    hideList.clear();
  }
}

void CombatEntity::SetDistortion(bool isShow, float delayTime) {
  if (delayTime == 0) return SetDistortion(isShow);
  wf::Ref<CombatEntity> self(this);
  // Holds a reference instead of a bare pointer, because the unit may be gone when the delay ends;
  // the call then does nothing.
  AddDelayId(BehaviourUtil::DelayCall(delayTime, [self, isShow] {
    if (auto* unit = self.Alive()) unit->SetDistortion(isShow);
  }));
}

void CombatEntity::SetDistortion(bool isShow) {
  auto& link = CombatLink::Current();
  auto& go = gameObject();
  IsShowRender = isShow;
  // Showing enables each renderer found without consulting hideList.
  for (auto* r : go.GetComponentsInChildren<wf::SkinnedMeshRenderer>(true)) r->set_enabled(isShow);
  if (!shadow) shadow = go.GetComponent<wf::BlobShadow>();
  if (auto* s = shadow.Alive()) s->set_enabled(isShow);
  if (isShow)
    link.ShowStaticParticle(staticEffectUId);
  else
    link.HideStaticParticle(staticEffectUId);
}

// One step of the fade, scaled by frame time. With lucencytime 2 and a frame of 0.02 s, alpha
// drops by 0.01.
void CombatEntity::lucency() {
  const float dt = wf::Clock::Instance().deltaTime();
  if (lucencytime != 0) colorchange.a -= dt / lucencytime;  // a fade time of 0 keeps the alpha, the sinking goes on
  auto* renderer = skinMeshRender.Alive();
  if (renderer)
    if (auto* m = renderer->material()) m->set_color(colorchange);
  if (auto* ps = lucencyps.Alive()) ps->startColor = colorchange;
  if (!renderer) return;
  // Sinks the renderer's parent by 0.2 units a second, and only while the renderer is alive.
  if (auto* parent = renderer->transform().parent()) parent->Translate({0, -0.2f * dt, 0}, true);
}

}  // namespace game
