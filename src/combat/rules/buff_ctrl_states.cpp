// The state records of the buffs that count hits, roll with a cooldown, remember their giver or act when they
// leave: time bomb, plague dust with its chain buffs, infection, fierce wind and the delayed HP loss, and the
// buff side of near-death protection.
#include <algorithm>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_enum.h"
#include "combat/rules/range_hit.h"
#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "data/combat_cfg.h"
#include "data/skill_cfg.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"

namespace game {

namespace {

using F = BuffEnum::EBuffFunType;
constexpr std::int32_t kNormalAttackType = 2;

// Null counts as not living, so callers can pass a lookup result straight in.
bool Living(const CombatEntity* u) { return u && !u->isDeath; }

}  // namespace

// ---- Records. ----

void BuffCtrl::AddBuffState(const Buff& buff, EBuffState state) {
  // One record per buff id: a repeated add leaves the existing record, with its count and timer,
  // as it is. RemoveBuffState relies on this when it erases a single id.
  if (std::find(buffStateIDList.begin(), buffStateIDList.end(), buff.id) != buffStateIDList.end()) return;
  const buffCfg* row = buff.buffDB;
  if (!row) return;
  auto record = ObjectPool<BuffState>::GetObj();
  const auto* src = ReadableSource(buff.src);
  // The second to fourth parameters are taken only if the matching fun column marks them as state
  // parameters; otherwise they are 0, which the actions below mostly read as "nothing to give".
  // Only the source's id is kept, not a handle, with 0 for no readable source.
  record->Setup(buff.id, state, row->para1,
                row->fun2 == static_cast<std::int32_t>(F::STATE_BUFF_PARA2) ? row->para2 : 0,
                row->fun3 == static_cast<std::int32_t>(F::STATE_BUFF_PARA3) ? row->para3 : 0,
                row->fun4 == static_cast<std::int32_t>(F::STATE_BUFF_PARA4) ? row->para4 : 0, src ? src->id : 0);
  buffStateList.push_back(std::move(record));
  buffStateIDList.push_back(buff.id);
}

// Returns the live records, so a change to a count or timer through them stays in the controller.
// The clone variants below return separate objects for readers that must not touch or depend on
// the live ones.
std::vector<std::shared_ptr<BuffState>> BuffCtrl::GetBuffState(EBuffState state) const {
  std::vector<std::shared_ptr<BuffState>> found;
  for (auto& r : buffStateList)
    if (r->buffState == state) found.push_back(r);
  return found;
}

std::vector<std::shared_ptr<BuffState>> BuffCtrl::GetBuffStateByClone(EBuffState state, std::int32_t buffID) const {
  std::vector<std::shared_ptr<BuffState>> found;
  for (auto& r : buffStateList)
    if (r->buffState == state && r->buffID == buffID) found.push_back(r->Clone());
  return found;
}

std::vector<std::shared_ptr<BuffState>> BuffCtrl::GetBuffStateByClone(EBuffState state) const {
  std::vector<std::shared_ptr<BuffState>> found;
  for (auto& r : buffStateList)
    if (r->buffState == state) found.push_back(r->Clone());
  return found;
}

void BuffCtrl::RemoveBuffState(std::size_t index) {
  if (index >= buffStateList.size()) return;
  // This handle keeps the record alive past the erase, since its buff id is still needed and the
  // object goes back to the pool last.
  auto record = buffStateList[index];
  buffStateList.erase(buffStateList.begin() + static_cast<std::ptrdiff_t>(index));
  auto id = std::find(buffStateIDList.begin(), buffStateIDList.end(), record->buffID);
  if (id != buffStateIDList.end()) buffStateIDList.erase(id);
  ObjectPool<BuffState>::Recycle(std::move(record));
}

// Walking from the back keeps the indices still to be visited valid after an erase; the size is
// tested again in case a removal shortened the list further.
void BuffCtrl::RemoveBuffStateByID(std::int32_t id) {
  for (std::size_t i = buffStateList.size(); i-- > 0;)
    if (i < buffStateList.size() && buffStateList[i]->buffID == id) RemoveBuffState(i);
}

void BuffCtrl::RemoveBuffStateByState(EBuffState state) {
  for (std::size_t i = buffStateList.size(); i-- > 0;)
    if (i < buffStateList.size() && buffStateList[i]->buffState == state) RemoveBuffState(i);
}

void BuffCtrl::ClearBuffState() {
  while (!buffStateList.empty()) RemoveBuffState(buffStateList.size() - 1);
  buffStateIDList.clear();
  // Bombs already captured by CheckTimeBomb are dropped as well, so a later TimeBombAction sets
  // nothing off.
  timeBombBuffState.clear();
}

// The record holds only an id, so the owner's side decides where to search: a hero-side owner
// looks among the NPCs, any other owner among the heroes. The giver is thus taken to be an
// opponent, and one no longer alive yields null.
CombatEntity* BuffCtrl::OppositeSource(std::int32_t srcID) const {
  auto* u = Owner();
  if (!u) return nullptr;
  auto& link = CombatLink::Current();
  auto found = IsHeroSide(u->unitType()) ? link.GetNpc(srcID) : link.GetHeroByID(srcID);
  return found.Alive();
}

// ---- Time bomb. ----

void BuffCtrl::CheckTimeBomb(std::int32_t id) {
  // Must run while the record is still in the list. It stores copies, so TimeBombAction can work
  // after the buff and its record are gone.
  if (!HasBuffState(EBuffState::TIME_BOMB)) return;
  for (auto& r : buffStateList)
    if (r->buffState == EBuffState::TIME_BOMB && r->buffID == id) timeBombBuffState.push_back(r->Clone());
}

void BuffCtrl::TimeBombAction() {
  // The captured bombs move to a local list first, so a call nested inside one of the adds finds
  // the member empty and does not set the same bomb off twice.
  auto captured = std::move(timeBombBuffState);
  timeBombBuffState.clear();
  for (auto& bomb : captured) {
    auto* carrier = Owner();
    // Read again for each bomb, because the one before may have ended the carrier.
    if (!carrier) break;
    auto* source = OppositeSource(bomb->srcID);
    if (!Living(source)) continue;
    RangeHit::HitList victims;
    // The first parameter is a radius in ten-thousandths: 30000 gives a circle of 3.0 around the
    // carrier. The hits are resolved for the bomb's giver, not for the carrier.
    RangeHit::CircleHit(carrier->position(), static_cast<float>(bomb->para1) / 10000, *source, victims, false);
    if (bomb->para3 > 0)
      CombatLink::Current().PlayEffect(bomb->para3, *carrier, 0, carrier->position(), wf::Ref<CombatEntity>(carrier),
                                       false, 1);
    wf::Ref<CombatEntity> from(source);
    for (auto& ref : victims) {
      auto* v = ref.Alive();
      if (!v || !v->buffCtrl) continue;
      auto ctrl = v->buffCtrl;
      // The giver is resolved anew for each add, since a buff on one victim may end it. The first
      // buff is still given then, while the second needs the giver alive.
      ctrl->AddBuff(bomb->para2, from.Alive());
      if (bomb->para4 > 0 && from.Alive()) ctrl->AddBuff(bomb->para4, from.Alive());
    }
  }
}

// ---- Plague dust. ----

void BuffCtrl::CheckPlagueDust(CombatEntity*) {
  auto* u = Owner();
  if (!u || !HasBuffState(EBuffState::PLAGUE_DUST)) return;
  wf::Ref<CombatEntity> self(u);
  // Records may leave while the buffs are given: walk copies of the live handles by index.
  auto dusts = GetBuffState(EBuffState::PLAGUE_DUST);
  for (auto& dust : dusts) {
    if (!self.Alive()) return;
    // Holding the handle does not mean the record is still in use: an earlier pass may have
    // removed and recycled it, so it must still be in the list.
    if (std::find(buffStateList.begin(), buffStateList.end(), dust) == buffStateList.end()) continue;
    dust->count += 1;
    // The count wraps to 0 on reaching the threshold, and that 0 is what selects the chain's first
    // parameter below.
    if (dust->count >= dust->para1) {
      dust->count = 0;
      PlagueDustAction(*dust);
    }
    auto chains = GetBuffState(EBuffState::PLAGUE_DUST_BUFF_ID);
    // Chain buffs are given only with exactly one chain record; none or several give nothing.
    if (chains.size() != 1) continue;
    const BuffState& chain = *chains.front();
    std::int32_t give = 0;
    // With a threshold of 4, the hits in turn give the chain's second, third, fourth and then, on
    // the wrap to 0, first parameter. With a higher threshold, counts from 4 up give no chain
    // buff.
    if (dust->count == 1 && chain.para2 > 0)
      give = chain.para2;
    else if (dust->count == 2 && chain.para3 > 0)
      give = chain.para3;
    else if (dust->count == 3 && chain.para4 > 0)
      give = chain.para4;
    else if (dust->count == 0 && chain.para1 > 0)
      give = chain.para1;
    if (give != 0) AddBuff(give, u);
  }
}

void BuffCtrl::PlagueDustAction(const BuffState& record) {
  auto* u = Owner();
  if (!u) return;
  auto enemies = CombatLink::Current().GetAllEnemy(*u, true);
  if (enemies.empty()) return;
  auto& random = wf::Random::Instance();
  // Integer Range must leave out its upper bound for this index to stay inside the list. If the
  // drawn enemy is not alive, nothing is given and no other is drawn.
  auto* target = enemies[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(enemies.size())))].Alive();
  const float r = random.Range(0.0f, 1.0f);
  // One draw splits into three nearly equal parts: 0.2 gives the second parameter, 0.5 the third
  // and 0.9 the fourth.
  const std::int32_t give = r <= 0.333f ? record.para2 : (r <= 0.666f ? record.para3 : record.para4);
  if (target && target->buffCtrl) {
    auto ctrl = target->buffCtrl;
    ctrl->AddBuff(give, u);
  }
}

// ---- Infection. ----

void BuffCtrl::CheckInfection(const Buff& buff) {
  if (!buff.buffDB || buff.buffDB->anti_type < 1 || buff.buffDB->anti_type > 3) return;
  auto* u = Owner();
  if (!u) return;
  const float now = wf::Clock::Instance().time();
  auto records = GetBuffState(EBuffState::INFECTION);
  for (auto& record : records) {
    // The cooldown is in hundredths of a clock unit, so 50 means 0.5, and the time passed must
    // exceed it. A failed roll below leaves the timer alone, so the next buff may try again at
    // once.
    if (now - record->timer <= static_cast<float>(record->para2) * 0.01f) continue;
    const float r = wf::Random::Instance().Range(0.0f, 1.0f);
    // The chance is in ten-thousandths: 2500 passes on draws below 0.25.
    if (r >= static_cast<float>(record->para1) / 10000) continue;
    // Stamped before the spread, so a check that comes back to this record from inside the add
    // meets a running cooldown. It also counts as used when no enemy is found.
    record->timer = now;
    InfectionAction(buff);
  }
}

void BuffCtrl::InfectionAction(const Buff& buff) {
  auto* u = Owner();
  if (!u) return;
  auto enemies = CombatLink::Current().GetAllEnemy(*u, true);
  if (enemies.empty()) return;
  const auto pick = wf::Random::Instance().Range(0, static_cast<std::int32_t>(enemies.size()));
  auto* target = enemies[static_cast<std::size_t>(pick)].Alive();
  if (!target || !target->buffCtrl) return;
  auto ctrl = target->buffCtrl;
  // The same buff id is passed on with this unit as its giver, not the unit that first gave it.
  ctrl->AddBuff(buff.id, u);
}

// ---- Fierce wind. ----

void BuffCtrl::CheckFierceWind(Skill& skill) {
  if (!HasBuffState(EBuffState::FIERCE_WIND)) return;
  auto* row = skill.mpJson();
  // Only skills of the normal attack type trigger the wind, and a skill without a row does not.
  if (!row || row->type != kNormalAttackType) return;
  auto records = GetBuffState(EBuffState::FIERCE_WIND);
  for (auto& record : records) FierceWindAction(*record);
}

void BuffCtrl::FierceWindAction(const BuffState& record) {
  auto* u = Owner();
  if (!u) return;
  // The first parameter names the state an enemy must already carry to be affected; a value that
  // maps to no state ends the action.
  const EBuffState mark = BuffEnum::StateOfBit(record.para1);
  if (mark == EBuffState::NONE) return;
  wf::Ref<CombatEntity> self(u);
  for (auto& ref : CombatLink::Current().GetAllEnemy(*u, true)) {
    auto* enemy = ref.Alive();
    // Giving a buff to an earlier enemy may have ended this unit, so it is tested before its
    // pointer is used again.
    if (!self.Alive()) return;
    if (!enemy || !enemy->buffCtrl || !enemy->buffCtrl->HasBuffState(mark)) continue;
    if (record.para2 > 0) {
      auto ctrl = enemy->buffCtrl;
      ctrl->AddBuff(record.para2, u);
    }
    // The delay grows with distance: 5 units away gives 0.5. At zero distance the delayed buffs
    // are skipped, though the immediate one above has been given.
    const float delay = wf::Distance(u->position(), enemy->position()) / 10;
    if (delay <= 0) continue;
    const bool isHero = IsHeroSide(enemy->unitType());
    wf::Ref<CombatEntity> target(enemy);
    for (std::int32_t later : {record.para3, record.para4}) {
      if (later <= 0) continue;
      // The call captures weak handles and plain values but nothing of the record, which may be
      // gone when it fires. Its id is handed to the unit that started it.
      u->AddDelayId(BehaviourUtil::DelayCall(delay, [self, isHero, target, later] {
        if (auto* unit = self.Alive(); unit && unit->buffCtrl) {
          auto ctrl = unit->buffCtrl;
          ctrl->DalayAddBuff(isHero, target, later);
        }
      }));
    }
  }
}

void BuffCtrl::DalayAddBuff(bool, wf::Ref<CombatEntity> target, std::int32_t buffID) {
  auto* u = Owner();
  auto* t = target.Alive();
  // Both units are tested again on arrival, because either may have died during the delay.
  if (!Living(u) || !Living(t) || !t->buffCtrl) return;
  auto ctrl = t->buffCtrl;
  ctrl->AddBuff(buffID, u);
}

// ---- Delayed HP loss. ----

void BuffCtrl::ReduceHpByBuff() {
  auto records = GetBuffState(EBuffState::REDUCE_HP);
  for (auto& record : records) {
    // An earlier record's loss may have killed the owner, which ends the walk.
    auto* u = Owner();
    if (!Living(u)) return;
    auto* source = OppositeSource(record->srcID);
    if (!Living(source)) continue;
    // The giver's current attack power is used: 2000 with parameters 1500 and 50 gives 2000 * 0.15
    // + 50 = 350. If the giver is dead, its record costs nothing.
    const float loss = source->atkPower * static_cast<float>(record->para1) / 10000 + static_cast<float>(record->para2);
    u->ReduceHP(loss, wf::Ref<CombatEntity>(source), EDamageType::NORMAL);
  }
}

// ---- Near-death protection. ----

std::int32_t BuffCtrl::GetNDPBuffID(std::int32_t id) const {
  // Returns the id of the first protection buff whose parameter matches, not the id passed in. 0
  // means none, and RemoveNDPBuff ignores 0, so the result can be passed to it unchecked.
  for (auto& b : buffList)
    if (b->buffDB && b->buffDB->fun1 == static_cast<std::int32_t>(F::NDP) && b->buffDB->para1 == id) return b->id;
  return 0;
}

void BuffCtrl::RemoveNDPBuff(std::int32_t id) {
  if (id != 0) RemoveBuffByID(id);
}

}  // namespace game
