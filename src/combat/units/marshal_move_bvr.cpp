/*
 * Subscribes to the end of forced shifts while the walk is current, and sends the unit to
 * marshalPos again when one ends.
 */
#include "combat/units/marshal_move_bvr.h"

#include "combat/units/combat_entity.h"

namespace game {

namespace {
EventFunc<ZEvent> Listener(MarshalMoveBvr* b) { return EventFunc<ZEvent>::Bind<&MarshalMoveBvr::OnForceShiftOver>(b); }
}  // namespace

void MarshalMoveBvr::SetParams(const wf::ValueArray& args) {
  // Empty arguments keep the previous point.
  if (!args.empty()) marshalPos = BehaviorArg(args, 0, wf::ValueKind::Vector, id()).AsVector();
}

void MarshalMoveBvr::DoEntering() {
  // Added before the unit check, so it pairs with the removal in DoLeaving, which is also
  // unconditional.
  ZEventCenter::AddEventListener(CombatEntity::FORCE_SHIFT_OVER, Listener(this));
  auto* unit = entity.Alive();
  if (!unit) return;
  unit->IsMarshalMoving = true;
  unit->UpdateTargetPos(marshalPos);
}

void MarshalMoveBvr::OnForceShiftOver(ZEvent& ev) {
  auto* unit = entity.Alive();
  // The event is broadcast; its value tells whose shift ended.
  if (!unit || ev.arg.kind() != wf::ValueKind::Int || ev.arg.AsInt() != unit->TransformId()) return;
  unit->UpdateTargetPos(marshalPos);
}

void MarshalMoveBvr::DoLeaving() {
  ZEventCenter::RemoveEventListener(CombatEntity::FORCE_SHIFT_OVER, Listener(this));
  if (auto* unit = entity.Alive()) unit->IsMarshalMoving = false;
}

}  // namespace game
