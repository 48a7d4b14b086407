#include "combat/rules/hatred_ctrl.h"

#include "combat/units/combat_entity.h"

namespace game {

// The aggro table comes with the aggro rules; until then a unit keeps the target it was given.
HatredCtrl::HatredCtrl(CombatEntity* owner) : entity(owner) {}
HatredCtrl::~HatredCtrl() = default;

void HatredCtrl::UpdateAttackTarge() {}
void HatredCtrl::ChangeAttackTarge() {}
void HatredCtrl::Clear() {}
float HatredCtrl::GetMaxHatredValue() const { return 0; }
float HatredCtrl::GetTauntHatred(float largest, CombatEntity*) { return largest; }
float HatredCtrl::GetConvertHatred(std::int32_t hp, std::int32_t) { return static_cast<float>(hp); }

}  // namespace game
