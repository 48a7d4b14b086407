// The unit looks that the buff sync switches. These definitions are weak: the unit looks' own definitions replace
// them when they are linked in. Until then selection and the distortion hide act as the looks describe them, and
// the ghost, shadow-double and bloom looks show nothing.
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "platform/physics/collider.h"
#include "platform/render/effects.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"

namespace game {

[[gnu::weak]] void CombatEntity::SetNotSelected(bool p) {
  auto& link = CombatLink::Current();
  isNotSelected = p;
  if (auto* c = gameObject().GetComponent<wf::Collider>()) c->set_enabled(!p);
  if (!blood.IsEmpty() && !link.IsCameraShotRunning()) link.ShowBlood(blood, !p);
  if (!shadow) shadow = gameObject().GetComponent<wf::BlobShadow>();
  if (auto* s = shadow.Alive()) s->set_enabled(!p);
}

[[gnu::weak]] void CombatEntity::SetDistortion(bool isShow) {
  auto& link = CombatLink::Current();
  IsShowRender = isShow;
  for (auto* r : gameObject().GetComponentsInChildren<wf::SkinnedMeshRenderer>(true)) r->set_enabled(isShow);
  if (!shadow) shadow = gameObject().GetComponent<wf::BlobShadow>();
  if (auto* s = shadow.Alive()) s->set_enabled(isShow);
  if (isShow)
    link.ShowStaticParticle(staticEffectUId);
  else
    link.HideStaticParticle(staticEffectUId);
}

[[gnu::weak]] void CombatEntity::SetDistortion(bool isShow, float delayTime) {
  if (delayTime == 0) {
    SetDistortion(isShow);
    return;
  }
  wf::Ref<CombatEntity> self(this);
  AddDelayId(BehaviourUtil::DelayCall(delayTime, [self, isShow] {
    if (auto* u = self.Alive()) u->SetDistortion(isShow);
  }));
}

[[gnu::weak]] void CombatEntity::SetHidePart(std::int32_t) {}
[[gnu::weak]] void CombatEntity::EnterGhost(std::int32_t) {}
[[gnu::weak]] void CombatEntity::EnterSusanoo(std::int32_t) {}
[[gnu::weak]] void CombatEntity::EnterPartBloom(std::int32_t) {}

}  // namespace game
