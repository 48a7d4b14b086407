/*
 * Builds a combat unit's parts, brings it on stage and takes it down again. Init creates the
 * controllers, effects and attack ring, and leaves the model hidden unless a boss has an entrance
 * show. OnTriggerFun later reveals it through OnViewModel and SetViewModel, at once or after a
 * delay, with IsShowRender recording what is visible. Clear detaches the unit from the fight and
 * hands two controllers over for release at frame end, while OnDestroy cancels the pending delayed
 * calls and the event listeners.
 */
#include <string>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/rules/plot_fight_talk_mgr.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "core/scene_node.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "platform/render/effects.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace game {

namespace {

// Used for both the late reveal and the skill buffs in OnTriggerFun, so a change here moves both.
constexpr float kActivationDelay = 0.8f;
constexpr int kRingPoints = 12;

// The `srcname` of an effect row, or empty with a line naming the missing row.
std::string EffectSource(std::int32_t effectId, const CombatEntity& unit) {
  auto* row = CSDatacfgManager::Instance().GeteffectCfg(effectId);
  if (row) return row->srcname;
  EDebug::LogWarning(EString::EFormat("{0}: effect row {1} is missing", unit.gameObject().name(), effectId));
  return {};
}

// Takes over a reference and holds it until the frame ends, so an object whose own method led to
// Clear is not destroyed while that method still runs. A null pointer is ignored.
void Keep(std::shared_ptr<void> part) {
  if (part) wf::SceneWorld::Instance().ReleaseAtFrameEnd(std::move(part));
}

// The element's aura, worn from the start, and the name of the effect a hit on the unit shows.
void AttachElementEffects(CombatEntity& unit) {
  auto& go = unit.gameObject();
  // An id of 0 means no effect, here and for atkedEff below.
  if (unit.elementEff != 0) {
    std::string src = EffectSource(unit.elementEff, unit);
    if (!src.empty()) {
      std::string path = EString::EFormat("Effect/{0}.prefab", src);
      if (auto* aura = CombatLink::Current().InstantiateLoaded(path))
        SceneNodeHierarchy::ChangeParent(aura, &go, true);
      else
        EDebug::LogWarning(EString::EFormat("{0}: {1} is not loaded", go.name(), path));
    }
  }
  if (unit.atkedEff != 0) {
    std::string src = EffectSource(unit.atkedEff, unit);
    // With a missing row or an empty srcname the old AtkedEffName stays; atkedEffRefresh builds
    // its prefab path from that name.
    if (!src.empty()) unit.AtkedEffName = src;
  }
}

// The dust behind the unit's feet, stopped until it runs.
void AttachRunDust(CombatEntity& unit) {
  auto& go = unit.gameObject();
  if (auto* run = CombatLink::Current().InstantiateLoaded("Effect/benpao.prefab")) {
    SceneNodeHierarchy::ChangeParent(run, &go, true);
    // Set after the parent change because a local position is relative to the parent.
    run->transform().set_localPosition({0, 0.2f, -0.4f});
    unit.runEffPS = run->GetComponentInChildren<wf::ParticleSystem>(true);
    if (auto* ps = unit.runEffPS.Alive()) ps->Stop();
  } else {
    EDebug::LogWarning(EString::EFormat("{0}: Effect/benpao.prefab is not loaded", go.name()));
  }
}

// The hidden point the unit walks towards, kept under the shared root rather than under the unit.
void MakeMoveTarget(CombatEntity& unit) {
  auto* moveTarget = wf::SceneObject::Create(unit.gameObject().name() + "_moveTarget");
  moveTarget->AddComponent<wf::MeshRenderer>();
  moveTarget->SetActive(false);
  SceneNodeHierarchy::ChangeParent(moveTarget, CombatEntity::moveTargetRoot(), true);
  // Both fields lead to the same object; Arrive, LookAtTarget and RequestAstarPath move it through
  // pTarget.
  unit.pTarget = moveTarget;
  unit.target = &moveTarget->transform();
}

}  // namespace

// The order matters: later steps use what earlier ones set up, such as the runner, the shadow and
// the blood bar that the flag setters and SetViewModel act on.
void CombatEntity::Init() {
  auto& link = CombatLink::Current();
  auto& go = gameObject();
  ShaderBuffInit();
  staticEffectUId = link.BinStaticParticle(go);
  InitPosition = position();
  hitList.clear();
  skinMeshRender = go.GetComponentInChildren<wf::SkinnedMeshRenderer>(true);
  lucencyps = go.GetComponentInChildren<wf::ParticleSystem>(true);

  fightCtrl = std::make_shared<FightCtrl>(this);
  // A comma-separated list: "101,102" gives two entries. With an empty string the controller
  // exists but its Init is not called.
  if (!skills.empty())
    if (auto ids = Util::SplitStr(skills, ",")) fightCtrl->Init(*ids);
  buffCtrl = std::make_shared<BuffCtrl>(this);

  AttachElementEffects(*this);
  AttachRunDust(*this);

  blood = link.AddBlood(*this);
  PlotFightMgr = std::make_shared<PlotFightTalkMgr>(this);
  MakeMoveTarget(*this);

  characterAnim = go.GetComponentInChildren<AnimationRunner>(true);
  turningSpeed = 10;

  set_canMove(false);
  canAttack = isStun = isDeath = isRevive = false;
  // Has to follow the creation of fightCtrl and the lookup of characterAnim, because the setter
  // passes the freeze on to both.
  set_isSkillFrozen(false);
  isAttack = isNotSelected = isFend = isKnockingUp = isKnockingDown = isMovement = false;
  canFight = true;

  shadow = go.GetComponent<wf::BlobShadow>();

  if (auto* runner = characterAnim.Alive()) {
    // The runner gets its unit before its state changes and the first animation starts.
    runner->unit = this;
    runner->set_aniState(AnimationRunner::AniState::fighting);
    runner->Play(AnimationRunner::AniType::idle, 0, false);
  }

  oneSecTimer = 0;
  if (bvrCtrl_) bvrCtrl_->Init();

  gameMgr = link.gameMgr();
  fightDriver_ = link.fightDriver();
  // Without a runner deathTime keeps the value it had.
  if (auto* runner = characterAnim.Alive()) deathTime = runner->GetActionTime(AnimationRunner::AniType::death);

  atkSpeed = 1;
  runSpeed = 1;

  lastFoundWaypointPosition = GetFeetPosition();
  if (auto* s = seeker.Alive()) s->AddPathCallback(PathCompleteCallback());

  hatredCtrl = std::make_shared<HatredCtrl>(this);

  // pointNum and the size of isAtkpoint must agree: getposid does no search when the table is
  // shorter than pointNum. Twelve points put the places 360 / 12 = 30 degrees apart.
  pointNum = kRingPoints;
  isAtkpoint.assign(kRingPoints, false);

  auto* checkpoint = link.checkpoint();
  dealyBackMoveCameraTime = checkpoint ? checkpoint->Camera_waittime : 0;
  // A boss that has an entrance show is on stage from the start; everyone else waits to be activated.
  SetViewModel(unitType() == UnitType::Boss && checkpoint && checkpoint->bossAnimationId > 0);
}

void CombatEntity::OnTriggerFun(std::int32_t effectId) {
  // A boss that Init already showed returns here, so this call gives it neither the dungeon buff
  // nor the skill buffs.
  if (IsShowRender || isDeath) return;
  auto& link = CombatLink::Current();
  auto* checkpoint = link.checkpoint();
  // Only a unit with a birth effect, at a checkpoint with ifAppear 1, appears late: the effect
  // plays first and the model follows after the delay. A summoning unit skips the effect but still
  // waits.
  if (IsBirthEffect && checkpoint && checkpoint->ifAppear == 1) {
    if (effectId > 0 && !isSummoning) link.PlayEffect(effectId, *this, 0, position(), this, false, 1);
    AddDelayId(BehaviourUtil::DelayCall(kActivationDelay, wf::Action::Bind<&CombatEntity::OnViewModel>(this)));
  } else {
    OnViewModel();
  }
  // Not delayed, so the buff may be added while the model is still hidden.
  AddBuffOnShiliFuben();
  // The lambda holds a wf::Ref instead of a bare pointer, since the unit may be gone when the
  // delay ends.
  AddDelayId(BehaviourUtil::DelayCall(kActivationDelay, [self = wf::Ref<CombatEntity>(this)] {
    if (auto* u = self.Alive(); u && u->fightCtrl) u->fightCtrl->AwakAddSkillBuff();
  }));
}

void CombatEntity::OnViewModel() {
  auto& link = CombatLink::Current();
  SetViewModel(true);
  // During a camera shot the blood bar is left as it is.
  if (blood && !link.IsCameraShotRunning()) link.ShowBlood(blood, true);
  if (effect_leader != 0) {
    auto captain = link.captain();
    if (auto* c = captain.Alive(); c && c->id == id)
      link.PlayEffect(effect_leader, *this, 0, position(), this, false, 1);
    if (unitType() == UnitType::FriendNpc) link.PlayEffect(effect_leader, *this, 0, position(), this, false, 1);
  }
}

// Switches the visible parts one by one and leaves the unit's own object active. IsShowRender is
// set here, which is what makes OnTriggerFun ignore a unit already on show.
void CombatEntity::SetViewModel(bool isShow) {
  auto& link = CombatLink::Current();
  auto& go = gameObject();
  IsShowRender = isShow;
  for (auto* r : go.GetComponentsInChildren<wf::SkinnedMeshRenderer>(true)) r->set_enabled(isShow);
  // Looked up again if Init found no shadow.
  if (!shadow) shadow = go.GetComponent<wf::BlobShadow>();
  if (auto* s = shadow.Alive()) s->set_enabled(isShow);
  // Showing the model does not bring the dust back by itself; isRuneffect must allow it too.
  if (auto* ps = runEffPS.Alive()) ps->gameObject().SetActive(isShow && isRuneffect);
  link.SetViewEffect(TransformId(), isShow);
  if (isShow)
    link.ShowStaticParticle(staticEffectUId);
  else
    link.HideStaticParticle(staticEffectUId);
}

void CombatEntity::StopDelayedCalls() {
  // The list is taken out of the member first, so a change to delayList during StopRoutine cannot
  // disturb the loop.
  auto ids = std::move(delayList);
  delayList.clear();
  for (auto id : ids) BehaviourUtil::StopRoutine(id);
}

// The bindings must match those in EnterTankState and EnterCleave, or the listeners would not be
// found.
void CombatEntity::RemoveStateListeners() {
  ZEventCenter::RemoveEventListener("USING_SKILL", EventFunc<ZEvent>::Bind<&CombatEntity::TankState>(this));
  ZEventCenter::RemoveEventListener("EV_BE_KILLED", EventFunc<ZEvent>::Bind<&CombatEntity::OnCleave>(this));
}

void CombatEntity::Clear() {
  auto& link = CombatLink::Current();
  set_enabled(false);
  // The bar must be removed before the reference to it is reset.
  if (!blood.IsEmpty()) link.RemoveBlood(blood);
  blood.Reset();
  gameMgr.Reset();
  fightDriver_.Reset();
  if (auto machine = bvrCtrl_) machine->Clear();
  ShaderBuffDestory();
  RemoveStateListeners();
  RemoveCameraBloom();
  // Moving the pointer out leaves the member null before Clear runs, so anything called from there
  // already finds no controller. Keep then delays the destruction. The same pattern serves
  // fightCtrl below.
  if (auto talk = std::move(PlotFightMgr)) {
    talk->Clear();
    Keep(talk);
  }
  if (auto skillsCtrl = std::move(fightCtrl)) {
    skillsCtrl->Clear();
    Keep(skillsCtrl);
  }
}

void CombatEntity::OnDestroy() {
  StopDelayedCalls();
  RemoveStateListeners();
}

void CombatEntity::FocusAttack(wf::Ref<CombatEntity> focus) {
  // The target is set before the switch, so the Fight behaviour starts with it in place.
  set_atkTarget(std::move(focus));
  if (bvrCtrl_) bvrCtrl_->TranBehavior(EBehaviorID::Fight, {});
}

}  // namespace game
