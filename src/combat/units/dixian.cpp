/*
 * Runs a floor trap once, started either by the captain's distance, tested on each physics step,
 * or by a BATTLE_ENDED event. Trigger shakes the camera and delays Fall, Fall plays the animation
 * and delays SwitchSurface, and SwitchSurface swaps the colliders, rescans navigation and destroys
 * the object. The delayed steps look the trap up again and do nothing if it has gone.
 */
#include "combat/units/dixian.h"

#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "platform/animation/animation.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_helper.h"

namespace game {

namespace {
// Adding and removing both build the delegate here, so a removal names the same method and object
// as the registration.
EventFunc<ZEvent> Listener(Dixian* d) { return EventFunc<ZEvent>::Bind<&Dixian::OnBattleEnded>(d); }
}  // namespace

void Dixian::Awake() {
  if (Trigger_type == DIXIAN_TRIGGER_TYPE::TT_MONSTER_DIE)
    ZEventCenter::AddEventListener("BATTLE_ENDED", Listener(this));
  ani = gameObject().GetComponentInChildren<wf::Animation>(true);
}

void Dixian::FixedUpdate() {
  if (Trigger_type != DIXIAN_TRIGGER_TYPE::TT_DISTANCE || isTrigger) return;
  auto* captain = CombatLink::Current().captain().Alive();
  if (!captain || !captain->canMove()) return;
  const wf::Vector3 here = transform().position();
  const wf::Vector3 at = captain->position();
  // Only the ground distance counts: a trap placed higher or lower still fires.
  if (wf::Distance(at, {here.x, at.y, here.z}) >= TRIGGER_DISTANCE) return;
  // Set before Trigger, so that later steps return at the top and the collapse starts once.
  isTrigger = true;
  Trigger();
}

void Dixian::OnBattleEnded(ZEvent& ev) {
  // With Round 3 an argument of 2 or more fires the trap; a lower one leaves the listener waiting
  // for the next event.
  if (ev.arg.kind() != wf::ValueKind::Int || ev.arg.AsInt() < Round - 1) return;
  ZEventCenter::RemoveEventListener("BATTLE_ENDED", Listener(this));
  Trigger();
}

void Dixian::Trigger() {
  wf::Ref<Dixian> self(this);
  BehaviourUtil::DelayCall(DixianDelay, [self] {
    if (auto* trap = self.Alive()) trap->Fall();
  });
  if (auto* cam = wf::Camera::main()) {
    wf::TweenHelperArgs shake;
    shake.time = ShockTime;
    shake.delay = ShockDelay;
    wf::TweenHelper::ShakePosition(&cam->gameObject(), ShockV3, shake);
  }
}

void Dixian::Fall() {
  if (auto* a = ani.Alive()) a->Play();
  wf::Ref<Dixian> self(this);
  BehaviourUtil::DelayCall(AnimationTime, [self] {
    if (auto* trap = self.Alive()) trap->SwitchSurface();
  });
}

void Dixian::SwitchSurface() {
  if (auto* up = Up_meshCollider.Alive()) up->set_enabled(false);
  if (auto* down = Down_meshCollider.Alive()) down->set_enabled(true);
  // The scan has to follow the collider swap, or the graph would still describe the upper floor.
  wf::NavGraph::Instance().Scan();
  auto& link = CombatLink::Current();
  if (auto* captain = link.captain().Alive()) {
    captain->UpdateYPos();
    for (auto& r : link.GetAllAlly(*captain))
      if (auto* hero = r.Alive(); hero && IsHeroSide(hero->unitType())) hero->UpdateYPos();
  }
  wf::TweenHelperArgs sink;
  sink.time = DieTime;
  wf::TweenHelper::MoveTo(&gameObject(), transform().position() - wf::Vector3{0, 1, 0}, sink);
  // The same DieTime delays the destruction, which gives the one-unit sink time to play.
  wf::Destroy(&gameObject(), DieTime);
}

// Covers a trap destroyed before its round came, whose listener would otherwise stay bound to a
// dead object.
void Dixian::OnDestroy() { ZEventCenter::RemoveEventListener("BATTLE_ENDED", Listener(this)); }

}  // namespace game
