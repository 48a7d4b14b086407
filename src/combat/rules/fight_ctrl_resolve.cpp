// One hit resolution: damage in delayed pieces with reflection and life steal, splash, or heal, with the buff
// rolls around it, the caster's rage, the damage counter and the forced movement; and the pending delayed ones.
#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/fight_formula.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "data/skill_cfg.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"

namespace game {

namespace {

constexpr float kPieceGap = 0.3f;
constexpr float kReflectDelay = 0.3f;

// A hit landing later: the pieces, the reflection. They are not the cast's calls, so a break leaves them running;
// they belong to the unit they land on.
void LandLater(float delay, wf::Ref<CombatEntity> victim, std::int32_t hp, wf::Ref<CombatEntity> src, EDamageType type,
               std::int32_t skillId) {
  CombatEntity* unit = victim.Alive();
  if (!unit) return;
  auto id = BehaviourUtil::DelayCall(delay, [victim, hp, src, type, skillId] {
    if (CombatEntity* u = victim.Alive(); u && !u->isDeath) u->BeAttacked(hp, src, type, skillId);
  });
  unit->AddDelayId(id);
}

bool Alive(CombatEntity* u) { return u && !u->isDeath; }

}  // namespace

void FightCtrl::CalcuSkillRst(bool isNormalSkill) {
  CombatEntity* caster = Unit();
  if (!caster) return;
  auto self = weak_from_this().lock();  // a listener may drop the controller
  std::shared_ptr<DamageSeparationSkill> record = isNormalSkill ? nullptr : curDamageSeparationSkill;
  if (!isNormalSkill && !record) {
    EDebug::LogError("伤害分离报空---测试");
    return;
  }
  SkillPtr skill = record ? SkillAt(record->skillIndex) : curUseSkill;
  skillCfg* rowPtr = skill ? skill->mpJson() : nullptr;
  if (!rowPtr) return;
  skillCfg& row = *rowPtr;

  if (row.shock_event == 2) SkillShake(skill);
  if (isNormalSkill) {
    StartResolution(skill, *caster);
    if (!StillCasting(skill)) return;
    caster = Unit();
    if (row.damage_separation != 0) {
      DeferResolution(row.damage_separation);
      return;
    }
  } else if (row.damage_separation == 2) {
    GetSkillHitList(record);
    SkillEffect(FightEnum::ESkillStateEvent::ESKILL_SEPARATION_AFTER, skill, record);
  }

  // Copies: a hit may end the cast, which empties the controller's lists.
  const UnitList hits = record ? record->shootHitList : hitList;
  const UnitList splashes = record ? record->shootSputterList : sputterList;
  // The hit effects show on the controller's hit list, a delayed resolution's too, as the buff rolls and pushes do.
  const UnitList shown = hitList;
  SkillHitEffect(skill, shown);
  if (row.fun_type == 0)
    DealDamage(skill, *caster, hits, splashes);
  else if (row.fun_type == 1)
    Heal(skill, *caster, hits);
  AfterHits(skill, hits);
}

// The controller's own cast: its hit list, the effects after the release and the buffs of the resolution.
void FightCtrl::StartResolution(const SkillPtr& skill, CombatEntity& caster) {
  skillCfg& row = *skill->mpJson();
  GetSkillHitList(nullptr);
  if (row.fun_type != 4 && row.target != 4 && (effectCount == -1 || effectCount > 0)) {
    if (effectCount > 0) --effectCount;
    SkillEffect(FightEnum::ESkillStateEvent::ESKILL_EVENT_AFTER, skill);
  }
  if (auto buffs = caster.buffCtrl) {
    buffs->AddSkillBuff(*skill, FightEnum::ESkillBuffEvent::SKILL_RST, false);
    if (row.type == 2 && normalAttackSkill) {
      skillCfg* normalRow = normalAttackSkill->mpJson();
      bool mutex = normalRow && normalRow->fun_type == 6;
      buffs->AddSkillBuff(*normalAttackSkill, FightEnum::ESkillBuffEvent::SKILL_RST, mutex);
    }
  }
}

// A separated skill's damage lands later: a record, a free one when there is one, keeps what the hit will need.
void FightCtrl::DeferResolution(std::int32_t separation) {
  std::shared_ptr<DamageSeparationSkill> pending;
  for (auto& r : damageSeparationSkillList)
    if (r->isFree) {
      pending = r;
      break;
    }
  const bool reused = pending != nullptr;
  if (!pending) pending = std::make_shared<DamageSeparationSkill>();
  pending->Init(curUseSkillIndex, shootSkillRstTime);
  if (separation == 1) {
    GetSkillHitList(pending);
    pending->BeforPlaySkillPos = BeforPlaySkillPos;
    pending->atkTarget = atkTarget;
  } else {
    pending->atkTarget = atkTarget;
    pending->center = center;
    pending->lastCenter = lastCenter;
    pending->BeforPlaySkillPos = BeforPlaySkillPos;
  }
  if (!reused) damageSeparationSkillList.push_back(pending);
}

// After the hits: the buffs that follow them, the cast's rage (once a cast), the damage counter and the pushes.
void FightCtrl::AfterHits(const SkillPtr& skill, const UnitList& hits) {
  skillCfg& row = *skill->mpJson();
  CombatEntity* caster = Unit();
  if (!caster) return;
  if (auto buffs = caster->buffCtrl) {
    buffs->AddSkillBuff(*skill, FightEnum::ESkillBuffEvent::SKILL_RST_AFTER, false);
    if (row.type == 2 && normalAttackSkill)
      buffs->AddSkillBuff(*normalAttackSkill, FightEnum::ESkillBuffEvent::SKILL_RST_AFTER, false);
  }
  caster = Unit();
  if (!caster) return;
  if ((!hits.empty() || row.target == 6) && !skill->isAddedAnger) {
    skill->isAddedAnger = true;
    caster->AddRage(static_cast<float>(row.add_anger) * caster->AddAngerRatio);
  }
  caster = Unit();
  if (!caster) return;
  if (!hits.empty()) CombatLink::Current().SkillHurtPlay(*caster, row.fun_type, skill->mTplID, isLastHurt);
  const UnitList moved = hitList;
  SkillShift(&row, FightEnum::EMoveEvent::SKILL_RST_AFTER, &moved);
}

void FightCtrl::DealDamage(const SkillPtr& skill, CombatEntity& casterRef, const UnitList& hits,
                           const UnitList& splashes) {
  skillCfg& row = *skill->mpJson();
  auto& link = CombatLink::Current();
  auto& random = wf::Random::Instance();
  const std::int32_t id = skill->mTplID;
  wf::Ref<CombatEntity> caster(&casterRef);
  for (const auto& ref : hits) {
    CombatEntity* unit = ref.Alive();
    CombatEntity* self = caster.Alive();
    if (!self) return;
    if (!Alive(unit)) continue;
    DamageResult r = FightFormula::Damage(*self, *unit, id);
    link.AddSkillHurt(*self, *unit, static_cast<float>(r.value), id);

    const std::int32_t times = row.Hurt_times;
    if (times > 0) {
      const std::int32_t base = r.value / times;
      std::int32_t rest = r.value;
      for (std::int32_t i = 0; i < times; ++i) {
        float roll = random.Range(static_cast<float>(base), static_cast<float>(base) * 1.1f);
        std::int32_t piece = std::min(rest, wf::SaturateToInt(roll));
        LandLater(static_cast<float>(i) * kPieceGap, ref, piece, caster, r.damageType, id);
        rest -= piece;
      }
    }
    if (unit->rHurt > 0) {
      std::int32_t back = wf::SaturateToInt(wf::RoundHalfEven(static_cast<float>(r.value) * unit->rHurt));
      LandLater(kReflectDelay, caster, back, {}, EDamageType::RHURT, id);
    }
    if (self->vampire > 0 && static_cast<float>(r.value) * self->vampire > 0)
      self->AddHP(static_cast<float>(wf::CeilToInt(static_cast<float>(r.value) * self->vampire)));
  }
  if (!skill->isSputter) return;
  const std::size_t count = std::min(static_cast<std::size_t>(std::max(skill->sputter_num, 0)), splashes.size());
  for (std::size_t i = 0; i < count; ++i) {
    CombatEntity* unit = splashes[i].Alive();
    CombatEntity* self = caster.Alive();
    if (!self) return;
    if (!Alive(unit)) continue;
    DamageResult r = FightFormula::Damage(*self, *unit, id);
    unit->BeAttacked(wf::SaturateToInt(static_cast<float>(r.value) * skill->sputter_hurt), caster, EDamageType::NORMAL,
                     id);
  }
}

void FightCtrl::Heal(const SkillPtr& skill, CombatEntity& casterRef, const UnitList& hits) {
  skillCfg& row = *skill->mpJson();
  auto& link = CombatLink::Current();
  wf::Ref<CombatEntity> caster(&casterRef);
  for (const auto& ref : hits) {
    CombatEntity* unit = ref.Alive();
    CombatEntity* self = caster.Alive();
    if (!self) return;
    if (!Alive(unit)) continue;
    std::int32_t heal = FightFormula::Cure(*self, *unit, *skill);
    unit->AddHP(static_cast<float>(heal));
    self = caster.Alive();
    if (!self) return;
    link.AddSkillHurt(*self, *unit, static_cast<float>(heal), skill->mTplID);
    if (!self->hatredCtrl) continue;
    const std::int32_t total =
        wf::SaturateToInt(static_cast<double>(heal) * static_cast<double>(hits.size()));  // no overflow on big heals
    float hatred = HatredCtrl::GetConvertHatred(total, row.hatryratio);
    for (auto& enemyRef : link.GetAllEnemy(*self, false))
      if (CombatEntity* enemy = enemyRef.Alive(); enemy && enemy->hatredCtrl) {
        auto aggro = enemy->hatredCtrl;
        aggro->AddHatred(self, hatred);
      }
  }
}

void FightCtrl::UpdateCalcuShootSkillRst() {
  if (damageSeparationSkillList.empty()) return;
  auto self = weak_from_this().lock();  // a listener may drop the controller
  const float dt = wf::Clock::Instance().deltaTime();
  for (std::size_t i = 0; i < damageSeparationSkillList.size(); ++i) {
    std::shared_ptr<DamageSeparationSkill> record = damageSeparationSkillList[i];
    record->shootSkillRstTime -= dt;
    if (record->isFree || record->shootSkillRstTime > 0) continue;
    curDamageSeparationSkill = record;
    SkillPtr skill = SkillAt(record->skillIndex);
    skillCfg* row = skill ? skill->mpJson() : nullptr;
    if (row) isLastHurt = row->last_type ? curTime >= skillRstEndTime : activecount >= row->activecount;
    CalcuSkillRst(false);
    activecount += 1;
    record->Recycle();
    std::erase(damageSeparationSkillList, record);  // Clear may have dropped it already
    curDamageSeparationSkill.reset();
    return;
  }
}

}  // namespace game
