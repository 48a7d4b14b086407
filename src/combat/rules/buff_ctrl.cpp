/*
 * Takes buffs on and off one unit and keeps the active list from which the state mask and the
 * aggregates are rebuilt. An id given to AddBuff becomes a pooled Buff, passes the target filter
 * and the stacking rules, then goes through CachaBuffAction to RealBuffAction, which lists it and
 * calls AfterChange. RecycleBuff takes a buff out without a rebuild, so its callers run
 * AfterChange themselves or are already inside a change that ends in one. Effects, text and heals
 * can call back into this controller, so loops test the list size again at each step and the unit
 * is held through a weak reference.
 */
#include "combat/rules/buff_ctrl.h"

#include <algorithm>

#include "combat/rules/fight_ctrl.h"
#include "combat/rules/fight_formula.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "platform/base/clock.h"

namespace game {

namespace {

using BuffEnum::EBuffFunType;

using AntiKind = FightEnum::EBuffFunType;
constexpr std::int32_t kLabelResist = 8, kLabelBuff = 9, kLabelDebuff = 10, kLabelBuffState = 15;
constexpr float kBuffShotSpeed = 10;

// The kinds a unit resists by its stable, unyielding and not-invade values.
bool IsDebuffKind(std::int32_t antiType) {
  // A closed range over enumerator values: a kind placed between the two ends counts as a debuff
  // for admission and for MorphBuff alike.
  return antiType >= static_cast<std::int32_t>(AntiKind::STABLE) &&
         antiType <= static_cast<std::int32_t>(AntiKind::NOT_INVADE);
}

}  // namespace

// The three lists are allocated once and later cleared in place, so whoever shares them keeps
// seeing the current content.
BuffCtrl::BuffCtrl(CombatEntity* owner)
    : entity(owner),
      mAddDamageSkillIDs(std::make_shared<std::vector<std::int32_t>>()),
      mAddDamageValue(std::make_shared<std::vector<std::int32_t>>()),
      mAddDamageValuePer(std::make_shared<std::vector<std::int32_t>>()) {
  ObjectPool<Buff>::set_maxCount(kPoolCapacity);
  ObjectPool<BuffState>::set_maxCount(kPoolCapacity);
}

BuffCtrl::~BuffCtrl() = default;

// ---- Queries. ----

bool BuffCtrl::HasBuffState(EBuffState state) const {
  // All bits must be present: with mask 0110, asking for 0011 leaves 0010 and gives false. A state
  // without bits would pass, so FiltrateTarget rules out NONE before it asks.
  const auto bits = BuffEnum::Bits(state);
  return (BuffEnum::Bits(realBuffState) & bits) == bits;
}

bool BuffCtrl::IsHaveBuff(std::int32_t buffId) const {
  for (auto& b : buffList)
    if (b->id == buffId) return true;
  return false;
}

bool BuffCtrl::IsHaveFunBuff(EBuffFunType fun) const {
  for (auto& b : buffList)
    if (b->HasFun(fun)) return true;
  return false;
}

bool BuffCtrl::IsHaveFunBuff(const Buff& buff, EBuffFunType fun) { return buff.HasFun(fun); }

bool BuffCtrl::IsControlFun(std::int32_t fun) {
  // This list decides two things: which buffs MakeBuff stretches by the receiver's time bonus, and
  // which ones AnitControlBuff purges.
  switch (static_cast<EBuffFunType>(fun)) {
    case EBuffFunType::DIS_MOVE:
    case EBuffFunType::DIS_USESKILL:
    case EBuffFunType::DIS_NORMALATTACK:
    case EBuffFunType::DIZZY:
    case EBuffFunType::FROZEN:
    case EBuffFunType::TAUNT_DISTANCE: return true;
    default: return false;
  }
}

bool BuffCtrl::IsControlBuff(const buffCfg& row) {
  return IsControlFun(row.fun1) || IsControlFun(row.fun2) || IsControlFun(row.fun3) || IsControlFun(row.fun4);
}

std::int32_t BuffCtrl::GetBuffIconState() const {
  // Walked from the back, so among buffs with an icon the one that joined last wins.
  for (auto it = buffList.rbegin(); it != buffList.rend(); ++it)
    if ((*it)->buffDB && (*it)->buffDB->icon_effect != 0) return (*it)->buffDB->icon_effect;
  return 0;
}

namespace {

// The latest end among the active buffs with `fun` (0 without one), minus now, is within `window`.
bool EndsWithin(const std::vector<std::shared_ptr<Buff>>& list, EBuffFunType fun, float window) {
  // The flag lets the first match in whatever its end time. With ends 12 and 15, now 14.8 and
  // window 0.5, 15 - 14.8 = 0.2 gives true. Without a match the difference is minus the clock,
  // which also lies below a positive window.
  bool any = false;
  float latest = 0;
  for (auto& b : list)
    if (b->HasFun(fun) && (!any || b->endTime > latest)) latest = b->endTime, any = true;
  return latest - wf::Clock::Instance().time() < window;
}

}  // namespace

bool BuffCtrl::GetPetrifiedLastTime() const {
  auto* u = Owner();
  return u && EndsWithin(buffList, EBuffFunType::PETRIFIED_STATE, u->petrifiedChangeTime);
}

bool BuffCtrl::GetGodDownLastTime() const {
  auto* u = Owner();
  return u && EndsWithin(buffList, EBuffFunType::GODDOWN, u->godDownTweenTime);
}

std::int32_t BuffCtrl::StateChange(EBuffState state) const {
  // A state of several bits counts as held when all are set: for bits 11, going from 01 to 11
  // gives 1, but from 01 to 00 gives 0.
  const auto bits = BuffEnum::Bits(state);
  const bool now = (BuffEnum::Bits(realBuffState) & bits) == bits;
  const bool before = (BuffEnum::Bits(lastBuffState) & bits) == bits;
  return now == before ? 0 : (now ? 1 : -1);
}

// ---- Building and admission. ----

std::shared_ptr<Buff> BuffCtrl::MakeBuff(buffCfg* row, std::int32_t awakenLv, float timeBonus, float timeBonusPer) {
  auto buff = ObjectPool<Buff>::GetObj();
  // The receiver's time bonuses apply to control buffs alone; one control function in any of the
  // four slots is enough.
  if (!IsControlBuff(*row)) timeBonus = timeBonusPer = 0;
  buff->Setup(row, awakenLv, timeBonus, timeBonusPer);
  return buff;
}

// Hand over each buff once: a second return would let the pool give the same object to two owners.
void BuffCtrl::Release(std::shared_ptr<Buff> buff) {
  if (buff) ObjectPool<Buff>::Recycle(std::move(buff));
}

void BuffCtrl::AddBuff(std::int32_t id, CombatEntity* src) {
  auto* u = Owner();
  auto* row = CSDatacfgManager::Instance().GetbuffCfg(id);
  if (!u || !row) return;
  auto buff = MakeBuff(row, u->awakenLv, u->controlBuffTimeBonus, u->controlBuffTimeBonusPer);
  // The filter runs first because admission has side effects: it can evict a listed buff, spend a
  // swap carrier or break a skill, which a buff meant for other targets must not do.
  if (FiltrateTarget(*buff) && AddBuff(*buff))
    CachaBuffAction(std::move(buff), src);
  else
    Release(std::move(buff));
}

bool BuffCtrl::FiltrateTarget(const Buff& buff) const {
  auto* u = Owner();
  const buffCfg* row = buff.buffDB;
  if (!u || !row) return false;
  // Zero in a row field means no restriction, so the unit's tag and attack type are compared one
  // higher: a unit with tag 2 matches forBoss 3.
  if (row->forBoss != 0 && static_cast<std::int32_t>(u->unitTag) + 1 != row->forBoss) return false;
  if (row->forcountry != 0 && u->country != row->forcountry) return false;
  if (row->forelement != 0 && static_cast<std::int32_t>(u->element) != row->forelement) return false;
  if (row->forsex != 0 && static_cast<std::int32_t>(u->sexType) != row->forsex) return false;
  if (row->atktype != 0 && u->atkType + 1 != row->atktype) return false;
  if (row->forenv != 0) {
    // Here the row names a bit of the state mask, and the unit must already be in that state; a
    // number that gives no state refuses the buff.
    const EBuffState wanted = BuffEnum::StateOfBit(row->forenv);
    if (wanted == EBuffState::NONE || !HasBuffState(wanted)) return false;
  }
  return true;
}

void BuffCtrl::ShowResist() {
  if (auto* u = Owner()) u->PlayHpTextEffect(0.0f, kLabelResist);
}

bool BuffCtrl::AddBuff(Buff& buff) {
  auto* u = Owner();
  const buffCfg* row = buff.buffDB;
  if (!u || !row || u->isDeath) return false;
  const bool debuff = IsDebuffKind(row->anti_type);
  // Tested before the swap below, so full immunity refuses the debuff without spending the swap's
  // carrier.
  if (HasBuffState(EBuffState::ANTI_BUFF) && debuff) {
    ShowResist();
    return false;
  }
  if (HasBuffState(EBuffState::ANIT_DEBUFF_DISCRETE) && debuff) {
    // The swap buff takes the debuff's place, and the buff that carried the swap is spent first: a swap buff that
    // is a debuff itself meets one carrier fewer each time.
    const std::int32_t swap = u->antiDebuffDiscreteAddBuffID, carrier = u->antiDebuffDiscreteID;
    // Both ids sit in locals because removing the carrier runs a full rebuild and sync. Without a
    // swap id the debuff is simply refused and the carrier stays.
    if (swap != 0) {
      if (carrier != 0) RemoveBuffByID(carrier);
      AddBuff(swap, u);
    }
    ShowResist();
    return false;
  }
  // The three stacking rules exclude each other: one buff per anti_type, one per main_type, or a
  // limited number per id. Once a rule has evicted a buff, nothing below can refuse the new one.
  if (!row->anti_repeat) {
    for (auto& b : buffList)
      if (b->buffDB && b->buffDB->anti_type == row->anti_type) return false;
  } else if (!row->self_repeat) {
    for (std::size_t i = 0; i < buffList.size(); ++i) {
      auto& old = buffList[i];
      if (!old->buffDB || old->buffDB->main_type != row->main_type) continue;
      if (!row->self_replace) return false;
      // With the same effect id the running effect is kept: it is not removed here, and the
      // cleared handleEff stops RealBuffAction from starting it again. The comparison must precede
      // RecycleBuff, which erases the element `old` refers to.
      const bool sameEffect = old->buffDB->effid == row->effid;
      if (sameEffect) buff.handleEff = false;
      RecycleBuff(i, !sameEffect);
      break;
    }
  } else if (row->buff_layer > 0) {
    std::int32_t count = 0;
    std::size_t oldest = buffList.size();
    for (std::size_t i = 0; i < buffList.size(); ++i)
      if (buffList[i]->id == buff.id) {
        if (count == 0) oldest = i;
        ++count;
      }
    // With buff_layer 3 and three copies listed, the one that joined first leaves and the new one
    // makes three again. A layer of 0 or less sets no limit.
    if (count >= row->buff_layer) RecycleBuff(oldest, true);
  }
  if (row->break_skill && u->fightCtrl) {
    auto ctrl = u->fightCtrl;  // the break may drop the unit's controller
    ctrl->BreakSkill(false);
  }
  return true;
}

// ---- Application. ----

void BuffCtrl::CachaBuffAction(std::shared_ptr<Buff> buff, CombatEntity* src) {
  buff->src = src;
  // A buff added while another is being applied waits in the queue, so one application finishes
  // before the next starts. Its admission is already settled and is not repeated when its turn
  // comes.
  if (isAddBuff) {
    cacheBuffList.push_back(std::move(buff));
    return;
  }
  isAddBuff = true;
  RealBuffAction(buff, true);
  isAddBuff = false;
  // Entries queued meanwhile are appended and taken in turn; the list may grow while it is walked.
  for (std::size_t i = 0; i < cacheBuffList.size(); ++i) {
    // Copied, not referenced: an add during the application may grow the vector and move its
    // elements.
    auto queued = cacheBuffList[i];
    EDebug::LogWarning(std::to_string(queued->id));
    isAddBuff = true;
    RealBuffAction(queued, true);
    isAddBuff = false;
  }
  cacheBuffList.clear();
}

void BuffCtrl::RealBuffAction(const std::shared_ptr<Buff>& buff, bool isSkill) {
  auto* u = Owner();
  if (!u || u->isDeath) {
    Release(buff);
    return;
  }
  // Listed before AfterChange, so that the rebuild counts the new buff.
  buffList.push_back(buff);
  wf::Ref<CombatEntity> self(u);
  for (std::size_t i = 0; i < buff->effectNumText.size() && i < buff->effectNumPath.size(); ++i) {
    std::int32_t label = 0;
    switch (buff->effectNumPath[i]) {
      case 0: label = kLabelBuffState; break;
      case 1: label = kLabelBuff; break;
      case 2: label = kLabelDebuff; break;
      default: continue;
    }
    u->PlayHpTextEffect(std::string(buff->effectNumText[i]), label, static_cast<std::int32_t>(i));
  }
  if (isSkill) {
    const float hurt = FightFormula::BuffHurt(*buff, *u);
    if (auto* s = buff->src.Alive(); s && hurt > 0) s->Addhurt(hurt);
  }
  srcCureValue = 0;
  if (buff->handleEff && buff->buffDB) AddEffect(*buff->buffDB, buff->src.Alive());
  // Crediting the hurt or starting the effect may have ended the unit, and this controller's work
  // with it.
  if (!self.Alive()) return;
  const wf::Ref<CombatEntity> source = buff->src;  // the rebuild may purge and pool the buff itself
  AfterChange();
  auto* s = source.Alive();
  if (s && !s->isDeath && s->buffCtrl && s->isInfection() && buff->buffDB) {
    auto srcCtrl = s->buffCtrl;
    srcCtrl->CheckInfection(*buff);
  }
}

void BuffCtrl::AfterChange() {
  auto* u = Owner();
  if (!u) return;
  wf::Ref<CombatEntity> self(u);
  // The rebuild comes first so that the final attributes and the sync find the new mask and
  // aggregates in place. Its actions can end the unit, hence the check before each later step.
  CalcuBuffEffect();
  if (auto* alive = self.Alive()) alive->CalcuFinalProp();
  if (self.Alive()) SyncData();
}

// ---- Effects. ----

void BuffCtrl::AddEffect(const buffCfg& row, CombatEntity* src) {
  auto* u = Owner();
  if (!u || row.effid <= 0) return;
  auto* effect = CSDatacfgManager::Instance().GeteffectCfg(row.effid);
  if (!effect) return;
  auto& link = CombatLink::Current();
  if (effect->type == 1) {
    // A shot flies from the source to the unit; when the source is gone the unit itself is the
    // shooter.
    CombatEntity& from = src ? *src : *u;
    link.PlayShoot(row.effid, from, wf::Ref<CombatEntity>(u), kBuffShotSpeed, false, wf::Vector3{0, 0, 0},
                   static_cast<std::int32_t>(from.atkUnitTag), 0);
  } else {
    link.PlayEffect(row.effid, *u, 0, u->position(), wf::Ref<CombatEntity>(u), false, 1);
  }
}

void BuffCtrl::RemoveEffect(const buffCfg& row) {
  auto* u = Owner();
  if (!u || row.effid <= 0) return;
  reEvent.id = row.effid;
  reEvent.instanceID = u->TransformId();
  ZEventCenter::DispatchEvent(reEvent);
}

// ---- Expiry and removal. ----

void BuffCtrl::TickBuffs() {
  auto& clock = wf::Clock::Instance();
  const float dt = clock.deltaTime();
  // Moving each end by the frame time keeps the time left constant while the fight is frozen.
  if (CombatLink::Current().isFrozen())
    for (auto& b : buffList) b->endTime += dt;
  lastTime -= dt;
  if (lastTime > 0) return;
  // Restarted from the full interval, without carrying over the overshoot: at 0.016 s a frame the
  // check runs on every seventh frame, and one long frame gives one check.
  lastTime = kTickInterval;
  RemoveTickBuff(clock.time());
}

void BuffCtrl::HoldEndTimes() {
  const float dt = wf::Clock::Instance().deltaTime();
  for (auto& b : buffList) b->endTime += dt;
}

void BuffCtrl::RemoveTickBuff(float time) {
  auto* u = Owner();
  if (!u) return;
  // Read once before the loop; removals do not rebuild the mask, so both answers hold for the
  // whole pass.
  const bool shieldLeft = !(HasBuffState(EBuffState::SHIELD) && u->curShieldNum <= 0);
  const bool hitsLeft = !(HasBuffState(EBuffState::ANIT_NUM) && u->inUseAntiNum >= u->curAntiNum);
  bool any = false;
  for (std::size_t i = 0; i < buffList.size();) {
    const Buff& b = *buffList[i];
    const bool expired = b.buffDB && !b.buffDB->permanent && b.endTime <= time;
    const bool shieldGone = !shieldLeft && (b.HasFun(EBuffFunType::SHIELD) || b.HasFun(EBuffFunType::SHIELD_MAXHP_PER));
    const bool hitsGone = !hitsLeft && b.HasFun(EBuffFunType::ANIT_NUM);
    if (!expired && !shieldGone && !hitsGone) {
      ++i;
      continue;
    }
    // Must precede RecycleBuff, which deletes the state records of this id.
    CheckTimeBomb(b.id);
    RecycleBuff(i, true);
    any = true;
  }
  if (!any) return;
  // Held back until the walk is over, so that the bombs' own changes do not disturb it.
  TimeBombAction();
  AfterChange();
}

void BuffCtrl::RecycleBuff(std::size_t index, bool isRemoveEffect) {
  if (index >= buffList.size()) return;
  auto buff = buffList[index];
  // Drops the state records by id, not by copy.
  RemoveBuffStateByID(buff->id);
  if (isRemoveEffect && buff->buffDB) RemoveEffect(*buff->buffDB);
  // The effect's listeners may have changed the list: find the buff again.
  auto it = std::find(buffList.begin(), buffList.end(), buff);
  if (it == buffList.end()) return;
  buffList.erase(it);
  Release(std::move(buff));
}

void BuffCtrl::RemoveBuffByID(std::int32_t id) {
  bool any = false;
  for (std::size_t i = 0; i < buffList.size();) {
    if (buffList[i]->id != id) {
      ++i;
      continue;
    }
    RecycleBuff(i, true);
    any = true;
  }
  if (any) AfterChange();
}

// The rebuild calls the purges before its own pass; an AfterChange in here would start the rebuild
// again from inside.
template <class Pred>
bool BuffCtrl::Purge(Pred purged) {
  bool any = false;
  for (std::size_t i = 0; i < buffList.size();) {
    if (!buffList[i]->buffDB || !purged(*buffList[i]->buffDB)) {
      ++i;
      continue;
    }
    RecycleBuff(i, true);
    any = true;
  }
  return any;
}

void BuffCtrl::FreezeBuff() {
  Purge([](const buffCfg& row) { return row.anti_type == static_cast<std::int32_t>(AntiKind::OTHER); });
}

void BuffCtrl::MorphBuff() {
  Purge([](const buffCfg& row) { return IsDebuffKind(row.anti_type); });
}

void BuffCtrl::AnitControlBuff() {
  Purge([](const buffCfg& row) { return IsControlBuff(row); });
}

void BuffCtrl::buffClear() {
  // The bound is tested again because a removal's listeners may have shortened the list.
  for (std::size_t i = buffList.size(); i-- > 0;)
    if (i < buffList.size()) RecycleBuff(i, true);
  mAddDamageSkillIDs->clear();
  mAddDamageValue->clear();
  mAddDamageValuePer->clear();
  // With the list empty this brings the mask to NONE and the aggregates to 0 and syncs the unit.
  // Anything that joins meanwhile is dropped by the loop below.
  AfterChange();
  while (!buffList.empty()) RecycleBuff(buffList.size() - 1, false);
  ClearBuffState();
  // Queued entries may already be in the list (and now pooled): drop the queue without giving them back twice.
  cacheBuffList.clear();
}

}  // namespace game
