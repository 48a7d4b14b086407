// What a cast shows: its cast and skill effects at their moments and delays (plain, placed by offset, lines to
// the units hit and projectiles), the hit effect on each unit hit, camera shakes, and the looping effects it
// leaves. The effects themselves are the effect manager's; camera work is the camera's.
#include <functional>

#include "combat/rules/fight_ctrl.h"
#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/skill_cfg.h"

namespace game {

namespace {

constexpr std::int32_t kProjectileRow = 1;
// A casting effect row whose target is this value plays on the caster's attack target instead of
// the caster, and only when the skill row also has if_target set.
constexpr std::int32_t kOnAttackTarget = 1;
// The area rule with this number draws its circle around BeforPlaySkillPos, the attack target's
// position stored at cast start, so effects of such skills are placed from that point too.
constexpr std::int32_t kRegionAtTargetPoint = 8;

// Now, or after the delay as one of the cast's calls: a break stops it and a skill freeze pauses it.
void RunAfter(FightCtrl& ctrl, CombatEntity& caster, float delay, std::function<void()> step) {
  // With no delay the step runs before RunAfter returns, so it can change the cast while the
  // caller is still in its loop. This is why callers copy the lists they walk.
  if (delay <= 0) {
    step();
    return;
  }
  auto call = BehaviourUtil::DelayCall(delay, std::move(step));
  // The same id is recorded with the controller and with the unit. A call registered with only one
  // of them would be out of reach of whatever works through the other.
  ctrl.allDelayID.push_back(call);
  caster.AddDelayId(call);
}

// One effect play on or at a unit; nothing once the unit is gone.
std::function<void()> PlayOn(std::int32_t id, wf::Ref<CombatEntity> source, wf::Ref<CombatEntity> host, wf::Vector3 at,
                             bool inBlack, float speed) {
  // Everything is captured by value and the source is looked up when the call fires, so a unit
  // that goes away during the delay costs only its effect. The host is passed on unchecked, and it
  // may be empty.
  return [id, source, host, at, inBlack, speed] {
    if (CombatEntity* u = source.Alive()) CombatLink::Current().PlayEffect(id, *u, 0, at, host, inBlack, speed);
  };
}

// A projectile effect now or later, through the controller while it still exists.
std::function<void()> ShootLater(std::weak_ptr<FightCtrl> weak, std::int32_t id, FightCtrl::SkillPtr skill,
                                 wf::Vector3 at, wf::Ref<CombatEntity> target) {
  // The weak pointer keeps a pending shot from holding the controller alive. The skill is
  // captured, so a later change of curUseSkill does not alter the shot, but atkTarget is read from
  // the controller only when the shot fires.
  return [weak, id, skill, at, target] {
    if (auto ctrl = weak.lock()) ctrl->ShootEffect(id, skill, at, target);
  };
}

effectCfg* EffectRow(std::int32_t id) { return CSDatacfgManager::Instance().GeteffectCfg(id); }

void LogNotAProjectileSkill(const skillCfg& row, std::int32_t effectId) {
  EDebug::Log(EString::EFormat("非投射技能使用了投射类的特效!!! 技能id {0}  特效id {1}", row.id, effectId));
}

void LogMissingEffectRow(const skillCfg& row, std::int32_t effectId) {
  EDebug::LogError(EString::EFormat("技能 id{0} 配置的特效{1}特效表里未找到", row.id, effectId));
}

// Only the player's heroes casting a rage skill show effects above the black screen of a close-up.
bool ShowsInBlack(const CombatEntity& caster, const Skill& skill, std::int32_t effectId) {
  const UnitType type = caster.unitType();
  return (type == UnitType::Captain || type == UnitType::Hero) && skill.isActive && skill.isInBlackByEffectID(effectId);
}

}  // namespace

// Walks the casting effects by index, with their delays and play speeds in parallel lists.
// Projectile rows go through ShootEffect and the others through PlayOn. All delays are scaled by
// Speed(): 0.5 at a speed of 0.8 starts after 0.4. A missing effect row skips that effect alone.
void FightCtrl::SkillCastingEffect() {
  CombatEntity* unit = Unit();
  SkillPtr skill = curUseSkill;
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  if (!unit || !row || !skill->castingEffect) return;
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked above
  const std::vector<std::int32_t> ids = *skill->castingEffect;
  const float speed = Speed();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::int32_t id = ids[i];
    const float delay = Skill::At(skill->castingEffectTime, i);
    effectCfg* effect = EffectRow(id);
    if (!effect) {
      LogMissingEffectRow(*row, id);
      continue;
    }
    if (effect->type == kProjectileRow) {
      if (!row->isshoot)
        LogNotAProjectileSkill(*row, id);
      else
        RunAfter(*this, *unit, delay * speed, ShootLater(weak_from_this(), id, skill, center, {}));
      continue;
    }
    // The source is the caster unless both the effect and the skill row point at the attack
    // target. That target is read from the unit, not from the controller's copy.
    wf::Ref<CombatEntity> source(unit);
    if (effect->target == kOnAttackTarget && row->if_target) source = unit->atkTarget();
    CombatEntity* from = source.Alive();
    if (!from) continue;  // the effect belongs to a target the cast does not have
    const bool inBlack = ShowsInBlack(*unit, *skill, id);
    wf::Vector3 at{0, 0, 0};
    if (effect->isoffset) {
      // An offset effect is given a position relative to the caster: with the caster at (2,0,3)
      // and the centre at (5,0,7), this yields (3,0,4). It is fixed now, so a delayed effect does
      // not follow a target that moves.
      at = (row->target == 8 ? center : from->position()) - unit->position();
      // The offset was measured from the caster, so the caster must be the source again, even
      // where the target had been chosen above.
      source = wf::Ref<CombatEntity>(unit);
      EDebug::Log(EString::EFormat("技能 id{0} 的特效{1}偏移{2}", row->id, id, wf::Value(at)));
    } else if (delay > 0 && row->region_type == kRegionAtTargetPoint) {
      at = BeforPlaySkillPos;
    }
    RunAfter(*this, *unit, delay * speed,
             PlayOn(id, source, {}, at, inBlack, Skill::At(skill->castingEffectPlaySpeed, i)));
  }
}

// Plays the effects whose entry in effcetEvent equals the given moment, so one skill can spread
// its effects over several moments. With a record, the two points come from the record, while the
// units still come from the controller's hitList.
void FightCtrl::SkillEffect(FightEnum::ESkillStateEvent moment, const SkillPtr& skill,
                            const std::shared_ptr<DamageSeparationSkill>& record) {
  CombatEntity* unit = Unit();
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  if (!unit || !row || !skill->effect) return;
  const wf::Vector3 mid = record ? record->center : center;
  const wf::Vector3 before = record ? record->BeforPlaySkillPos : BeforPlaySkillPos;
  const bool atTargetPoint = row->region_type == kRegionAtTargetPoint;
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked above
  const std::vector<std::int32_t> ids = *skill->effect;
  const UnitList hits = hitList;  // a call out may end the cast, which empties the list
  const float speed = Speed();
  const wf::Ref<CombatEntity> caster(unit);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (Skill::At(skill->effcetEvent, i) != static_cast<std::int32_t>(moment)) continue;
    const std::int32_t id = ids[i];
    const float delay = Skill::At(skill->effectTime, i);
    const float playSpeed = Skill::At(skill->effectPlaySpeed, i);
    effectCfg* effect = EffectRow(id);
    if (!effect) {
      LogMissingEffectRow(*row, id);
      continue;
    }
    // A step run at once for an earlier effect may have removed the caster. The raw unit pointer
    // is used further down, so this check has to come before it in each round.
    if (!caster.Alive()) return;
    if (effect->type == kProjectileRow) {
      if (!row->isshoot) {
        LogNotAProjectileSkill(*row, id);
        continue;
      }
      // A nonzero MultipleType sends one shot per unit hit, with the position that unit has now
      // and a reference to it. Zero sends a single shot to a point, with no unit.
      if (effect->MultipleType != 0) {
        for (auto& hit : hits)
          if (CombatEntity* h = hit.Alive())
            RunAfter(*this, *unit, delay * speed, ShootLater(weak_from_this(), id, skill, h->position(), hit));
      } else {
        RunAfter(*this, *unit, delay * speed,
                 ShootLater(weak_from_this(), id, skill, atTargetPoint ? before : mid, {}));
      }
    } else if (effect->isline) {
      // Each line runs with the caster as source and the unit hit as host, so a skill that hits
      // nobody shows none.
      for (auto& hit : hits)
        if (hit.Alive()) RunAfter(*this, *unit, delay * speed, PlayOn(id, caster, hit, {0, 0, 0}, false, playSpeed));
    } else {
      // A delayed plain effect keeps its own time: the caster's attack speed does not shorten it.
      const wf::Vector3 at = delay > 0 || !atTargetPoint ? mid : before;
      // With a delay of 0.4 and a Speed() of 0.5, a projectile or line starts after 0.2 but this
      // effect after 0.4.
      RunAfter(*this, *unit, delay, PlayOn(id, caster, {}, at, ShowsInBlack(*unit, *skill, id), playSpeed));
    }
  }
}

void FightCtrl::ShootEffect(std::int32_t effID, const SkillPtr& skill, wf::Vector3 pos) {
  ShootEffect(effID, skill, pos, {});
}

// Picks the form of the shot from the skill row, and the order of the tests matters: shots at a
// point come first and return, then the shot at a given unit, then either the attack target or the
// fan. The MultipleType 1 shot does not return, so it is played in addition to what follows.
void FightCtrl::ShootEffect(std::int32_t effID, const SkillPtr& skill, wf::Vector3 pos,
                            wf::Ref<CombatEntity> targetTf) {
  CombatEntity* unit = Unit();
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  if (!unit || unit->isDeath || !row) return;
  auto& link = CombatLink::Current();
  const auto tag = static_cast<std::int32_t>(unit->atkUnitTag);
  // A shootspeed of 10 with an atkSpeed of 2 gives 5. The shot at the attack target below passes
  // the plain shootspeed instead.
  const float s = row->shootspeed / unit->atkSpeed;
  // Target 6 with region 5 is the pair for which the hit list holds no unit, only a randomly drawn
  // centre, so the shot carries a position and an empty target.
  if ((row->target == 6 && row->region_type == 5) || row->fun_type == 4) {
    link.PlayShoot(effID, *unit, {}, s, true, pos, tag, row->id);
    return;
  }
  if (row->target == 3 && row->region_type == kRegionAtTargetPoint) {
    link.PlayShoot(effID, *unit, {}, s, false, pos, tag, row->id);
    return;
  }
  if (effectCfg* effect = EffectRow(effID); effect && effect->MultipleType == 1)
    link.PlayShoot(effID, *unit, targetTf, s, false, pos, tag, row->id);
  // Rows with any target but 3 and 6 need a live attack target. Without one the error is logged
  // and this shot is dropped.
  if (row->target != 6 && row->target != 3) {
    CombatEntity* target = atkTarget.Alive();
    if (!target) {
      const std::vector<wf::Value> args = {wf::Value(unit->gameObject().name()),
                                           wf::Value(static_cast<std::int32_t>(row->id)), wf::Value(effID),
                                           wf::Value(false), wf::Value(std::string("the cast has no attack target"))};
      EDebug::LogError(EString::EFormat("{0} 的技能 {1} 的特效 {2} 出错.. atkTarget:{3}  {4}", args));
      return;
    }
    link.PlayShoot(effID, *unit, atkTarget, row->shootspeed, false, {0, 0, 0}, tag, row->id);
    return;
  }
  // Three shots over 90 degrees with a radius of 5 go to points 5 away from the caster, at -45, 0
  // and 45 degrees from its facing.
  for (float angle : FanAngles(row->target_num, row->region_angle)) {
    const wf::Vector3 facing = wf::Euler({0, angle, 0}) * unit->transform().forward();
    link.PlayShoot(effID, *unit, {}, s, true, unit->position() + facing * row->region_radius, tag, row->id);
  }
}

// Spreads n angles around 0. Three over 90 degrees have a step of 45 and give -45, 0, 45; four
// have a step of 30 and an offset of 15 and give -45, -15, 15, 45. A single shot goes straight
// ahead.
std::vector<float> FightCtrl::FanAngles(std::int32_t n, float regionAngle) {
  if (n <= 0) return {};  // no shots, rather than a division by zero
  float step = n >= 2 ? regionAngle / static_cast<float>(n - 1) : 0;
  // On a full circle the first and last angle would coincide if the step were divided by n - 1:
  // three shots would give -180, 0, 180. Dividing by n gives -120, 0, 120.
  if (regionAngle == 360) step = static_cast<float>(360 / n);  // NOLINT(bugprone-integer-division): whole degrees
  const bool odd = n % 2 != 0;
  const std::int32_t first = odd ? -(n - 1) / 2 : -n / 2;
  // An even count has no middle shot, so all angles move by half a step. Even here means at least
  // 2, so n - 1 is never zero.
  const float offset = odd ? 0 : regionAngle / static_cast<float>(n - 1) / 2;
  std::vector<float> angles;
  for (std::int32_t k = 0; k < n; ++k) angles.push_back(offset + step * static_cast<float>(first + k));
  return angles;
}

// Here the unit hit is the source and the caster the host, the reverse of the line effects. An
// effect_kick of 0 or less means no hit effect.
void FightCtrl::SkillHitEffect(const SkillPtr& skill, const UnitList& hits) {
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  CombatEntity* unit = Unit();
  if (!row || !unit || row->effect_kick <= 0) return;
  const wf::Ref<CombatEntity> caster(unit);
  const float delay = row->kick_showtime * Speed();
  for (auto& hit : hits)
    if (hit.Alive()) RunAfter(*this, *unit, delay, PlayOn(row->effect_kick, hit, caster, {0, 0, 0}, false, 1));
}

// A shake now, or after its delay (scaled by the cast's speed) as one of the cast's calls.
void FightCtrl::SkillShake(const SkillPtr& skill) {
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  CombatEntity* unit = Unit();
  if (!row || !unit || (row->shock_type != 1 && row->shock_type != 2)) return;
  const std::int32_t kind = row->shock_type;
  const float fps = static_cast<float>(row->shock_fps), time = row->shock_lastingtime, strength = row->shock_strength;
  // The shake values were copied out of the row, so the delayed call depends on neither row nor
  // skill. A shock_time of 0 or less shakes at once.
  RunAfter(*this, *unit, row->shock_time > 0 ? row->shock_time * Speed() : 0,
           [kind, fps, time, strength] { CombatLink::Current().CameraShake(kind, fps, time, strength); });
}

// Works from curUseSkill, so it must run while the cast's skill is still set; with none it does
// nothing. Either effect list may be absent.
void FightCtrl::ClearLoopEffects() {
  CombatEntity* unit = Unit();
  SkillPtr skill = curUseSkill;
  if (!unit || !skill) return;
  auto& link = CombatLink::Current();
  for (auto* list : {&skill->castingEffect, &skill->effect})
    if (*list)
      for (auto id : **list) link.ClearLoopEffect(unit->TransformId(), id);
}

void FightCtrl::RemoveLoopEff() {
  CombatEntity* unit = Unit();
  SkillPtr skill = curUseSkill;
  if (!unit || !skill) return;
  // The ids are gathered, and the owner id read, before the first event goes out, because a
  // listener may change the skill or remove the unit while the loop runs.
  std::vector<std::int32_t> ids;
  for (auto* list : {&skill->castingEffect, &skill->effect})
    if (*list) ids.insert(ids.end(), (*list)->begin(), (*list)->end());
  const std::int32_t owner = unit->TransformId();
  for (auto id : ids) {
    RemoveEffect ev("REMOVE_LOOP_EFF", id, owner);
    ev.arg = id;
    ZEventCenter::DispatchEvent(ev);
  }
}

}  // namespace game
