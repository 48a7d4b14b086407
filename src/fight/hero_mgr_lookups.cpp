// The hero lookups that skills, buffs, aggro and AI rules use, and the orderings kept for the script layer. Ties
// go to the earlier hero of the list.
#include <set>

#include "combat/units/combat_entity.h"
#include "combat/units/hero.h"
#include "core/elist.h"
#include "fight/hero_mgr.h"

namespace game {

namespace {

// The unit with the highest score among the alive heroes from `first` on; a tie keeps the earlier one. With
// `aboveZero` a score must beat 0 to count.
template <class Score>
EntityRef Best(const EntityList& heroes, Score score, bool aboveZero = false, std::size_t first = 0) {
  // An empty best, not the 0 in bestScore, marks that nothing is chosen yet, so the first alive
  // hero is taken even with a negative score.
  EntityRef best;
  float bestScore = 0;
  for (std::size_t i = first; i < heroes.size(); ++i) {
    CombatEntity* u = heroes[i].Alive();
    if (!u) continue;
    const float s = score(*u);
    // Scores of -0.7 then -0.4 pick the second hero: the first enters because best is empty, then
    // -0.4 > -0.7 replaces it. The strict comparison is what keeps the earlier hero on a tie. With
    // aboveZero only the first pick needs the extra test, as later ones must beat a score already
    // above 0.
    if ((best.IsEmpty() && (!aboveZero || s > 0)) || (!best.IsEmpty() && s > bestScore))
      best = heroes[i], bestScore = s;
  }
  return best;
}

// The start index counts list slots, not alive heroes: starting at 1 passes over slot 0 even when
// its hero is gone.
template <class Pred>
EntityRef First(const EntityList& heroes, Pred pred, std::size_t first = 0) {
  for (std::size_t i = first; i < heroes.size(); ++i)
    if (CombatEntity* u = heroes[i].Alive(); u && pred(*u)) return heroes[i];
  return {};
}

template <class Pred>
std::int32_t Count(const EntityList& heroes, Pred pred) {
  std::int32_t n = 0;
  for (const auto& ref : heroes)
    if (CombatEntity* u = ref.Alive(); u && pred(*u)) ++n;
  return n;
}

std::int32_t Alive(const EntityList& heroes) {
  return Count(heroes, [](const CombatEntity&) { return true; });
}

}  // namespace

EntityRef HeroMgr::GetHeroByID(std::int32_t id) const {
  return First(herolist, [&](const CombatEntity& u) { return u.id == id; });
}

// When nobody has dealt damage this still gives the first alive hero, whereas GetTotalDamageHero
// gives none.
EntityRef HeroMgr::GetHurtMaxHero() const {
  return Best(herolist, [](const CombatEntity& u) { return u.totalDamage; });
}

EntityRef HeroMgr::GetTotalDamageHero() const {
  return Best(
      herolist, [](const CombatEntity& u) { return u.totalDamage; }, true);
}

// The search starts at slot 1, so the hero in slot 0 is not returned even if its heromajor
// matches.
EntityRef HeroMgr::GetCureHero() const {
  return First(
      herolist, [](const CombatEntity& u) { return u.heromajor == HERO_TYPE::HT_AUXILIARY; }, 1);
}

EntityRef HeroMgr::GetRemoteHero() const {
  return First(herolist, [](const CombatEntity& u) { return u.atkType == 1; });
}

EntityRef HeroMgr::GetDefenseHero(const EntityRef&) const {
  return First(
      herolist, [](const CombatEntity& u) { return u.dutytype == 2; }, 1);
}

// Negating turns the search for the highest score into one for the lowest: PerHP of 40 and 70
// score -40 and -70, and -40 wins.
EntityRef HeroMgr::GetHPMinHero() const {
  return Best(herolist, [](const CombatEntity& u) { return -static_cast<float>(u.PerHP()); });
}

EntityRef HeroMgr::GetNearestHero(const CombatEntity& entity) const { return GetNearestHero(entity.position()); }

EntityRef HeroMgr::GetNearestHero(wf::Vector3 pos) const {
  return Best(herolist, [&](const CombatEntity& u) { return -wf::Distance(u.position(), pos); });
}

EntityRef HeroMgr::GetHeroBySex(std::int32_t sexType) const {
  return First(herolist, [&](const CombatEntity& u) { return static_cast<std::int32_t>(u.sexType) == sexType; });
}

std::int32_t HeroMgr::GetHeroIntelligenceNum(std::int32_t intelligence) const {
  return Count(herolist, [&](const CombatEntity& u) { return u.IntelligenceTip == intelligence; });
}

// Three or more matching heroes are enough, and those no longer alive do not count.
bool HeroMgr::IsThreeElement(std::int32_t element) const {
  return Alive(herolist) >= 3 &&
         Count(herolist, [&](const CombatEntity& u) { return static_cast<std::int32_t>(u.element) == element; }) >= 3;
}

bool HeroMgr::IsThreeCountry(std::int32_t contyr) const {
  return Alive(herolist) >= 3 && Count(herolist, [&](const CombatEntity& u) { return u.country == contyr; }) >= 3;
}

// Each hero adds one element, so fewer than four alive heroes cannot pass. Elements outside the
// four listed are collected but do not affect the answer.
bool HeroMgr::IsAllElement() const {
  std::set<HERO_ELEMENT> present;
  for (const auto& ref : herolist)
    if (CombatEntity* u = ref.Alive()) present.insert(u->element);
  for (HERO_ELEMENT e : {HERO_ELEMENT::HE_WIND, HERO_ELEMENT::HE_RAY, HERO_ELEMENT::HE_WATER, HERO_ELEMENT::HE_FIRE})
    if (!present.count(e)) return false;
  return true;
}

// The captain's target takes precedence. Without a captain or a target of his, the first alive
// hero in list order that has one decides, so the team keeps a common target.
EntityRef HeroMgr::GetMainTarget() const {
  if (Hero* c = captain.Alive())
    if (auto t = c->atkTarget()) return t;
  for (const auto& ref : herolist)
    if (CombatEntity* u = ref.Alive())
      if (auto t = u->atkTarget()) return t;
  return {};
}

// Gives the position of the alive hero farthest from the point. A hero standing exactly on it
// scores 0 and does not count; if no other is left the result is the world origin, which callers
// cannot tell from a real position.
wf::Vector3 HeroMgr::GetFlyHeroPos(wf::Vector3 point) const {
  EntityRef far = Best(
      herolist, [&](const CombatEntity& u) { return wf::Distance(u.position(), point); }, true);
  CombatEntity* u = far.Alive();
  return u ? u->position() : wf::Vector3{0, 0, 0};
}

// The list may hold null records, which are passed over.
HeroUnitPtr HeroMgr::GetHeroUnit(const HeroUnitList& units, std::int32_t id) {
  for (const auto& unit : units)
    if (unit && static_cast<std::int32_t>(unit->id()) == id) return unit;
  return nullptr;
}

void HeroMgr::HeroListSort(std::vector<wf::Ref<Hero>>& list) {
  EList::Sort(list, [](const wf::Ref<Hero>& x, const wf::Ref<Hero>& y) {
    const Hero* a = x.Alive();
    const Hero* b = y.Alive();
    if (!a || !b) return -1;
    return a->atkType < b->atkType || (b->isCaptain() && b->atkType > 0) ? 1 : -1;
  });
}

// Returns -1 when hero1 goes first and 1 when hero2 does. The keys apply in order: captain,
// defender, damageType 1 before 2, then higher atkPower within the same type.
std::int32_t HeroMgr::HeroListSort(const Hero& hero1, const Hero& hero2) {
  if (hero1.isCaptain()) return -1;
  if (hero2.isCaptain()) return 1;
  auto defender = [](const Hero& h) {
    return h.heromajor == HERO_TYPE::HT_PHY_DEFENSE || h.heromajor == HERO_TYPE::HT_MAG_DEFENSE;
  };
  if (defender(hero1) != defender(hero2)) return defender(hero1) ? -1 : 1;
  // Power is compared only between heroes of the same type: type 1 with 500 power still precedes
  // type 2 with 900. If neither hero has the type, the next one is tried, and two heroes of
  // neither type tie.
  for (std::int32_t type : {1, 2}) {
    const bool a = hero1.damageType == type, b = hero2.damageType == type;
    if (a != b) return a ? -1 : 1;
    if (!a) continue;
    if (hero1.atkPower != hero2.atkPower) return hero1.atkPower > hero2.atkPower ? -1 : 1;
    if (hero2.heromajor == HERO_TYPE::HT_AUXILIARY) return 1;
    if (hero1.heromajor == HERO_TYPE::HT_AUXILIARY) return -1;
    return 0;
  }
  return 0;
}

}  // namespace game
