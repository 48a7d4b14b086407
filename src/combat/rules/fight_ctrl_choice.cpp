// The use checks with their result codes, the automatic choice and the entry points that start casts.
#include <algorithm>
#include <utility>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/event_bus.h"
#include "core/util.h"
#include "data/game_enums.h"
#include "data/skill_cfg.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"

namespace game {

namespace {

constexpr std::int32_t kFloatNormal = 1;
constexpr std::int32_t kTextNoTarget = 40110, kTextNoRage = 40111, kTextActiveForbidden = 40114;
constexpr std::int32_t kTextAIForcedSkill = 50416;

// Chances are in ten-thousandths: with a probability of 2500, Roll() < 2500 passes about one time
// in four.
std::int32_t Roll() { return wf::Random::Instance().Range(0, 10000); }

bool FullRage(const CombatEntity& unit) { return unit.rage >= unit.maxRage; }

// The pass types in which a trigger-0 rage skill is chosen automatically at full rage.
bool RageByFightMode(const CombatEntity& unit) {
  auto pass = static_cast<PassType>(CombatLink::Current().passType());
  switch (pass) {
    case PassType::PT_pvpSelf:
    case PassType::PT_AutoFight_pvp:
    case PassType::PT_Fightfor_pvp:
    case PassType::PT_Campfight:
    case PassType::PT_Fight_pvp_InterService: return true;
    case PassType::PT_Fight_GadSkill: return unit.unitType() != UnitType::Devil && unit.unitCamp == UnitCamp::HOSTIL;
    default: return false;
  }
}

void SendSuccess(CombatEntity& unit) {
  ZEventCenter::DispatchEvent(ZEvent("SKILL_USING_SUCCESS", wf::Value(unit.id), wf::Value(1)));
}

}  // namespace

// Steps 1 to 7 of the checks, shared by UseSkill and CanUseSkill.
EFightRst FightCtrl::Check(std::int32_t skillIndex, bool emptyQueue, bool& usable) {
  // The first failing test decides the code, so the order shows: a unit that is short of rage and
  // also barred from active skills gets NOANGER, not DISUSEING. The cooldown is not looked at
  // here; UseSkill and CanUseSkill add that test themselves.
  usable = false;
  CombatEntity* unit = Unit();
  SkillPtr skill = SkillAt(skillIndex);
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  if (!unit || !row || !guideUsingSkill_EV) return EFightRst::EFIGHT_ERR_NOSKILL;
  const std::int32_t kind = row->type;
  // Kind 3 ignores both bans, kind 2 answers to disNormalattack alone, and the other kinds answer
  // to disUseskill alone.
  if (kind != 3 && unit->disUseskill() && kind != 2) return EFightRst::EFIGHT_ERR_DISUSE;
  if (kind != 3 && unit->disNormalattack() && kind == 2) return EFightRst::EFIGHT_ERR_DISNORMAL;
  wf::Ref<CombatEntity> target = row->if_target ? unit->atkTarget() : wf::Ref<CombatEntity>();
  if (row->if_target && !target) return EFightRst::EFIGHT_ERR_NOTARGET;
  if (kind == 0 && !FullRage(*unit)) {
    // UseSkill drops a queued skill the unit cannot pay for, so that Fight makes a new choice
    // instead of trying it over and over. CanUseSkill passes false, so asking leaves the queue
    // alone.
    if (emptyQueue && skillIndex == nextUseSkillIndex) nextUseSkillIndex = -1;
    return EFightRst::EFIGHT_ERR_NOANGER;
  }
  if (kind == 0 && unit->disUseActionSkill()) return EFightRst::EFIGHT_ERR_DISUSEING;
  if (row->if_target) {
    CombatEntity* t = target.Alive();
    if (!t || !skill->CheckUseDistance(unit->position(), t->position(), unit->halfwidth() + t->halfwidth()))
      return EFightRst::EFIGHT_ERR_DISTANCE;
  }
  auto bvr = unit->bvrCtrl();
  if (kind == 0 && row->fun_type == 0 && (!bvr || bvr->curBehaviorID() != EBehaviorID::Fight))
    return EFightRst::EFIGHT_ERR_UNFIGHT;
  usable = true;
  return EFightRst::EFIGHT_OK;
}

EFightRst FightCtrl::UseSkill(std::int32_t skillIndex) {
  bool usable = false;
  EFightRst rst = Check(skillIndex, true, usable);
  if (!usable) return rst;
  SkillPtr skill = SkillAt(skillIndex);
  isUsingCD = skill->isInCD();
  if (isUsingCD) return EFightRst::EFIGHT_ERR_CDTIME;
  StartCast(skillIndex, skill);
  return EFightRst::EFIGHT_OK;
}

EFightRst FightCtrl::CanUseSkill(std::int32_t skillIndex) {
  bool usable = false;
  EFightRst rst = Check(skillIndex, false, usable);
  if (!usable) return rst;
  return SkillAt(skillIndex)->isInCD() ? EFightRst::EFIGHT_ERR_CDTIME : EFightRst::EFIGHT_OK;
}

// The fields are set before UseingSkill, whose StillCasting tests read the index and the skill.
// ForceUsingSkill comes straight here, past Check and the cooldown.
void FightCtrl::StartCast(std::int32_t skillIndex, const SkillPtr& skill) {
  auto self = weak_from_this().lock();  // a listener may drop the controller
  curUseSkillIndex = skillIndex;
  curUseSkill = skill;
  // Emptied before the cast steps, so a skill that a listener queues during them is kept.
  nextUseSkillIndex = -1;
  activecount = 1;
  effectCount = skill->effectCount == 0 ? -1 : skill->effectCount;
  // Candidate reads this: it opens the trigger 1 and trigger 2 skills whose preskill is this id.
  lastUseSkillID = skill->mTplID;
  SetSkillUseState(static_cast<std::int32_t>(FightEnum::ESkillState::ESKILL_CASTING));
  UseingSkill();
}

bool FightCtrl::ActiveSkillFillConsume(const SkillPtr& skill) const {
  CombatEntity* unit = Unit();
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  return unit && row && row->type == 0 && FullRage(*unit);
}

// True when the skill is of kind 0 and the unit is not barred from active skills. A missing unit
// or row gives false, as does another kind.
bool FightCtrl::ActiveSkillForbid(const SkillPtr& skill) const {
  CombatEntity* unit = Unit();
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  return unit && row && row->type == 0 && !unit->disUseActionSkill();
}

// Whether a skill that passed the common skips is a candidate by its trigger.
bool FightCtrl::Candidate(const SkillPtr& skill, bool& gateFailed) {
  CombatEntity& unit = *Unit();
  skillCfg& row = *skill->mpJson();
  switch (row.trigger) {
    case 1:
      if (row.preskill != lastUseSkillID) return false;
      // The scan feels this at once: a later skill in the list that names the same preskill no
      // longer matches, even in this pass.
      lastUseSkillID = -1;  // a follow-up is tried once per preceding cast, whatever its roll
      return Roll() < row.probability;
    case 2:
      if (row.preskill > 0 && row.preskill != lastUseSkillID) return false;
      if (!row.is_rand_atk) return true;
      // gateFailed lives for one scan. When a random attack loses its roll, the next random attack
      // that gets this far passes without rolling. With A at 3000 and B after it, A passes about
      // 30 times in 100, and in the other cases B passes for certain.
      if (gateFailed) {
        gateFailed = false;
        return true;
      }
      if (Roll() >= row.probability) {
        gateFailed = true;
        return false;
      }
      return true;
    case 3: return FullRage(unit);
    case 0: return RageByFightMode(unit) && FullRage(unit);
    default: return false;
  }
}

std::int32_t FightCtrl::GetNextSkillIndex() {
  CombatEntity* unit = Unit();
  if (!unit) return -1;
  // The choice is kept in nextUseSkillIndex, so repeated calls give the same skill, without new
  // rolls, until a cast starts or the queue is emptied.
  if (nextUseSkillIndex >= 0) return nextUseSkillIndex;
  // A forced skill still on cooldown keeps its slot for a later call, and the usual choice goes on
  // below.
  if (SkillPtr forced = SkillAt(AInextUseSkillIndex); forced && !forced->isInCD()) {
    nextUseSkillIndex = AInextUseSkillIndex;
    AInextUseSkillIndex = -1;
    if (unit->unitType() == UnitType::Devil) {
      skillCfg* row = forced->mpJson();
      CombatLink::Current().FloatText(
          kFloatNormal, 280, {Util::FormatUIString(kTextAIForcedSkill, {wf::Value(row ? row->name : "")})}, *unit);
    }
    return nextUseSkillIndex;
  }
  std::int32_t best = -1;
  bool gateFailed = false;
  for (std::size_t i = 0; i < skillList.size(); ++i) {
    SkillPtr skill = skillList[i];
    skillCfg* row = skill->mpJson();
    if (!row || skill->isInCD()) continue;
    if (unit->disUseskill() && row->type != 2) continue;
    if (unit->disNormalattack() && row->type == 2) continue;
    if (row->fun_type == 5 || row->fun_type == 7 || row->fun_type == 8) continue;
    if (!Candidate(skill, gateFailed)) continue;
    std::int32_t unused = -1;
    SetSkillIndex(unused, best, static_cast<std::int32_t>(i));
  }
  // changeSkillPro is in ten-thousandths too. The roll stands last in the condition, so it is
  // drawn only when the chosen skill is the one to be swapped. The new skill must pass
  // CanUseSkill, or the old choice stands.
  if (best >= 0 && unit->isChangeSkill() && unit->changeOldSkillID != 0 && unit->changeNewSkillID != 0 &&
      skillList[static_cast<std::size_t>(best)]->mTplID == unit->changeOldSkillID && Roll() < unit->changeSkillPro) {
    for (std::size_t i = 0; i < skillList.size(); ++i) {
      if (skillList[i]->mTplID != unit->changeNewSkillID) continue;
      if (CanUseSkill(static_cast<std::int32_t>(i)) != EFightRst::EFIGHT_OK) continue;
      best = static_cast<std::int32_t>(i);
      break;
    }
  }
  nextUseSkillIndex = best;
  return best;
}

// A candidate replaces the best so far by a lower kind, then a lower trigger, then a lower template id.
void FightCtrl::SetSkillIndex(std::int32_t& skillIndex, std::int32_t& retSkillIndex, std::int32_t newSkillIndex) {
  skillIndex = newSkillIndex;
  SkillPtr candidate = SkillAt(newSkillIndex);
  if (!candidate || !candidate->mpJson()) return;
  SkillPtr best = SkillAt(retSkillIndex);
  if (!best || !best->mpJson()) {
    retSkillIndex = newSkillIndex;
    return;
  }
  skillCfg& c = *candidate->mpJson();
  skillCfg& b = *best->mpJson();
  // Kind 0 beats kind 2 whatever the triggers and ids. Within one kind, trigger 1 with id 90 beats
  // trigger 2 with id 50. On a full tie the earlier skill in the list stays.
  bool better = c.type < b.type || (c.type == b.type && c.trigger < b.trigger) ||
                (c.type == b.type && c.trigger == b.trigger && candidate->mTplID < best->mTplID);
  if (better) retSkillIndex = newSkillIndex;
}

void FightCtrl::Fight() {
  CombatEntity* unit = Unit();
  if (!unit) return;
  if ((!unit->canAttack && unit->unitType() != UnitType::Devil) || isUsingSkill()) return;
  auto self = weak_from_this().lock();  // a listener may drop the controller
  std::int32_t index = nextUseSkillIndex;
  if (index == -1) index = GetNextSkillIndex();
  // A refusal for a reason other than missing rage leaves the queue as it is, so the same skill is
  // tried again on the next call.
  if (index >= 0) UseSkill(index);
}

EFightRst FightCtrl::UseSkillByID(std::int32_t skillID) {
  std::int32_t index = IndexOfTpl(skillID);
  return index < 0 ? EFightRst::EFIGHT_ERR : UseSkill(index);
}

// Clearing the cooldown puts the last use a whole cooldown back from now, so it is over at any clock.
EFightRst FightCtrl::SetNextSkillID(std::int32_t skillid, bool isClearCD) {
  std::int32_t index = IndexOfTpl(skillid);
  if (index < 0) return EFightRst::EFIGHT_ERR;
  // Replaces whatever was queued and asks only that the unit has the skill; the other checks wait
  // for UseSkill.
  nextUseSkillIndex = index;
  if (isClearCD) {
    Skill& skill = *skillList[static_cast<std::size_t>(index)];
    // With CD 20 at clock 5 the last use becomes min(0, -15) = -15; at clock 100 it becomes min(0,
    // 80) = 0. Both lie at least 20 seconds back.
    skill.mLastUseTime = std::min(0.0f, wf::Clock::Instance().time() - skill.CD);
  }
  return EFightRst::EFIGHT_OK;
}

EFightRst FightCtrl::SetNextSkillIDByAI(std::int32_t skillid) {
  std::int32_t index = IndexOfTpl(skillid);
  if (index < 0) return EFightRst::EFIGHT_ERR;
  // A slot of its own, ranking below the queue: GetNextSkillIndex looks at it only when
  // nextUseSkillIndex is negative.
  AInextUseSkillIndex = index;
  return EFightRst::EFIGHT_OK;
}

void FightCtrl::UseSkillUI(std::int32_t index, const std::function<void()>& call) {
  auto self = weak_from_this().lock();  // a listener may drop the controller
  EFightRst rst = UseSkill(index);
  CombatEntity* unit = Unit();
  if (!unit) return;
  auto floatText = [unit](std::int32_t key) {
    CombatLink::Current().FloatText(kFloatNormal, 0, {Util::FormatUIString(key)}, *unit);
  };
  switch (rst) {
    case EFightRst::EFIGHT_OK:
      if (call) call();
      if (CombatEntity* u = Unit()) SendSuccess(*u);
      break;
    case EFightRst::EFIGHT_ERR_DISUSEING: floatText(kTextActiveForbidden); break;
    case EFightRst::EFIGHT_ERR_NOANGER: floatText(kTextNoRage); break;
    case EFightRst::EFIGHT_ERR_NOTARGET:
    case EFightRst::EFIGHT_ERR_DISTANCE: floatText(kTextNoTarget); break;
    // A skill on cooldown ends here, without a text.
    default: break;
  }
}

bool FightCtrl::UseSkillAuto(const SkillPtr& skill, const std::function<void()>& call) {
  if (!ActiveSkillFillConsume(skill)) return false;
  // This type waits until a living hero is below half health: with maxHp 1000, 499 counts and 500
  // does not.
  if (skill->mpJson()->fun_type == 1) {
    bool someoneHurt = false;
    for (auto& ref : CombatLink::Current().PlayerHeroes())
      if (CombatEntity* hero = ref.Alive(); hero && hero->hp() < hero->maxHp / 2) someoneHurt = true;
    if (!someoneHurt) return false;
  }
  auto self = weak_from_this().lock();  // a listener may drop the controller
  if (UseSkill(skill->index) != EFightRst::EFIGHT_OK) return false;
  if (call) call();
  if (CombatEntity* u = Unit()) SendSuccess(*u);
  return true;
}

void FightCtrl::DeathUsingSkill() {
  // Goes through the full checks, so the skill can still be refused, for instance for its cooldown
  // or a missing target.
  if (deathSkill_) UseSkill(deathSkill_->index);
}

void FightCtrl::AwakAddSkillBuff() {
  CombatEntity* unit = Unit();
  if (!wakeSkill || !unit || !unit->buffCtrl) return;
  auto buffs = unit->buffCtrl;
  buffs->AddSkillBuff(*wakeSkill, FightEnum::ESkillBuffEvent::AWAK_ADD_BUFF, false);
}

void FightCtrl::ForceUsingSkill(std::int32_t skillId, std::int32_t hostId, std::int32_t effectId) {
  CombatEntity* unit = Unit();
  if (!unit || skillList.empty() || !guideUsingSkill_EV) return;  // a unit without skills casts nothing
  std::int32_t index = IndexOfTpl(skillId);
  // An unknown id falls back to the first skill; the test above has made sure that there is one.
  if (index < 0) index = 0;
  auto& link = CombatLink::Current();
  // Set before the cast so that its steps find the new target; a hostId of 0 keeps the present
  // one.
  if (hostId != 0) unit->set_atkTarget(link.GetNpc(hostId));
  auto self = weak_from_this().lock();  // a listener may drop the controller
  StartCast(index, skillList[static_cast<std::size_t>(index)]);
  unit = Unit();
  if (!unit) return;
  // Looked up after the cast start, so the event goes out only for an effect that is live by then.
  if (auto effect = link.LiveEffect(unit->TransformId(), effectId)) {
    ZEvent done("EFFECT_DONE", wf::Value(effectId), wf::Value(effect));
    ZEventCenter::DispatchEvent(done);
  }
}

}  // namespace game
