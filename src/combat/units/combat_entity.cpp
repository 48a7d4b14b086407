/*
 * Answers small questions about a unit and keeps its linked state consistent when one part
 * changes. Writing the attack target frees the held ring point, turning movement off gives back
 * the angle slot, and replacing the behaviour controller postpones the old one's release. Reading
 * the target can itself start a search and store the result. The buff state queries all pass
 * through HasState.
 */
#include "combat/units/combat_entity.h"

#include <cmath>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/units/angle_entity.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_link.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/util.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/scene/scene.h"

namespace game {

const char* UnitTagName(UnitTag tag) { return tag == UnitTag::Hero ? "Hero" : "Enemy"; }

CombatEntity::CombatEntity() = default;
CombatEntity::~CombatEntity() = default;

float CombatEntity::halfwidth() const { return scale > 0 ? scale * _halfwidth : _halfwidth; }

// Rounding up keeps a small remainder visible: 1 of 1000 is 0.1 per cent and gives 1. maxHp must
// be filled first.
std::int32_t CombatEntity::PerHP() const { return wf::CeilToInt(hp() / maxHp * 100); }

wf::Vector3 CombatEntity::position() const {
  // A unit whose object is gone still answers where it last stood.
  if (!IsAlive() || !gameObject().IsAlive()) return _position;
  return transform().position();
}

void CombatEntity::set_position(wf::Vector3 v) {
  // The copy is written even when the unit is gone, because position() then answers from it.
  _position = v;
  if (IsAlive()) transform().set_position(v);
}

void CombatEntity::ReleaseAngleSlot() {
  if (!_angleEntity) return;
  // The slot is shared, so its fields are reset before this unit drops its pointer; other holders
  // would otherwise still find the unit in self.
  _angleEntity->IsNull = false;
  _angleEntity->self.Reset();
  _angleEntity.reset();
}

void CombatEntity::set_angleEntity(std::shared_ptr<AngleEntity> slot) {
  // Setting the same slot again must not release it, or the unit would hold a slot whose self had
  // been cleared.
  if (slot != _angleEntity) ReleaseAngleSlot();
  _angleEntity = std::move(slot);
}

void CombatEntity::set_canMove(bool value) {
  if (!value) ReleaseAngleSlot();
  AIPath::set_canMove(value);
}

namespace {
// The shared parent of every unit's move target; made again once a scene change has destroyed it.
struct MoveTargetRoot {
  wf::Ref<wf::SceneObject> root;
};
}  // namespace

wf::SceneObject* CombatEntity::moveTargetRoot() {
  auto& cache = wf::Lazy<MoveTargetRoot>();
  if (!cache.root) {
    // An object of this name already in the scene is adopted before a new one is created.
    wf::SceneObject* found = wf::SceneObject::Find("_MTRoot");
    cache.root = found ? found : wf::SceneObject::Create("_MTRoot");
  }
  return cache.root.Alive();
}

void CombatEntity::FreeRingPoint() {
  if (auto* holder = atkpointEntity.Alive()) {
    // The index is checked because -1 means no point is held and the holder's ring may be shorter.
    // Both fields are reset below even when the holder is gone.
    if (atkpoint >= 0 && static_cast<std::size_t>(atkpoint) < holder->isAtkpoint.size())
      holder->isAtkpoint[static_cast<std::size_t>(atkpoint)] = false;
  }
  atkpoint = -1;
  atkpointEntity.Reset();
}

wf::Ref<CombatEntity> CombatEntity::atkTarget() const {
  auto* t = _atkTarget.Alive();
  // The search may find nothing, and it leaves the stored target alone when there is no fight
  // driver, so callers must still check the reference they get.
  if (!t || t->isDeath || t->isNotSelected) const_cast<CombatEntity*>(this)->SearchAtkTarget();
  return _atkTarget;
}

void CombatEntity::set_atkTarget(wf::Ref<CombatEntity> value) {
  _atkTarget = std::move(value);
  // The ring's owner is kept in atkpointEntity, apart from the target, so the point can still be
  // freed after the target has been replaced.
  FreeRingPoint();
}

void CombatEntity::SearchAtkTarget() {
  auto& link = CombatLink::Current();
  if (link.fightDriver()) set_atkTarget(link.GetNearestEnemy(*this));
}

float CombatEntity::Radius() const {
  // Zero means not read yet. A later collider kind overrides an earlier one, so a character
  // controller wins over the rest; if none is found, the value stays 0 and the next call looks
  // again.
  if (_radius == 0) {
    auto& go = gameObject();
    if (auto* c = go.GetComponent<wf::CapsuleCollider>()) _radius = c->radius();
    if (auto* c = go.GetComponent<wf::SphereCollider>()) _radius = c->radius();
    if (auto* c = go.GetComponent<wf::BoxCollider>()) _radius = c->size().x / 2;
    if (auto* c = go.GetComponent<wf::CharacterController>()) _radius = c->radius;
  }
  // The margin is added on return and never stored, so a collider radius of 0.5 gives 0.8 on every
  // call.
  return _radius + 0.3f;
}

wf::BoxCollider* CombatEntity::boxCollider() {
  if (_collider.IsEmpty()) _collider = gameObject().GetComponent<wf::BoxCollider>();
  // The field can hold any collider type; one that is not a box gives null.
  return dynamic_cast<wf::BoxCollider*>(_collider.Alive());
}

void CombatEntity::set_bvrCtrl(std::shared_ptr<IBehaviorCtrl> ctrl) {
  // The comparison keeps a controller that is set twice from being handed over for release while
  // still in use.
  if (bvrCtrl_ && bvrCtrl_ != ctrl) wf::SceneWorld::Instance().ReleaseAtFrameEnd(bvrCtrl_);
  bvrCtrl_ = std::move(ctrl);
}

// Without a buff controller every state reads as false.
bool CombatEntity::HasState(EBuffState state) const { return buffCtrl && buffCtrl->HasBuffState(state); }

#define WF_BUFF_STATE_PROPERTY(name, member) \
  bool CombatEntity::name() const { return HasState(EBuffState::member); }
WF_BUFF_STATE_PROPERTY(disMove, DIS_MOVE)
WF_BUFF_STATE_PROPERTY(disNormalattack, DIS_NORMALATTACK)
WF_BUFF_STATE_PROPERTY(disUseskill, DIS_USESKILL)
WF_BUFF_STATE_PROPERTY(dizzy, DIZZY)
WF_BUFF_STATE_PROPERTY(antiControl, ANTI_CONTROL)
WF_BUFF_STATE_PROPERTY(antiHurt, ANTI_HURT)
WF_BUFF_STATE_PROPERTY(antiNum, ANIT_NUM)
WF_BUFF_STATE_PROPERTY(shield, SHIELD)
WF_BUFF_STATE_PROPERTY(antiMove, ANTI_MOVE)
WF_BUFF_STATE_PROPERTY(antiBuff, ANTI_BUFF)
WF_BUFF_STATE_PROPERTY(antiBreak, ANTI_BREAK)
WF_BUFF_STATE_PROPERTY(countryRestraint, COUNTRY_RESTRAINT)
WF_BUFF_STATE_PROPERTY(stateRestraint, STATE_RESTRAINT)
WF_BUFF_STATE_PROPERTY(AuraAddHP, AURA_ADDHP)
WF_BUFF_STATE_PROPERTY(AuraReduceHP, AURA_REDUCEHP)
WF_BUFF_STATE_PROPERTY(NearDeathProtect, NEAR_DEATH_PROTECT)
WF_BUFF_STATE_PROPERTY(BeAttackedLater, BEATTACKED_LATER)
WF_BUFF_STATE_PROPERTY(DeathLater, DEATH_LATER)
WF_BUFF_STATE_PROPERTY(isHide, HIDE)
WF_BUFF_STATE_PROPERTY(isPauseUpdate, PAUSE_UPDATE)
WF_BUFF_STATE_PROPERTY(disUseActionSkill, DIS_USE_ACTIVESKILL)
WF_BUFF_STATE_PROPERTY(isBerserker, BERSERKER)
WF_BUFF_STATE_PROPERTY(isHpLineState, HP_LINE_STATE)
WF_BUFF_STATE_PROPERTY(runeState, RUEN_STATE)
WF_BUFF_STATE_PROPERTY(godDownState, GOD_DOWN)
WF_BUFF_STATE_PROPERTY(antiDebuffDiscrete, ANIT_DEBUFF_DISCRETE)
WF_BUFF_STATE_PROPERTY(isPetrified, PETREFIED_STATE)
WF_BUFF_STATE_PROPERTY(isChangeSkill, CHANGE_STATE)
WF_BUFF_STATE_PROPERTY(isWhenCritAddBuff, WHEN_CIRT_ADDBUFF)
WF_BUFF_STATE_PROPERTY(isThumpState, THUMP_STATE)
WF_BUFF_STATE_PROPERTY(isReduceRageHp, REDUCE_RAGE_HP)
WF_BUFF_STATE_PROPERTY(runeStateAllSkill, RUNE_STATE_ALL_SKILL)
WF_BUFF_STATE_PROPERTY(isDeathHarvest, DEATH_HARVEST_STATE)
WF_BUFF_STATE_PROPERTY(isResistanceCountry, COUNTRY_RESISTANCE)
WF_BUFF_STATE_PROPERTY(isTimeBomb, TIME_BOMB)
WF_BUFF_STATE_PROPERTY(isPlagueDust, PLAGUE_DUST)
WF_BUFF_STATE_PROPERTY(isInfection, INFECTION)
WF_BUFF_STATE_PROPERTY(isFierceWind, FIERCE_WIND)
#undef WF_BUFF_STATE_PROPERTY

void CombatEntity::AddDelayId(std::uint32_t id) { delayList.push_back(id); }

bool CombatEntity::TargetBuffCheck(std::int32_t buffID) {
  // Reads the stored field, not atkTarget(), so this query never starts a search.
  auto* t = _atkTarget.Alive();
  return t && t->buffCtrl && t->buffCtrl->IsHaveBuff(buffID);
}

std::shared_ptr<Skill> CombatEntity::GetActiveSkill() {
  if (!fightCtrl || isDeath) return nullptr;
  // A missing skill is only logged; the caller still receives null.
  if (!fightCtrl->activeSkill()) EDebug::Log(EString::EFormat("{0}的必杀技能为空", showname));
  return fightCtrl->activeSkill();
}

std::int32_t CombatEntity::TransformId() const { return transform().GetInstanceID(); }

}  // namespace game
