/*
 * Runs one effect instance from the building of its components to its return to the pool. Init
 * picks components by the row's type and loop flag. StartPlay starts them and joins the update
 * list and the "OTHERDEAD" event, after which ZUpdate walks them on each update. TimeEffect and
 * LoopEffect end a play through the effect manager, while the death of the source goes straight to
 * Reset. Reset keeps the components for the next play; Clear drops them along with the object and
 * the row.
 */
#include "presentation/effect_ctrl.h"

#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "data/combat_cfg.h"
#include "fight/sound_mgr.h"
#include "platform/animation/animation.h"
#include "platform/base/clock.h"
#include "platform/render/effects.h"
#include "presentation/actor_bullet.h"
#include "presentation/effect_mgr.h"

namespace game {

namespace {
float Now() { return wf::Clock::Instance().time(); }
}  // namespace

EffectCtrl::EffectCtrl() = default;
EffectCtrl::~EffectCtrl() = default;

wf::Transform* EffectCtrl::effTr() const {
  auto* go = effGO();
  return go ? &go->transform() : nullptr;
}

// Built afresh for adding and for removing, so the pair of this address and 0xEFD is what stays
// the same between the two calls.
EventFunc<ZEvent> EffectCtrl::DeathListener() {
  // The bus may outlive the instance: the listener holds it weakly.
  return EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 0xEFD},
                                         [self = weak_from_this()](ZEvent& e) {
                                           if (auto alive = self.lock()) alive->ScrDeadReset(e);
                                         });
}

// Stop, Reset and Clear all come here; the flag makes a repeated call harmless and lets StartPlay
// join again.
void EffectCtrl::Unlisten() {
  if (listening_) ZEventCenter::RemoveEventListener("OTHERDEAD", DeathListener());
  listening_ = false;
}

void EffectCtrl::Init(wf::SceneObject* go) {
  // Must come before any AddComponent, which passes effGO() to the new component's Init.
  effGO_ = wf::Ref<wf::SceneObject>(go);
  startTime = Now();
  if (effectVO && effectVO->type == 1) {
    actorBullet_ = AddComponent<ActorBullet>();
    if (effectVO->isTrail && go) {
      wf::Transform* body = go->transform().Find("zhuti");
      trailTr = wf::Ref<wf::Transform>(body);
      trailtime = effectVO->trailtime;
      trailrendere = wf::Ref<wf::TrailRenderer>(go->GetComponentInChildren<wf::TrailRenderer>(false));
      // A trail needs all three: the "zhuti" child, a TrailRenderer and a positive trail time.
      isTrail = body && trailrendere.Alive() && trailtime > 0;
    }
  } else if (effectVO) {
    if (effectVO->isline) actorLine_ = AddComponent<ActorLine>();
    if (effectVO->loop)
      loopEffect_ = AddComponent<LoopEffect>();
    else
      timeEffect_ = AddComponent<TimeEffect>();
  }
  if (!go) return;
  for (auto* system : go->GetComponentsInChildren<wf::ParticleSystem>(true)) particleSystems.emplace_back(system);
  hasParticleSystems = true;
  animation = wf::Ref<wf::Animation>(go->GetComponentInChildren<wf::Animation>(true));
}

void EffectCtrl::StartPlay() {
  // A pooled instance may come back with an earlier play's speed, or a pause, still applied.
  if (appliedSpeed_ != playSpeed) {
    // After a play at speed 2, a play at 1 finds 2 applied and pushes 1. A new instance played at
    // 1 pushes nothing and keeps the template's own speeds.
    curPlaySpeed = playSpeed;
    SetPlaySpeed();
  }
  for (auto& component : effComList) component->Play();
  soundDelayID = 0;
  if (effectVO && effectVO->sound_id > 0) {
    std::int32_t sound = effectVO->sound_id;
    if (effectVO->sound_delay > 0)
      soundDelayID =
          BehaviourUtil::DelayCall(effectVO->sound_delay, [sound] { SoundMgr::Instance().PlaySound(sound); });
    else
      SoundMgr::Instance().PlaySound(sound);
  }
  startTime = Now();
  if (!listening_) ZEventCenter::AddEventListener("OTHERDEAD", DeathListener());
  listening_ = true;
  AllUpdate::AddUpdate(shared_from_this());
}

void EffectCtrl::SetPlaySpeed() {
  // The flag is set even when the particle list is empty, so an effect with only an animation
  // still gets its speed.
  if (!hasParticleSystems) return;  // cleared
  if (auto* clips = animation.Alive())
    for (const auto& state : clips->states()) state->speed = curPlaySpeed;
  for (const auto& ref : particleSystems)
    if (auto* system = ref.Alive()) system->simulationSpeed = curPlaySpeed;
  appliedSpeed_ = curPlaySpeed;
}

void EffectCtrl::SetPause() {
  curPlaySpeed = 0;
  SetPlaySpeed();
}

void EffectCtrl::SetCancelPause() {
  curPlaySpeed = playSpeed;
  SetPlaySpeed();
}

// Ends the activity but leaves the object shown and isFree as it was; only Reset makes the
// instance available again.
void EffectCtrl::Stop() {
  for (auto& component : effComList) component->Stop();
  SoundClear();
  Unlisten();
  AllUpdate::RemoveUpdate(shared_from_this());
}

void EffectCtrl::SoundClear() {
  if (soundDelayID == 0) return;
  BehaviourUtil::StopRoutine(soundDelayID);
  soundDelayID = 0;
}

void EffectCtrl::ZUpdate() {
  // A component may hand the instance back (and so reset every component) during the walk.
  auto keep = shared_from_this();
  // Walking by index and rereading the size ends the loop if a component's update empties the
  // list.
  for (std::size_t i = 0; i < effComList.size(); ++i) effComList[i]->Update();
}

void EffectCtrl::ScrDeadReset(ZEvent& e) {
  if (e.arg1.IsNone() || !effectVO) return;
  std::int32_t source = e.arg1.kind() == wf::ValueKind::Int ? e.arg1.AsInt() : 0;
  // With a clear_delayTime of 2, a play started at 10 ignores its source's death at 11 but resets
  // on one at 12. An id of 0 never matches, which also covers an argument that is not an integer.
  if (instanceID != 0 && instanceID == source && Now() - startTime >= effectVO->clear_delayTime) Reset();
}

void EffectCtrl::Reset() {
  // Has to run before targetScale returns to 1 below, since it divides by the scale this play
  // applied.
  EffectMgr::RemoveSacleParticleSystem(*this, targetScale);
  wf::SceneObject* go = effGO();
  // Detached so that the pooled object does not go when the unit it was attached to is destroyed.
  if (go) go->transform().SetParent(nullptr, true);
  isFree = true;
  if (!go)
    EDebug::LogError("特效effGO == NULL");
  else
    go->SetActive(false);
  targetScale = 1;
  for (auto& component : effComList) component->Reset();
  SoundClear();
  Unlisten();
  AllUpdate::RemoveUpdate(shared_from_this());
}

void EffectCtrl::Clear() {
  if (auto* go = effGO()) go->SetActive(false);
  for (auto& component : effComList) {
    component->Clear();
    component->set_effCtrl(nullptr);
  }
  effComList.clear();
  SoundClear();
  Unlisten();
  AllUpdate::RemoveUpdate(shared_from_this());
  effectVO = nullptr;
  trailrendere = {};
  trailTr = {};
  // These four point into effComList, whose components were destroyed above.
  actorLine_ = nullptr;
  actorBullet_ = nullptr;
  loopEffect_ = nullptr;
  timeEffect_ = nullptr;
  effGO_ = {};
  animation = {};
  particleSystems.clear();
  hasParticleSystems = false;
}

void TimeEffect::Update() {
  EffectCtrl* owner = effCtrl();
  if (!owner) return;
  // At speed 2, a lasttime of 3 is reached after 1.5 seconds of game time.
  curtime += wf::Clock::Instance().deltaTime() * owner->curPlaySpeed;
  if (lasttime <= curtime) EffectMgr::Instance().ResetEffectSceneNode(*owner);
}

EventFunc<ZEvent> LoopEffect::Listener() {
  // The component lives as long as its instance and leaves the bus before it is cleared.
  std::weak_ptr<EffectCtrl> owner = effCtrl() ? effCtrl()->weak_from_this() : std::weak_ptr<EffectCtrl>();
  return EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 0x100F}, [this, owner](ZEvent& e) {
    if (owner.lock()) OnRemove(e);
  });
}

void LoopEffect::Play() {
  if (!listening_) ZEventCenter::AddEventListener(EffectMgr::REMOVE_LOOP_EFF, Listener());
  listening_ = true;
}

void LoopEffect::Unlisten() {
  if (listening_) ZEventCenter::RemoveEventListener(EffectMgr::REMOVE_LOOP_EFF, Listener());
  listening_ = false;
}

void LoopEffect::OnRemove(ZEvent& ev) {
  auto* removal = dynamic_cast<RemoveEffect*>(&ev);
  // Both ids must match, so ending one unit's loop leaves the same effect running on another.
  if (!removal || removal->id != id || removal->instanceID != instanceID) return;
  if (EffectCtrl* owner = effCtrl()) EffectMgr::Instance().ResetEffectSceneNode(*owner);
}

}  // namespace game
