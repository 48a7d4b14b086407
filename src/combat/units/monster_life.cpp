/*
 * Carries a created monster from activation to death. OnTriggerFun wakes it once, at once or after
 * a short delay, and OnTriggerBehaivir gives it a first behaviour and hooks it to the event bus.
 * Update then runs its frame work while the battle is on, and movement callbacks turn arrivals
 * into fights. Dead undoes the hooks, leaves the drops and reports to the level. A separate
 * component fades a material frame by frame.
 */
#include <algorithm>

#include "combat/rules/fight_ctrl.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/rules/portal.h"
#include "combat/units/ai_bridge.h"
#include "combat/units/animation_runner.h"
#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "combat/units/monster.h"
#include "combat/units/wander_bvr.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/checkpoint_cfg.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/hero_unit.h"
#include "platform/base/clock.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace game {

namespace {

constexpr float kFirstBehaviourDelay = 0.5f;
constexpr std::int32_t kLifetimeTalk = 6;
constexpr float kPromptAfter = 30, kPromptEvery = 10;

// The bus events an activated unit hears; each goes to the hook of the same concern.
struct ActivationListener {
  const char* event;
  EventFunc<ZEvent> (*bind)(CombatEntity*);
};
// Adding and removing both walk this table, so a new event needs just one entry here to be both
// hooked and released.
constexpr ActivationListener kActivationListeners[] = {
    {"OTHERDEAD", [](CombatEntity* u) { return EventFunc<ZEvent>::Bind<&CombatEntity::AIOtherDead>(u); }},
    {"EV_WILDERNESS_QUESTION", [](CombatEntity* u) { return EventFunc<ZEvent>::Bind<&CombatEntity::Answer>(u); }},
    {"PLOT_END", [](CombatEntity* u) { return EventFunc<ZEvent>::Bind<&CombatEntity::ClosePlot>(u); }},
    {"Camera_MOVE_COMPLETE", [](CombatEntity* u) { return EventFunc<ZEvent>::Bind<&CombatEntity::MoceCameraEnd>(u); }},
};

enum class DropType : std::int32_t {
  DT_copper = 1,
  DT_hp = 2,
  DT_anger = 3,
  DT_daily_copper = 4,
  DT_daily_prop = 5,
  DT_Buff = 6,
  DT_Dead_Buff = 7
};

}  // namespace

// ---- Activation. ----

void Monster::OnTriggerFun(wf::Ref<CombatEntity> main, std::int32_t effectId) {
  // A latch: later triggers do nothing. Dead sets it too, so a corpse cannot be activated.
  if (isAttack) return;
  isAttack = true;
  CombatEntity::OnTriggerFun(effectId);
  if (hatredCtrl) hatredCtrl->InitHatred();
  auto* cp = CombatLink::Current().checkpoint();
  // Units marked for it, and bosses whose checkpoint names an entrance animation, skip the delay.
  if (isImmediateActive || (unitType() == UnitType::Boss && cp && cp->bossAnimationId >= 1)) {
    if (fightCtrl) fightCtrl->ClearmLastUseTime();
    OnTriggerBehaivir(main);
    return;
  }
  // The delayed call holds a reference instead of a bare pointer, as the unit may be destroyed
  // before it fires.
  wf::Ref<Monster> self(this);
  AddDelayId(BehaviourUtil::DelayCall(kFirstBehaviourDelay, [self, main] {
    auto* unit = self.Alive();
    if (!unit) return;  // removed in the meantime
    if (unit->fightCtrl) unit->fightCtrl->ClearmLastUseTime();
    // A unit that died during the delay must not go on: OnTriggerBehaivir would add again the
    // listeners that Dead has removed.
    if (!unit->isDeath) unit->OnTriggerBehaivir(main);
  }));
}

void Monster::OnTriggerBehaivir(wf::Ref<CombatEntity> main) {
  (void)main;
  // A unit that cannot fight gets neither a behaviour nor listeners.
  if (!canFight) return;
  if (CombatLink::Current().passType() == PassType::PT_KillTipAttrMonster && unitType() == UnitType::Monster) {
    RequestBehavior(this, EBehaviorID::Wander);
  } else if (!isHideSummon) {
    // These two kinds fight at once; the others first close in to their attack range.
    if (unitType() == UnitType::Devil || unitType() == UnitType::Gad)
      RequestBehavior(this, EBehaviorID::Fight);
    else
      RequestBehavior(this, EBehaviorID::Follow, {wf::Value(atkRange), wf::Value(true)});
  }
  // Also reached by a hidden summon, which gets no behaviour here but still hears the events.
  AddEventListenerOnTB();
}

void Monster::AddEventListenerOnTB() {
  for (auto& l : kActivationListeners) ZEventCenter::AddEventListener(l.event, l.bind(this));
}

// Called from Dead, Clear and OnDestroy, so it can run more than once, or for a unit that was
// never activated.
void Monster::RemoveActivationListeners() {
  for (auto& l : kActivationListeners) ZEventCenter::RemoveEventListener(l.event, l.bind(this));
}

// ---- The per-frame step. ----

void Monster::Update() {
  auto& link = CombatLink::Current();
  // Nothing advances before the start or after a win, the AI's due delays included.
  if (!link.isStart() || link.isWin()) return;
  if (unitType() == UnitType::Devil && fightCtrl) fightCtrl->Fight();
  if (link.passType() == PassType::PT_KillTipAttrMonster) LifetimePrompt();
  ai_bridge::RunDueDelays(*this, aiCtrl);
  UnitUpdate();
}

void Monster::LifetimePrompt() {
  auto& link = CombatLink::Current();
  const float now = wf::Clock::Instance().time();
  // A unit created at time 100 prompts at 130 at the earliest, then at least 10 apart. cur_time
  // moves only when a prompt is sent, so a unit that fails the element check is tested again next
  // frame.
  if (now - birth_time < kPromptAfter || now - cur_time < kPromptEvery || !link.IsCurElementNpc(*this)) return;
  cur_time = now;
  auto* cp = link.checkpoint();
  link.TriggerPlot(kLifetimeTalk, cp ? cp->id : 0, *this);
}

// ---- Movement. ----

void Monster::OnCheckTarget() {
  set_canMove(true);
  RequestBehavior(this, EBehaviorID::CheckTarget);
  IsCheckTarget = false;
}

void Monster::UpdateTargetPos(wf::Vector3 targetPos, wf::Action OnTargetCall) {
  CombatEntity::UpdateTargetPos(targetPos, std::move(OnTargetCall));
  Arrive(targetPos);
}

void Monster::OnTargetReached() {
  CombatEntity::OnTargetReached();
  StopMove(true);
  SetRunSpeed(runSpeed);
  // An arrival before the battle starts just stops the unit; MOVE_END is sent in both cases, with
  // the unit as its value.
  if (CombatLink::Current().isBattleStart()) RequestBehavior(this, EBehaviorID::Fight);
  ZEventCenter::DispatchEvent(ZEvent(WanderBvr::MOVE_END, wf::Value(static_cast<CombatEntity*>(this))));
}

void Monster::UpdateMove() {
  const wf::Vector3 velocity = CalculateVelocity(GetFeetPosition());
  RotateTowards(targetDirection);
  // SimpleMove is given the velocity itself, while Translate needs this frame's distance, hence
  // the deltaTime.
  if (auto* cc = controller.Alive())
    cc->SimpleMove(velocity);
  else
    transform().Translate(velocity * wf::Clock::Instance().deltaTime(), true);
  if (canMove())
    if (auto* runner = characterAnim.Alive()) runner->Play(AnimationRunner::AniType::run);
}

// ---- Death. ----

void Monster::Dead() {
  // A corpse hit again is only logged by the base: telling the monster side twice counts the kill twice.
  if (isDeath) return CombatEntity::Dead();
  auto& link = CombatLink::Current();
  // Comes before the listeners, drops and portal link are dealt with; MonsterDead follows once the
  // base has handled the death.
  link.MonsterDying(*this);
  RemoveActivationListeners();
  isAttack = true;
  // Units removed by a win leave no drops and are reported neither to the portal nor through
  // MonsterDead.
  if (deadType == DeadType::win) return CombatEntity::Dead();
  DropClear();
  // Null when there is no parent, when it is gone or when it is not a portal.
  if (auto* portal = dynamic_cast<Portal*>(parMonster.Alive())) portal->RemoveChile(*this);
  CombatEntity::Dead();
  link.MonsterDead(*this);
}

void Monster::DropClear() {
  if (dropRwards.empty()) return;
  auto& link = CombatLink::Current();
  for (auto& drop : dropRwards) {
    if (!drop) continue;
    auto* row = CSDatacfgManager::Instance().Getenemy_dropCfg(drop->dropId());
    if (!row) {
      EDebug::LogError(
          EString::EFormat("{0}: no enemy_drop row {1}; the drop is skipped", gameObject().name(), drop->dropId()));
      // Skips this drop alone; the rest of the list is still handled.
      continue;
    }
    switch (static_cast<DropType>(row->type)) {
      case DropType::DT_copper:
      case DropType::DT_hp:
      case DropType::DT_anger:
      case DropType::DT_Dead_Buff: link.SpawnDrop(*drop, *this, false); break;
      case DropType::DT_daily_copper:
      case DropType::DT_daily_prop: link.SpawnDrop(*drop, *this, true); break;
      default: break;  // a buff drop, or a type the pickups do not know, leaves nothing behind
    }
  }
  // Emptied so that a second call cannot spawn the same drops again.
  dropRwards.clear();
}

void Monster::Clear() {
  CombatEntity::Clear();
  RemoveActivationListeners();
}

void Monster::OnDestroy() {
  RemoveActivationListeners();
  CombatEntity::OnDestroy();
}

// ---- The dead-monster fade. ----

void MonsterDeadFadeTimed::Start_time(float Fadetime) {
  auto* renderer = gameObject().GetComponentInChildren<wf::Renderer>(true);
  m_Mat = renderer ? renderer->material() : nullptr;
  const int fps = wf::Clock::Instance().targetFrameRate();
  // The step assumes the target frame rate, with -1 (no set target) counted as 30: at 60 and a
  // Fadetime of 2 it is 1/120, or 120 frames. Slower real frames stretch the fade. Fadetime must
  // be above zero.
  fadeSpeed = fps == -1 ? (1.0f / 30) / Fadetime : 1.0f / (static_cast<float>(fps) * Fadetime);
  running_ = true;
}

void MonsterDeadFadeTimed::Update() {
  if (!running_) return;
  // Despite its name, m_fTime is the alpha itself. Values at or below zero are not written, so the
  // material keeps its last positive alpha.
  m_fTime -= fadeSpeed;
  if (m_fTime <= 0) return;
  if (auto* mat = m_Mat.Alive()) mat->SetFloat("_Alpha", m_fTime);
}

}  // namespace game
