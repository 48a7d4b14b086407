// Playing a record's events back on the live units of the recorded checkpoint.
#include "combat/rules/fight_ctrl.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "core/edebug.h"
#include "core/krn.h"
#include "core/util.h"
#include "data/cs_datacfg_manager.h"
#include "data/skill_cfg.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/replay_data.h"
#include "fight/replay_mgr.h"
#include "platform/base/text.h"
#include "presentation/effect_mgr.h"
#include "ui/float_text_mgr.h"

namespace game {

namespace {

// Stricter than Alive() on a reference, which only tells whether the unit still exists: one that
// exists with isDeath set fails this test.
bool Alive(const CombatEntity* unit) { return unit && !unit->isDeath; }

// The first living unit of that config id: hostile ones from the monsters, the rest from the heroes.
wf::Ref<CombatEntity> FindUnit(std::int32_t heroId, std::int32_t isEnemy) {
  if (heroId == 0) return {};
  const EntityList& units = isEnemy != 0 ? NpcMgr::instance().GetAllMonsters() : HeroMgr::instance().GetAllHero();
  for (const auto& ref : units) {
    CombatEntity* unit = ref.Alive();
    if (Alive(unit) && unit->id == heroId) return ref;
  }
  return {};
}

// A unit is found on first use and remembered while it exists.
CombatEntity* Resolve(wf::Ref<CombatEntity>& cached, std::int32_t heroId, std::int32_t isEnemy) {
  // Searches again only when the remembered unit no longer exists, not when it has died. The
  // memory belongs to one event, so another event with the same id searches for itself and can
  // find a different living unit.
  if (!cached.Alive()) cached = FindUnit(heroId, isEnemy);
  return cached.Alive();
}

CombatEntity* LivingUnit(ReplayBase& event) {
  CombatEntity* unit = event.Entity();
  return Alive(unit) ? unit : nullptr;
}

// The origin counts as no recorded position, so such an event leaves the unit where it stands
// instead of moving it to (0, 0, 0).
bool HasPoint(const wf::Vector3& point) { return point != wf::Vector3(0, 0, 0); }

std::string Text(wf::Vector3 v) {
  return "(" + wf::FloatToText(v.x) + ", " + wf::FloatToText(v.y) + ", " + wf::FloatToText(v.z) + ")";
}

}  // namespace

CombatEntity* ReplayBase::Entity() { return Resolve(unit, heroId, IsEnemy); }

void ReplayMgr::ShowNoRecord() {
  if (auto* floats = KRN::FloatTextMgr())
    floats->FloatText(FLOAT_TEXT_ID::Float_normal, 0, {wf::Value(Util::FormatUIString(122))});
}

void ReplayAnimation::Execute() {
  CombatEntity* unit = LivingUnit(*this);
  if (!unit) return;
  if (auto* runner = unit->characterAnim.Alive()) runner->Play(aniType, playTime, false);
}

void ReplayMove::Execute() {
  CombatEntity* unit = LivingUnit(*this);
  if (!unit) return;
  // Putting the unit on its recorded spot first removes any drift since its last event, so the
  // walk starts from where it started in the recording.
  if (HasPoint(currentPoint)) unit->transform().set_position(currentPoint);
  unit->UpdateTargetPos({posX, posY, posZ});
}

void ReplayStopMove::Execute() {
  CombatEntity* unit = LivingUnit(*this);
  if (!unit) return;
  if (HasPoint(currentPoint)) unit->transform().set_position(currentPoint);
  unit->transform().set_eulerAngles({rotX, rotY, rotZ});
  unit->StopMove(isPlayAnim == 1);
}

void ReplayUnitState::Execute() {
  CombatEntity* unit = LivingUnit(*this);
  if (!unit) return;
  unit->transform().set_eulerAngles({rotX, rotY, rotZ});
  EDebug::Log("replay unit state at " + Text(currentPoint) + " turned " + Text({rotX, rotY, rotZ}));
  if (HasPoint(currentPoint)) unit->transform().set_position(currentPoint);
  UnitList hits;
  // A target that is not found still adds an empty reference, so hits keeps the length and order
  // of hitTargets.
  for (const HitTarget& target : hitTargets) hits.push_back(FindUnit(target.id, target.IsEnemy));
  // Facing and position are already applied by now; without a fight control or a skill row only
  // the skill itself is left out.
  if (!unit->fightCtrl) return;
  skillCfg* row = CSDatacfgManager::Instance().GetskillCfg(skillId);
  if (!row) {
    EDebug::LogError("该" + std::to_string(skillId) + "技能配置文件不存在！");
    return;
  }
  unit->fightCtrl->SkillShift(row, FightEnum::EMoveEvent::SKILL_RST_AFTER, &hits);
}

void ReplayEffect::Execute() {
  CombatEntity* source = Resolve(srcUnit, srcId, srcIsEnemy);
  if (!Alive(source)) return;
  // Only the source has to be living. This call is made to fill hostUnit, and the effect is played
  // even when no host is found and the reference stays empty.
  Resolve(hostUnit, hostId, hostIsEnemy);
  EffectMgr& effects = EffectMgr::Instance();
  if (isPlayShoot == 1)
    effects.PlayShoot(effectid, srcUnit, hostUnit, speed, isatk == 1, {posX, posY, posZ}, static_cast<UnitTag>(tag),
                      skillID);
  else
    effects.PlayEffect(effectid, srcUnit, lifetime, {posX, posY, posZ}, hostUnit, false, 1);
}

void ReplayBlood::Execute() {
  CombatEntity* unit = LivingUnit(*this);
  if (!unit) return;
  // Any value other than 1 heals by delta. Damage is applied even when its source cannot be found;
  // srcUnit is then passed on empty.
  if (isReduce == 1) {
    Resolve(srcUnit, srcId, srcIsEnemy);
    unit->ReduceHP(delta, srcUnit, static_cast<EDamageType>(damageType), true, false, NearDeathProtect, buffId);
  } else {
    unit->AddHP(delta);
  }
}

void ReplayDead::Execute() {
  // A unit whose isDeath is already set is passed over, so a death event does not reach it a
  // second time.
  if (CombatEntity* unit = LivingUnit(*this)) unit->ReplayDead();
}

void ReplayHeroAttr::Execute() {
  // A remembered unit that has died since still takes its attribute.
  if (CombatEntity* found = Entity()) found->SetAttr(key, value);
}

void ReplayRage::Execute() {
  if (CombatEntity* unit = LivingUnit(*this)) unit->AddRage(delta);
}

}  // namespace game
