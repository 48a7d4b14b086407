#include "combat/rules/buff_ctrl.h"

#include "combat/units/combat_entity.h"

namespace game {

// The buff list itself (admission, stacking, expiry, the rebuild of the mask) comes with the buff rules; until then
// a unit carries no buffs and its mask is whatever the rules last wrote.
BuffCtrl::BuffCtrl(CombatEntity* owner) : entity(owner) {}
BuffCtrl::~BuffCtrl() = default;

bool BuffCtrl::HasBuffState(EBuffState state) const {
  const auto bits = static_cast<std::uint64_t>(state);
  return (static_cast<std::uint64_t>(realBuffState) & bits) == bits;
}

bool BuffCtrl::IsHaveBuff(std::int32_t) const { return false; }
void BuffCtrl::TickBuffs() {}
void BuffCtrl::AddBuff(std::int32_t, CombatEntity*) {}
void BuffCtrl::RemoveBuffByID(std::int32_t) {}
bool BuffCtrl::GetGodDownLastTime() const { return false; }
bool BuffCtrl::GetPetrifiedLastTime() const { return false; }
std::int32_t BuffCtrl::GetNDPBuffID(std::int32_t) const { return 0; }
void BuffCtrl::RemoveNDPBuff(std::int32_t) {}
void BuffCtrl::CheckPlagueDust(CombatEntity*) {}
void BuffCtrl::buffClear() { buffList.clear(); }

}  // namespace game
