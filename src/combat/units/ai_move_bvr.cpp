/*
 * Sends a unit to a stored point: SetParams takes the point, DoEntering hands it to the unit and
 * raises IsAutoMove, Reason asks for Normal on arrival, and DoLeaving lowers the flag again.
 */
#include "combat/units/ai_move_bvr.h"

#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "core/estring.h"

namespace game {

void AIMoveBvr::SetParams(const wf::ValueArray& args) {
  // Empty args leave marshalPos at its former value.
  if (!args.empty()) marshalPos = BehaviorArg(args, 0, wf::ValueKind::Vector, id()).AsVector();
  auto* unit = entity.Alive();
  const std::string name = unit ? unit->gameObject().name() : std::string();
  EDebug::Log(name + EString::EFormat("{0}->pos{1}", std::vector<wf::Value>{wf::Value(std::string(BehaviorName(id()))),
                                                                            wf::Value(marshalPos)}));
}

void AIMoveBvr::DoEntering() {
  auto* unit = entity.Alive();
  if (!unit) return;
  unit->IsAutoMove = true;
  unit->UpdateTargetPos(marshalPos);
}

void AIMoveBvr::Reason() {
  if (IsPause) return;
  auto& link = CombatLink::Current();
  // During a battle or in auto mode arrival does not end this behaviour, so something else has to
  // switch it.
  if (link.isBattleStart() || link.isAuto()) return;
  auto* unit = entity.Alive();
  if (unit && wf::Distance(unit->position(), marshalPos) <= 0.5f) RequestBehavior(unit, EBehaviorID::Normal);
}

void AIMoveBvr::DoLeaving() {
  if (auto* unit = entity.Alive()) unit->IsAutoMove = false;
}

}  // namespace game
