// The retarget behaviour: a choice of unit by kind, among the hostiles for a friend-side rule and among the
// player's heroes otherwise, then a pull of the unit's aggro toward it.
#include <array>

#include "combat/rules/ai_ctrl.h"
#include "combat/rules/ai_picks.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "data/game_enums.h"
#include "platform/base/maths.h"

namespace game {

namespace ai_picks {

wf::Ref<CombatEntity> ById(const UnitList& units, std::int32_t id) {
  // Alive() tells whether the unit's object still exists, not whether the unit lives, so a dead
  // unit that is still in the list can be found. Where ids repeat, list order decides.
  for (const auto& ref : units)
    if (auto* u = ref.Alive(); u && u->id == id) return ref;
  return {};
}

wf::Ref<CombatEntity> NeutralById(std::int32_t id) {
  UnitList units = CombatLink::Current().GetAllFriendsEntity();
  // The first unit is returned without an Alive() check, so the caller has to make one, as
  // ChangeAtkTarget does. The empty test is needed because front() on an empty list is undefined.
  if (id == 0) return units.empty() ? wf::Ref<CombatEntity>() : units.front();
  return ById(units, id);
}

wf::Ref<CombatEntity> HostileById(std::int32_t id) { return ById(CombatLink::Current().GetAllHostilEntity(), id); }

}  // namespace ai_picks

namespace {

using AIEnum::EAIChangeAtkTarget;

// `side` refers to a list owned by ChangeAtkTarget, so a pick must not keep this struct beyond its
// call.
struct PickCall {
  CombatEntity& unit;
  std::int32_t id;  // the rule's id or sex parameter
  const UnitList& side;
};

using Pick = wf::Ref<CombatEntity> (*)(const PickCall&);

// The unit with the best score; an earlier one wins a tie.
template <class Better>
wf::Ref<CombatEntity> Best(const UnitList& units, Better better) {
  wf::Ref<CombatEntity> best;
  for (const auto& ref : units) {
    CombatEntity* u = ref.Alive();
    if (!u) continue;
    // `better` must be a strict comparison for the earlier unit to win a tie: with damage totals
    // 50, 80, 80 the second unit is taken and the third does not replace it.
    if (!best || better(*u, *best.Alive())) best = ref;
  }
  return best;
}

// The first unit from index `from` on that matches.
template <class Match>
wf::Ref<CombatEntity> FirstFrom(const UnitList& units, std::size_t from, Match match) {
  // A start index past the end is fine: a list with one unit searched from 1 gives no unit.
  for (std::size_t i = from; i < units.size(); ++i)
    if (CombatEntity* u = units[i].Alive(); u && match(*u)) return units[i];
  return {};
}

wf::Ref<CombatEntity> HurtMax(const PickCall& c) {
  return Best(c.side, [](CombatEntity& a, CombatEntity& b) { return a.totalDamage > b.totalDamage; });
}
// Ranks by PerHP, the same figure the Hp condition tests, so a rule's threshold and its pick
// agree.
wf::Ref<CombatEntity> HpMin(const PickCall& c) {
  return Best(c.side, [](CombatEntity& a, CombatEntity& b) { return a.PerHP() < b.PerHP(); });
}
wf::Ref<CombatEntity> Nearest(const PickCall& c) {
  // The unit's position is read once, so every candidate is measured from the same point.
  const wf::Vector3 at = c.unit.position();
  return Best(c.side, [at](CombatEntity& a, CombatEntity& b) {
    return wf::Distance(a.position(), at) < wf::Distance(b.position(), at);
  });
}
bool IsCure(CombatEntity& u) { return u.heromajor == HERO_TYPE::HT_AUXILIARY; }
bool IsRemote(CombatEntity& u) { return u.atkType == 1; }
// The start index differs between the two sides and from one kind to the next, so these functions
// cannot be merged. For the list healer A, fighter B, healer C, CureNpc gives A, while CureHero
// starts at 1 and gives C.
wf::Ref<CombatEntity> CureNpc(const PickCall& c) { return FirstFrom(c.side, 0, IsCure); }
wf::Ref<CombatEntity> CureHero(const PickCall& c) { return FirstFrom(c.side, 1, IsCure); }
wf::Ref<CombatEntity> RemoteNpc(const PickCall& c) { return FirstFrom(c.side, 1, IsRemote); }
wf::Ref<CombatEntity> RemoteHero(const PickCall& c) { return FirstFrom(c.side, 0, IsRemote); }
wf::Ref<CombatEntity> DefenseHero(const PickCall& c) {
  return FirstFrom(c.side, 1, [](CombatEntity& u) { return u.dutytype == 2; });
}
// Here `id` holds a sex number, not a unit id. The first hostile is passed over, while SexHero
// looks at the whole hero list.
wf::Ref<CombatEntity> SexNpc(const PickCall& c) {
  return FirstFrom(c.side, 1, [&c](CombatEntity& u) { return static_cast<std::int32_t>(u.sexType) == c.id; });
}
wf::Ref<CombatEntity> SexHero(const PickCall& c) {
  return FirstFrom(c.side, 0, [&c](CombatEntity& u) { return static_cast<std::int32_t>(u.sexType) == c.id; });
}
// Ignores the side's list and asks the unit's own hatred controller; a unit without one gets no
// target.
wf::Ref<CombatEntity> Hatred(const PickCall& c) {
  auto hatred = c.unit.hatredCtrl;
  return hatred ? hatred->GetMaxHatredEntity() : wf::Ref<CombatEntity>();
}
// A real function and not a null pointer, because ChangeAtkTarget takes a null `friendSide` for an
// unknown kind and would then refuse the heroes' pick of that kind too.
wf::Ref<CombatEntity> None(const PickCall&) { return {}; }
wf::Ref<CombatEntity> HostileWithId(const PickCall& c) { return ai_picks::ById(c.side, c.id); }
// A running camera shot switches the lookup to the show units altogether; neither branch falls
// back on the other.
wf::Ref<CombatEntity> HeroOrShowUnitWithId(const PickCall& c) {
  auto& link = CombatLink::Current();
  return link.IsCameraShotRunning() ? link.GetAniShowNpc(c.id) : link.GetHeroByID(c.id);
}
// Searches the friend-side units whatever list it was given, and an id of 0 takes the first of
// them.
wf::Ref<CombatEntity> NeutralWithId(const PickCall& c) { return ai_picks::NeutralById(c.id); }
wf::Ref<CombatEntity> CaptainOutsideShots(const PickCall&) {
  auto& link = CombatLink::Current();
  return link.IsCameraShotRunning() ? wf::Ref<CombatEntity>() : link.captain();
}
wf::Ref<CombatEntity> Captain(const PickCall&) { return CombatLink::Current().captain(); }
// A camera shot removes only the fallback: a hero with the id is still found during a shot, but
// without one the result is then empty.
wf::Ref<CombatEntity> HeroOrCaptainOutsideShots(const PickCall& c) {
  if (auto hero = CombatLink::Current().GetHeroByID(c.id)) return hero;
  return CaptainOutsideShots(c);
}
wf::Ref<CombatEntity> HeroOrCaptain(const PickCall& c) {
  if (auto hero = CombatLink::Current().GetHeroByID(c.id)) return hero;
  return Captain(c);
}

// Per kind: the pick of a friend-side rule (among the hostiles) and of any other side (among the heroes).
struct PickRow {
  Pick friendSide;
  Pick otherSide;
};

constexpr std::size_t kPickKinds = static_cast<std::size_t>(EAIChangeAtkTarget::IDORCAPTAIN) + 1;

constexpr std::array<PickRow, kPickKinds> MakePickTable() {
  std::array<PickRow, kPickKinds> t{};
  auto at = [&t](EAIChangeAtkTarget kind) -> PickRow& { return t[static_cast<std::size_t>(kind)]; };
  at(EAIChangeAtkTarget::HURT_MAX) = {&HurtMax, &HurtMax};
  at(EAIChangeAtkTarget::CURE) = {&CureNpc, &CureHero};
  at(EAIChangeAtkTarget::HP_MIN) = {&HpMin, &HpMin};
  at(EAIChangeAtkTarget::REMOTE) = {&RemoteNpc, &RemoteHero};
  at(EAIChangeAtkTarget::NEAREST) = {&Nearest, &Nearest};
  at(EAIChangeAtkTarget::HATRED) = {&Hatred, &Hatred};
  at(EAIChangeAtkTarget::DEFENSE) = {&None, &DefenseHero};
  at(EAIChangeAtkTarget::ENEMYID) = {&HostileWithId, &HeroOrShowUnitWithId};
  at(EAIChangeAtkTarget::SEX) = {&SexNpc, &SexHero};
  at(EAIChangeAtkTarget::NEUTRALID) = {&NeutralWithId, &NeutralWithId};
  at(EAIChangeAtkTarget::CAPTAIN) = {&CaptainOutsideShots, &Captain};
  at(EAIChangeAtkTarget::IDORCAPTAIN) = {&HeroOrCaptainOutsideShots, &HeroOrCaptain};
  return t;
}

constexpr auto kPicks = MakePickTable();

}  // namespace

// Picks a unit by kind `tParam1` and turns the unit's aggro to it; false means there was no such
// kind or no target. With 3, 0, 0 on a friend-side unit it goes for the hostile with the lowest
// PerHP.
bool AICtrl::ChangeAtkTarget(std::int32_t tParam1, std::int32_t tParam2, std::int32_t tParam3) {
  CombatEntity* unit = entity.Alive();
  if (!unit || tParam1 < 0 || static_cast<std::size_t>(tParam1) >= kPicks.size()) return false;
  const PickRow& row = kPicks[static_cast<std::size_t>(tParam1)];
  if (!row.friendSide) return false;
  // The override changes only which list and which column of the table are used; the unit's own
  // camp stays as it is.
  const std::int32_t side = tParam3 != 0 ? tParam3 : static_cast<std::int32_t>(unit->unitCamp);
  const bool amongHostiles = side == static_cast<std::int32_t>(UnitCamp::FRIEND);
  auto& link = CombatLink::Current();
  // Kept in a local because the pick works on a reference to it.
  const UnitList units = amongHostiles ? link.GetAllHostilEntity() : link.PlayerHeroes();
  wf::Ref<CombatEntity> found = (amongHostiles ? row.friendSide : row.otherSide)({*unit, tParam2, units});
  CombatEntity* target = found.Alive();
  if (!target) return false;
  // Hatred is added first, so that the change of target after it can already take it into account.
  // A unit without a hatred controller still returns true once a target is found.
  if (auto hatred = unit->hatredCtrl) {
    hatred->AddHatred(target, HatredCtrl::AI_TRANSFER);
    hatred->ChangeAttackTarge();
  }
  return true;
}

}  // namespace game
