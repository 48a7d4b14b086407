// Wave activation and the monster side's unit lookups, which skills, buffs, aggro and AI rules ask for.
#include <algorithm>

#include "combat/rules/plot_fight_talk_mgr.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/monster.h"
#include "data/checkpoint_cfg.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "presentation/camera_shot_mgr.h"
#include "presentation/effect_mgr.h"

namespace game {

namespace {

constexpr std::int32_t kTriggerEffect = 365;

// Searches in list order from index `from` and skips references that are no longer alive. If
// `from` is past the end, or nothing passes the test, the caller gets an empty reference.
EntityRef FirstWhere(const EntityList& units, std::size_t from, const auto& test) {
  for (std::size_t i = from; i < units.size(); ++i)
    if (CombatEntity* u = units[i].Alive(); u && test(*u)) return units[i];
  return {};
}

// The unit with the smallest key; an earlier unit wins a tie.
EntityRef Least(const EntityList& units, const auto& key) {
  EntityRef best;
  float bestKey = 0;
  for (const auto& ref : units) {
    CombatEntity* u = ref.Alive();
    if (!u) continue;
    const float k = key(*u);
    // The first living unit is taken whatever its key, so the starting 0 in bestKey is no
    // threshold and negative keys work. Keys 5, 3, 3 pick the second unit, because only a strictly
    // smaller key replaces the best.
    if (!best || k < bestKey) best = ref, bestKey = k;
  }
  return best;
}

EntityList FriendSide() {
  EntityList units;
  // Heroes are left out while a camera shot runs. Otherwise they stand ahead of the friend NPCs,
  // which matters to searches that take the first match.
  if (!CameraShotMgr::Instance().isCameraShotRunning) units = HeroMgr::instance().GetAllHero();
  const EntityList& friends = NpcMgr::instance().GetAllFriendNpc();
  units.insert(units.end(), friends.begin(), friends.end());
  return units;
}

std::int32_t CountWhere(const EntityList& units, const auto& test) {
  return static_cast<std::int32_t>(std::count_if(units.begin(), units.end(), [&](const EntityRef& ref) {
    CombatEntity* u = ref.Alive();
    return u && test(*u);
  }));
}

}  // namespace

// ---- Activation. ----

std::vector<std::int32_t> NpcMgr::Activate(EntityList& units, const EntityRef& main) {
  std::vector<std::int32_t> ids;
  for (const auto& ref : EntityList(units)) {  // an activation may run rules that edit the list
    CombatEntity* unit = ref.Alive();
    // The id is noted before the unit's trigger runs, and also for units that were attacking
    // already, so the result names every unit found alive in the walk.
    if (unit) ids.push_back(unit->id);
    // Monsters get the trigger on every call, with no isAttack test here. A dead reference yields
    // a null pointer, which the cast passes on as null and the other branch rejects.
    if (auto* monster = dynamic_cast<Monster*>(unit)) {
      monster->OnTriggerFun(main, kTriggerEffect);
    } else if (unit && !unit->isAttack) {  // a unit of no monster kind has only the base activation
      unit->isAttack = true;
      unit->OnTriggerFun(kTriggerEffect);
    }
  }
  return ids;
}

// Tells the plot talk which units were activated and which living heroes face them; without a
// checkpoint it reports id 0.
void NpcMgr::RaiseRoundActive(std::vector<std::int32_t> activeNpcs) const {
  checkpointCfg* checkpoint = CombatLink::Current().checkpoint();
  std::vector<std::int32_t> team;
  for (const auto& ref : HeroMgr::instance().GetAllHeros())
    if (CombatEntity* hero = ref.Alive()) team.push_back(hero->id);
  PlotFightTalkMgr::TriggerNpcActive(checkpoint ? static_cast<std::int32_t>(checkpoint->id) : 0, std::move(activeNpcs),
                                     std::move(team));
}

// The argument is evaluated first, so the whole wave is active before the plot talk hears of it.
void NpcMgr::OnTriggerNpcs(const EntityRef& main) { RaiseRoundActive(Activate(curNpcList, main)); }

void NpcMgr::OnTriggerOthers(const EntityRef& main) {
  RaiseRoundActive(Activate(curOtherlist, main));
  CreatNextOtherList();  // the next 'others' wave waits as soon as this one is under way
}

// The returned ids are dropped on purpose of the call's shape: these units are activated without a
// plot talk event.
void NpcMgr::OnTriggerUnfinish(const EntityRef& main) { Activate(curUnFinishList, main); }

// ---- Lookups. ----

EntityRef NpcMgr::GetNpc(std::int32_t id) const {
  auto withId = [id](CombatEntity& u) { return u.id == id; };
  // The list order is the priority: an id found among both monsters and friends answers with the
  // monster. The current-wave lists are not searched.
  for (const EntityList* list : {&monsterList, &friendsList, &neutralList, &aniShowNpcList})
    if (EntityRef found = FirstWhere(*list, 0, withId)) return found;
  return {};
}

EntityRef NpcMgr::GetHostilNpcById(std::int32_t id) const {
  return FirstWhere(NpcMgr::instance().GetAllMonsters(), 0, [id](CombatEntity& u) { return u.id == id; });
}

// Searches the friend side, heroes included, and not neutralList. Id 0 matches any unit, so it
// returns the first living one: a hero if there is one and no camera shot is running.
EntityRef NpcMgr::GetNeutralNpcById(std::int32_t id) const {
  return FirstWhere(FriendSide(), 0, [id](CombatEntity& u) { return id == 0 || u.id == id; });
}

EntityRef NpcMgr::GetHurtMaxNpc() const {
  // The damage is negated so that the smallest key means the largest damage: 10, 40, 40 become
  // -10, -40, -40 and the second unit wins.
  return Least(NpcMgr::instance().GetAllMonsters(), [](CombatEntity& u) { return -u.totalDamage; });
}

// Takes the first living auxiliary in list order, without comparing it to others.
EntityRef NpcMgr::GetCureNpc() const {
  return FirstWhere(NpcMgr::instance().GetAllMonsters(), 0,
                    [](CombatEntity& u) { return u.heromajor == HERO_TYPE::HT_AUXILIARY; });
}

// This and GetSexNpc never answer the first hostile: the search starts at the second.
EntityRef NpcMgr::GetRemoteNpc() const {
  return FirstWhere(NpcMgr::instance().GetAllMonsters(), 1, [](CombatEntity& u) { return u.atkType == 1; });
}

EntityRef NpcMgr::GetHPMinNpc() const {
  // Compares PerHP() and not the raw HP, so a unit's size does not decide. Equal values go to the
  // earlier unit.
  return Least(NpcMgr::instance().GetAllMonsters(), [](CombatEntity& u) { return static_cast<float>(u.PerHP()); });
}

EntityRef NpcMgr::GetNearestNpc(const CombatEntity& entity) const {
  // Read once up front, so every distance is measured from the same point.
  const wf::Vector3 at = entity.position();
  return Least(NpcMgr::instance().GetAllMonsters(), [at](CombatEntity& u) { return wf::Distance(u.position(), at); });
}

EntityRef NpcMgr::GetSexNpc(std::int32_t sexType) const {
  return FirstWhere(NpcMgr::instance().GetAllMonsters(), 1,
                    [sexType](CombatEntity& u) { return static_cast<std::int32_t>(u.sexType) == sexType; });
}

// Living units of the current wave, without portals and barrier gates. The result is a new list,
// so a caller may edit it without touching curNpcList.
EntityList NpcMgr::GetPathNpc() const {
  EntityList units;
  for (const auto& ref : curNpcList)
    if (CombatEntity* u = ref.Alive(); u && u->unitType() != UnitType::Portal && u->unitType() != UnitType::BarrierGate)
      units.push_back(ref);
  return units;
}

// Base of the intelligence, element and country checks below, which therefore see only hero NPCs
// that are alive and in the current wave.
EntityList NpcMgr::GetHeroNpcList() const {
  EntityList units;
  for (const auto& ref : curNpcList)
    if (CombatEntity* u = ref.Alive(); u && u->unitType() == UnitType::HeroNPC) units.push_back(ref);
  return units;
}

std::int32_t NpcMgr::GetHeroIntelligenceNum(std::int32_t intelligence) const {
  return CountWhere(GetHeroNpcList(), [intelligence](CombatEntity& u) { return u.IntelligenceTip == intelligence; });
}

bool NpcMgr::IsThreeElement(std::int32_t element) const {
  const EntityList units = GetHeroNpcList();
  // With fewer than three hero NPCs the count cannot reach three, so the walk is spared. Four hero
  // NPCs of which three share the element pass.
  return units.size() >= 3 &&
         CountWhere(units, [element](CombatEntity& u) { return static_cast<std::int32_t>(u.element) == element; }) >= 3;
}

bool NpcMgr::IsThreeCountry(std::int32_t contyr) const {
  const EntityList units = GetHeroNpcList();
  return units.size() >= 3 && CountWhere(units, [contyr](CombatEntity& u) { return u.country == contyr; }) >= 3;
}

bool NpcMgr::IsAllElement() const {
  const EntityList units = GetHeroNpcList();
  // Exactly four units and none of the four elements missing means one unit of each. Five units
  // fail even if they cover all elements.
  if (units.size() != 4) return false;
  for (HERO_ELEMENT e : {HERO_ELEMENT::HE_WIND, HERO_ELEMENT::HE_RAY, HERO_ELEMENT::HE_WATER, HERO_ELEMENT::HE_FIRE})
    if (CountWhere(units, [e](CombatEntity& u) { return u.element == e; }) == 0) return false;
  return true;
}

void NpcMgr::ClearFriendNpcEff() {
  // The effect is addressed by the transform's instance id, so only living friends can be reached.
  // They stay in friendsList.
  for (const auto& ref : friendsList)
    if (CombatEntity* u = ref.Alive()) EffectMgr::Instance().SetViewEffect(u->transform().GetInstanceID(), false);
}

}  // namespace game
