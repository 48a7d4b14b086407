// The tests of a rule's conditions, one small function per kind. The numeric ones read the current value
// themselves, so they also hold under an event of another kind.
#include <array>

#include "combat/rules/ai_ctrl.h"
#include "combat/rules/ai_picks.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "data/combat_cfg.h"
#include "platform/base/maths.h"

namespace game {

namespace {

using AIEnum::EAICondition;
using AIEnum::EAIRelations;

// `row` is what the config asks for; `p1` and `p2` are the two numbers the event came with.
struct ConditionCall {
  AICtrl& ctrl;
  CombatEntity& unit;
  const npcAIConditionCfg& row;
  std::int32_t p1, p2;

  // The row's param1 is the relation, param2 and param3 its bounds. With 7, 20, 50 the test passes
  // for values from 20 to 49.
  bool Relation(std::int32_t value) const { return ctrl.CheckRelation(row.param1, value, row.param2, row.param3); }
};

using ConditionTest = bool (*)(const ConditionCall&);

// Shared by the kinds that only ask whether the event is about the thing named in the row, such as
// one skill id. It reads nothing from the unit.
bool FirstParamIs(const ConditionCall& c) { return c.row.param1 == c.p1; }
bool Hp(const ConditionCall& c) { return c.Relation(c.unit.PerHP()); }
bool LevelTime(const ConditionCall& c) { return c.Relation(CombatLink::Current().LevelTimeUsed()); }
// The time is a float, and a plain cast of one outside the int range would be undefined, hence the
// saturating conversion.
bool MonsterTime(const ConditionCall& c) { return c.Relation(wf::SaturateToInt(c.unit.starAttackTime)); }
bool TargetHasBuff(const ConditionCall& c) { return c.unit.TargetBuffCheck(c.row.param1); }
// Both numbers must match; the right first number with another second one does not pass.
bool Answer(const ConditionCall& c) { return c.row.param1 == c.p1 && c.row.param2 == c.p2; }

// Passes while the unit is missing: the rule waits for someone to be gone.
bool OtherIsGone(const ConditionCall& c) {
  auto& link = CombatLink::Current();
  const std::int32_t side = c.row.param1, id = c.row.param2;
  // Side 0 looks among the heroes, 1 among the friend-side units and any other value among the
  // hostiles. On side 1 an id of 0 stands for the first friend-side unit, so an empty friend list
  // makes the test pass.
  wf::Ref<CombatEntity> found = side == 0   ? link.GetHeroByID(id)
                                : side == 1 ? ai_picks::NeutralById(id)
                                            : ai_picks::HostileById(id);
  return !found;
}

bool InDeathList(const ConditionCall& c) { return CombatLink::Current().IsInDeathList(c.row.param1); }

constexpr std::size_t kConditionKinds = static_cast<std::size_t>(EAICondition::CHECK_ISDEATHLIST) + 1;

constexpr std::array<ConditionTest, kConditionKinds> MakeConditionTable() {
  // Slots start as null, and slot 0 is never filled; CheckCondition treats a null slot as a failed
  // test.
  std::array<ConditionTest, kConditionKinds> table{};
  for (auto kind : {EAICondition::CHECK_SKILL, EAICondition::CHECK_MONSTERDEAD, EAICondition::CHECK_BEATTACKED,
                    EAICondition::CHECK_AGAINATTACK, EAICondition::CHECK_OTHERDEAD, EAICondition::CHECK_CLOSE_PLOT,
                    EAICondition::CHECK_MOVE_CAMERA_END, EAICondition::CHECK_DELAY})
    table[static_cast<std::size_t>(kind)] = &FirstParamIs;
  table[static_cast<std::size_t>(EAICondition::CHECK_HP)] = &Hp;
  table[static_cast<std::size_t>(EAICondition::CHECK_LEVELTIME)] = &LevelTime;
  table[static_cast<std::size_t>(EAICondition::CHECK_MONSTERTIME)] = &MonsterTime;
  table[static_cast<std::size_t>(EAICondition::CHECK_ATKDEBUFF)] = &TargetHasBuff;
  table[static_cast<std::size_t>(EAICondition::CHECK_ANSWER)] = &Answer;
  table[static_cast<std::size_t>(EAICondition::CHECK_OTHERISHAVE)] = &OtherIsGone;
  table[static_cast<std::size_t>(EAICondition::CHECK_ISDEATHLIST)] = &InDeathList;
  return table;
}

constexpr auto kConditions = MakeConditionTable();

}  // namespace

// A condition that cannot be tested counts as not met: a missing unit, a type outside the table or
// an empty slot all give false. As OnObserverHandle needs every condition of a rule with several,
// one such row keeps the whole rule from firing.
bool AICtrl::CheckCondition(const npcAIConditionCfg& condition, std::int32_t tParam1, std::int32_t tParam2) {
  CombatEntity* unit = entity.Alive();
  if (!unit || condition.type < 0 || static_cast<std::size_t>(condition.type) >= kConditions.size()) return false;
  ConditionTest test = kConditions[static_cast<std::size_t>(condition.type)];
  return test && test({*this, *unit, condition, tParam1, tParam2});
}

// `nParam1` is the value under test and `nParam2` the limit it is held against; `nParam3` matters
// only to ERANDOM_INSCOPE.
bool AICtrl::CheckRelation(std::int32_t nRelation, std::int32_t nParam1, std::int32_t nParam2, std::int32_t nParam3) {
  const std::int32_t v = nParam1;
  switch (static_cast<EAIRelations>(nRelation)) {
    case EAIRelations::ERANDOM_LESSTHAN: return v < nParam2;
    case EAIRelations::ERANDOM_MORETHAN: return v > nParam2;
    case EAIRelations::ERANDOM_EQUAL: return v == nParam2;
    case EAIRelations::ERANDOM_NOTLESSTHAN: return v >= nParam2;
    case EAIRelations::ERANDOM_NOTMORETHAN: return v <= nParam2;
    case EAIRelations::ERANDOM_NOTEQUAL: return v != nParam2;
    // The lower bound is included and the upper one is not, so neighbouring scopes such as 0 to 50
    // and 50 to 100 never both match. If the upper bound is not above the lower one, nothing
    // matches.
    case EAIRelations::ERANDOM_INSCOPE: return nParam2 <= v && v < nParam3;
  }
  // A relation number from the config that has no case ends up here and fails.
  return false;
}

}  // namespace game
