// The unit lookups and activations of the hero team and the monster side.
#include "combat/rules/hatred_ctrl.h"
#include "combat/units/combat_entity.h"
#include "combat/units/i_behavior_ctrl.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"

namespace game {

namespace {
constexpr std::int32_t kTriggerEffect = 365;

EntityRef FirstWithId(const EntityList& units, std::int32_t id) {
  for (const auto& ref : units)
    if (CombatEntity* u = ref.Alive(); u && u->id == id) return ref;
  return {};
}
}  // namespace

EntityRef NpcMgr::GetNpc(std::int32_t id) const {
  for (const EntityList* list : {&monsterList, &friendsList, &neutralList})
    if (EntityRef found = FirstWithId(*list, id)) return found;
  return {};
}

std::int32_t NpcMgr::GetCurHostilNpcCount() const {
  std::int32_t count = 0;
  for (const auto& ref : curNpcList)
    if (CombatEntity* u = ref.Alive();
        u && !u->isDeath && (u->unitCamp == UnitCamp::HOSTIL || u->unitType() == UnitType::Portal))
      ++count;
  return count;
}

// The units join the fight: from now on they count as attacking, so a round triggers once.
void NpcMgr::Activate(EntityList& units, const EntityRef&) {
  for (const auto& ref : EntityList(units)) {
    CombatEntity* u = ref.Alive();
    if (!u) continue;
    u->isAttack = true;
    u->OnTriggerFun(kTriggerEffect);
  }
}

void NpcMgr::OnTriggerNpcs(const EntityRef& main) { Activate(curNpcList, main); }
void NpcMgr::OnTriggerOthers(const EntityRef& main) { Activate(curOtherlist, main); }
void NpcMgr::OnTriggerUnfinish(const EntityRef& main) { Activate(curUnFinishList, main); }

}  // namespace game
