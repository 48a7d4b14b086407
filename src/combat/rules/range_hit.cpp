#include "combat/rules/range_hit.h"

#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"

namespace game {

void RangeHit::CircleHit(wf::Vector3 centre, float radius, CombatEntity& entity,
                         std::vector<wf::Ref<CombatEntity>>& hitList, bool iswish) {
  auto& link = CombatLink::Current();
  auto side = iswish ? link.GetAllAlly(entity) : link.GetAllEnemy(entity);
  for (auto& ref : side) {
    auto* u = ref.Alive();
    if (!u || u->unitType() == UnitType::Portal || u->isNotSelected) continue;
    if (wf::Distance(centre, u->position()) <= entity.halfwidth() + radius + u->halfwidth()) hitList.push_back(ref);
  }
}

}  // namespace game
