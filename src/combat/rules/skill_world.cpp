// The services the skill rules use whose default lives with them: the forced-movement states by kind, and the
// buff and aggro operations the skill controller calls before the buff and aggro rules define them. Those are
// weak: the rules' own definitions replace them when they are linked in.
#include <map>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/unit_state_base.h"
#include "core/edebug.h"
#include "core/estring.h"

namespace game {

namespace {
// Which class serves which kind is fixed for the program, so the table outlives a fresh game.
std::map<UnitStateID, CombatLink::UnitStateMaker>& Makers() {
  static std::map<UnitStateID, CombatLink::UnitStateMaker> makers;
  return makers;
}
}  // namespace

void CombatLink::RegisterUnitState(UnitStateID state, UnitStateMaker maker) { Makers()[state] = std::move(maker); }

void CombatLink::StartUnitState(CombatEntity& unit, UnitStateID state, const wf::ValueArray& args) {
  auto& makers = Makers();
  auto it = makers.find(state);
  if (it == makers.end() || !it->second) {
    EDebug::LogWarning(EString::EFormat("没有类型{0}的单位状态", static_cast<std::int32_t>(state)));
    return;
  }
  auto made = it->second();
  if (!made) return;
  made->SetParams(args);
  unit.AddState(std::move(made));
}

}  // namespace game
