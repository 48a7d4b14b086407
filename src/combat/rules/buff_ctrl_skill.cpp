// Skill buffs: the rolls of a skill's buff entries at one moment of a cast, the target rules that pick their
// receivers, and the landing of one buff on one receiver.
#include <array>
#include <optional>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/fight_enum.h"
#include "combat/rules/fight_formula.h"
#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "platform/base/random.h"

namespace game {

namespace {

using FightEnum::ESkillBuffEvent;
using FightEnum::ESkillBuffTarget;
using T = ESkillBuffTarget;

constexpr std::int32_t kLabelResist = 8;
constexpr std::int32_t kSmartTip = 5;

// What one target rule needs: the caster, its squad, its hit list.
struct Cast {
  CombatEntity& caster;
  std::int32_t id;
  std::int32_t hit;
  Skill& skill;
  // Filled by the id overload of AddSkillBuff only for rules that read it; for the other rules it
  // stays empty, so a rule must not take an empty squad as "no allies".
  UnitList squad;
};

// The receiver's controller is looked up again on each pass, because an earlier add may have taken
// it away; the remaining repeats are then dropped. A times of 0 gives nothing.
void Give(Cast& c, CombatEntity* receiver, std::int32_t times = 1) {
  for (std::int32_t i = 0; i < times; ++i) {
    if (!receiver || !receiver->buffCtrl) return;
    auto ctrl = receiver->buffCtrl;  // held: the add may kill the receiver
    ctrl->AddSkillBuff(c.id, c.hit, &c.caster, &c.skill);
  }
}

// Each handle is resolved just before its own turn, so a unit that died from a buff given earlier
// in the same walk is passed over.
void GiveEach(Cast& c, const UnitList& units, std::int32_t times = 1) {
  for (auto& ref : units) Give(c, ref.Alive(), times);
}

UnitList HitUnits(Cast& c) {
  return c.caster.fightCtrl ? c.caster.fightCtrl->hitList : UnitList{};  // a copy: an add may break the cast
}

// The result is used as a repeat count, not as a condition: with two matching members SmartSelf
// lands the buff twice on the caster, and with none it lands nothing.
std::int32_t SmartCount(const UnitList& squad) {
  std::int32_t n = 0;
  for (auto& ref : squad)
    if (auto* u = ref.Raw(); u && !ref.IsEmpty() && u->IntelligenceTip == kSmartTip) ++n;
  return n;
}

// Slot 0 of the array is never set, because elements count from 1 and values outside 1 to 4 are
// ignored. A unit has one element, so a squad of fewer than four cannot pass.
bool AllElements(const UnitList& squad) {
  bool seen[5] = {};
  for (auto& ref : squad)
    if (auto* u = ref.Raw(); u && !ref.IsEmpty()) {
      const auto e = static_cast<std::int32_t>(u->element);
      if (e >= 1 && e <= 4) seen[e] = true;
    }
  return seen[1] && seen[2] && seen[3] && seen[4];
}

// The key function picks the attribute, so elements and countries share one count. Three is a
// minimum: four members with the value pass as well, two do not.
template <class Key>
bool ThreeOf(const UnitList& squad, Key key, std::int32_t value) {
  std::int32_t n = 0;
  for (auto& ref : squad)
    if (auto* u = ref.Raw(); u && !ref.IsEmpty() && key(*u) == value) ++n;
  return n >= 3;
}

std::int32_t ElementOf(const CombatEntity& u) { return static_cast<std::int32_t>(u.element); }
std::int32_t CountryOf(const CombatEntity& u) { return u.country; }

void Self(Cast& c) { Give(c, &c.caster); }
void HitTarget(Cast& c) { GiveEach(c, HitUnits(c)); }
void SmartSelf(Cast& c) { Give(c, &c.caster, SmartCount(c.squad)); }
void SmartHit(Cast& c) { GiveEach(c, HitUnits(c), SmartCount(c.squad)); }
void ElementsSelf(Cast& c) {
  if (AllElements(c.squad)) Give(c, &c.caster);
}
void ElementsHit(Cast& c) {
  if (AllElements(c.squad)) GiveEach(c, HitUnits(c));
}
void SmartAll(Cast& c) { GiveEach(c, c.squad, SmartCount(c.squad)); }
void ElementsAll(Cast& c) {
  if (AllElements(c.squad)) GiveEach(c, c.squad);
}
// The caster's attack power is stored on the link before the first buff lands. Besides the
// hostiles present now, the buff id is also registered on the link as a global buff.
void AllMonsters(Cast& c) {
  auto& link = CombatLink::Current();
  link.set_scrAtkInAllBuff(c.caster.atkPower);
  GiveEach(c, link.GetAllHostiles());
  link.AddGlobalBuff(c.id);
}
template <std::int32_t Element>
void ElementSquad(Cast& c) {
  if (ThreeOf(c.squad, ElementOf, Element)) GiveEach(c, c.squad);
}
template <std::int32_t Country>
void CountrySquad(Cast& c) {
  if (ThreeOf(c.squad, CountryOf, Country)) GiveEach(c, c.squad);
}
void SelfAll(Cast& c) { GiveEach(c, c.squad); }
// The comparison is strict, so of two allies with the same HP share the one listed first is kept.
// With no living ally the pointer stays null and Give does nothing.
void WeakestAlly(Cast& c) {
  CombatEntity* weakest = nullptr;
  for (auto& ref : CombatLink::Current().GetAllAlly(c.caster)) {
    auto* u = ref.Alive();
    if (u && (!weakest || u->PerHP() < weakest->PerHP())) weakest = u;
  }
  Give(c, weakest);
}

using Rule = void (*)(Cast&);

// The table starts as all null, so a target without a set call keeps a null slot, which
// AddSkillBuff tests before calling. Evaluation happens at compile time, so an enum value of 20 or
// more fails the build until the array size is raised in both places.
constexpr std::array<Rule, 20> MakeRules() {
  std::array<Rule, 20> t{};
  auto set = [&t](T target, Rule r) { t[static_cast<std::size_t>(target)] = r; };
  set(T::SELF, Self);
  set(T::HIT_TARGET, HitTarget);
  set(T::SS_ADDBUFF_SELF, SmartSelf);
  set(T::SS_ADDBUFF_HIT, SmartHit);
  set(T::ALL_ELEMENT_SELF, ElementsSelf);
  set(T::ALL_ELEMENT_HIT, ElementsHit);
  set(T::SS_ADDBUFF_ALL, SmartAll);
  set(T::ALL_ELEMENT_ALL, ElementsAll);
  set(T::ADDBUFF_ALLMONSTER, AllMonsters);
  set(T::LEI_ADDBUFF_ALL, ElementSquad<2>);
  set(T::HUO_ADDBUFF_ALL, ElementSquad<4>);
  set(T::FENG_ADDBUFF_ALL, ElementSquad<1>);
  set(T::SHUI_ADDBUFF_ALL, ElementSquad<3>);
  set(T::WEI_ADDBUFF_ALL, CountrySquad<1>);
  set(T::SHU_ADDBUFF_ALL, CountrySquad<2>);
  set(T::WU_ADDBUFF_ALL, CountrySquad<3>);
  set(T::QUN_ADDBUFF_ALL, CountrySquad<4>);
  set(T::SELF_ALL, SelfAll);
  set(T::SELF_HP_MIM, WeakestAlly);
  return t;
}

constexpr std::array<Rule, 20> kRules = MakeRules();

// A skill row's list may be absent; a short or absent list counts a missing entry as the fallback.
template <class V>
V At(const std::optional<std::vector<V>>& list, std::size_t i, V fallback) {
  return list && i < list->size() ? (*list)[i] : fallback;
}

}  // namespace

void BuffCtrl::AddSkillBuff(Skill& skill, ESkillBuffEvent buffEvent, bool isMutex) {
  if (!skill.buffid || skill.buffid->empty() || !Owner()) return;
  // The caller keeps the skill alive; its lists are read by index again after every add.
  auto& random = wf::Random::Instance();
  // An exclusive cast draws once and compares that single number with a growing sum; otherwise
  // each entry draws for itself in the loop below.
  const std::int32_t mutexRoll = isMutex ? random.Range(0, 10000) : 0;
  std::int32_t runningSum = 0;
  for (std::size_t i = 0; i < skill.buffid->size(); ++i) {
    // Short parallel lists count a missing entry as 0.
    if (At(skill.buffevent, i, ESkillBuffEvent{}) != buffEvent) continue;
    const std::int32_t chance = At(skill.buffprob, i, 0);
    const ESkillBuffTarget target = At(skill.bufftarget, i, ESkillBuffTarget{});
    const std::int32_t id = (*skill.buffid)[i];
    if (isMutex) {
      runningSum += chance;
      // With matching chances 3000 and 5000, a roll of 4200 passes the first entry (4200 >= 3000)
      // and takes the second (4200 < 8000), while a roll of 9000 takes neither. Only entries of
      // this event add to the sum.
      if (mutexRoll >= runningSum) continue;
      AddSkillBuff(id, target, skill.buffHitPer, skill);
      return;
    }
    // Rolls start at 0, so an entry with chance 0, or with no chance listed, never lands.
    if (random.Range(0, 10000) < chance) AddSkillBuff(id, target, skill.buffHitPer, skill);
    // The add may have ended the owner, and later entries would then have no caster.
    if (!Owner()) return;
  }
}

void BuffCtrl::AddSkillBuff(std::int32_t id, ESkillBuffTarget target, std::int32_t skillBuffHit, Skill& skill) {
  auto* caster = Owner();
  const auto index = static_cast<std::size_t>(target);
  // A negative target turns into a huge index in the cast to size_t, so the one upper bound check
  // rejects it too.
  if (!caster || index >= kRules.size() || !kRules[index]) return;
  Cast cast{*caster, id, skillBuffHit, skill, {}};
  // These four rules never read the squad, so the lookup is spared. A rule that starts to use it
  // must be taken out of this condition.
  if (index != static_cast<std::size_t>(T::SELF) && index != static_cast<std::size_t>(T::HIT_TARGET) &&
      index != static_cast<std::size_t>(T::ADDBUFF_ALLMONSTER) && index != static_cast<std::size_t>(T::SELF_HP_MIM))
    cast.squad = CombatLink::Current().GetSquad(*caster);
  kRules[index](cast);
}

void BuffCtrl::AddSkillBuff(std::int32_t id, std::int32_t skillBuffHit, CombatEntity* src, Skill*) {
  auto* u = Owner();
  if (!u) return;
  auto* row = CSDatacfgManager::Instance().GetbuffCfg(id);
  if (!row) {
    const bool hero = src && IsHeroSide(src->unitType());
    EDebug::Log(EString::EFormat("buff表里找不到buff id：{0} {1}：{2}", id, hero ? "HERO" : "NPC", src ? src->id : 0));
    return;
  }
  // Without a source the owner counts as its own giver, here and when the buff is stored at the
  // end.
  const CombatEntity& giver = src ? *src : *u;
  auto buff = MakeBuff(row, giver.awakenLv, giver.controlBuffTimeBonus, giver.controlBuffTimeBonusPer);
  // From here on each way out must either release the buff or hand it to CachaBuffAction.
  if (!FiltrateTarget(*buff)) {
    Release(std::move(buff));
    return;
  }
  if (!FightFormula::IsAddFun(skillBuffHit, row->anti_type, *u, -1)) {
    // The resist label is shown only for anti types 1 to 3; other buffs that fail the hit check
    // vanish without a text.
    if (row->anti_type >= 1 && row->anti_type <= 3) u->PlayHpTextEffect(0.0f, kLabelResist);
    Release(std::move(buff));
    return;
  }
  // AddBuff only borrows the buff and says whether it was accepted; ownership moves in the call
  // after it.
  if (AddBuff(*buff))
    CachaBuffAction(std::move(buff), src ? src : u);
  else
    Release(std::move(buff));
}

}  // namespace game
