// What a cast shows: its cast and skill effects at their moments and delays, the hit effect on each unit hit, and
// the looping effects it leaves. The effects themselves are the effect manager's; camera work is the camera's.
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "data/skill_cfg.h"

namespace game {

namespace {

// An effect now, or after its delay as one of the cast's calls (a break stops it).
void PlayAfter(FightCtrl& ctrl, CombatEntity& caster, std::int32_t id, float delay, wf::Vector3 at, float speed,
               bool inBlack) {
  wf::Ref<CombatEntity> source(&caster);
  auto play = [source, id, at, speed, inBlack] {
    if (CombatEntity* u = source.Alive()) CombatLink::Current().PlayEffect(id, *u, 0, at, source, inBlack, speed);
  };
  if (delay <= 0) {
    play();
    return;
  }
  auto call = BehaviourUtil::DelayCall(delay, play);
  ctrl.allDelayID.push_back(call);
  caster.AddDelayId(call);
}

}  // namespace

void FightCtrl::SkillCastingEffect() {
  CombatEntity* unit = Unit();
  SkillPtr skill = curUseSkill;
  if (!unit || !skill || !skill->castingEffect) return;
  const auto& ids = *skill->castingEffect;
  for (std::size_t i = 0; i < ids.size(); ++i)
    PlayAfter(*this, *unit, ids[i], Skill::At(skill->castingEffectTime, i), unit->position(),
              Skill::At(skill->castingEffectPlaySpeed, i), skill->isInBlackByEffectID(ids[i]));
}

void FightCtrl::SkillEffect(FightEnum::ESkillStateEvent moment, const SkillPtr& skill, wf::Vector3 at) {
  CombatEntity* unit = Unit();
  if (!unit || !skill || !skill->effect) return;
  const auto& ids = *skill->effect;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (Skill::At(skill->effcetEvent, i) != static_cast<std::int32_t>(moment)) continue;
    PlayAfter(*this, *unit, ids[i], Skill::At(skill->effectTime, i), at, Skill::At(skill->effectPlaySpeed, i),
              skill->isInBlackByEffectID(ids[i]));
  }
}

void FightCtrl::SkillHitEffect(const SkillPtr& skill, const UnitList& hits) {
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  CombatEntity* unit = Unit();
  if (!row || !unit || row->effect_kick == 0) return;
  for (auto& ref : hits)
    if (CombatEntity* hit = ref.Alive())
      PlayAfter(*this, *unit, row->effect_kick, row->kick_showtime, hit->position(), 1,
                skill->isInBlackByEffectID(row->effect_kick));
}

// A shake now, or after its delay (scaled by the cast's speed) as one of the cast's calls.
void FightCtrl::SkillShake(const SkillPtr& skill) {
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  CombatEntity* unit = Unit();
  if (!row || !unit || (row->shock_type != 1 && row->shock_type != 2)) return;
  const std::int32_t kind = row->shock_type;
  const float fps = static_cast<float>(row->shock_fps), time = row->shock_lastingtime, strength = row->shock_strength;
  auto shake = [kind, fps, time, strength] { CombatLink::Current().CameraShake(kind, fps, time, strength); };
  if (row->shock_time <= 0) {
    shake();
    return;
  }
  auto call = BehaviourUtil::DelayCall(row->shock_time * Speed(), shake);
  allDelayID.push_back(call);
  unit->AddDelayId(call);
}

void FightCtrl::RemoveLoopEff() {
  CombatEntity* unit = Unit();
  SkillPtr skill = curUseSkill;
  if (!unit || !skill) return;
  auto& link = CombatLink::Current();
  for (auto* list : {&skill->castingEffect, &skill->effect})
    if (*list)
      for (auto id : **list) link.ClearLoopEffect(unit->TransformId(), id);
}

}  // namespace game
