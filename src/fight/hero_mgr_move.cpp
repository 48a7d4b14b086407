// The team's walks to a point the player chose: the formation turns to face the way and each hero walks to its slot
// around the point.
#include "combat/units/friend_units.h"
#include "combat/units/hero.h"
#include "combat/units/i_behavior_ctrl.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"

namespace game {

void HeroMgr::RefreshPlace(wf::Vector3 vec) {
  m_Vec = vec;
  const EntityList friends = NpcMgr::instance().GetAllFriendNpc();
  const EntityList heroes = herolist;
  for (std::size_t k = 0; k < placeList.size(); ++k) {
    const wf::Vector3 offset = GetPlacePosByIndex(static_cast<std::int32_t>(k), vec);
    if (k < heroes.size()) {
      if (auto* hero = dynamic_cast<Hero*>(heroes[k].Alive())) hero->InitPos(offset, intRot, false, nullptr);
      placeList[k].Rigester();
    } else if (k > 3 && k - 4 < friends.size()) {
      // Slots 4 to 7 are shared: friendly units stand in those the heroes leave free.
      auto* unit = dynamic_cast<FriendNpc*>(friends[k - 4].Alive());
      if (unit && unit->unitType() == UnitType::FriendNpc) unit->InitPos(offset, intRot);
    }
  }
}

void HeroMgr::UpdateTargetPos(wf::Vector3 targetPos, bool isDoubleClick, bool, EBehaviorID bev) {
  Hero* lead = captain.Alive();
  RefreshPlace(wf::Normalized((lead ? lead->position() : targetPos) - targetPos));
  for (const auto& ref : EntityList(herolist)) {
    auto* hero = dynamic_cast<Hero*>(ref.Alive());
    if (!hero) continue;
    const wf::Vector3 spot = targetPos + hero->startPos;
    hero->isDoubleClick = isDoubleClick;
    hero->SetRunSpeed(isDoubleClick ? hero->runSpeed * 2 : hero->runSpeed);
    if (wf::Distance(hero->position(), spot) > hero->endReachedDistance) {
      if (auto machine = hero->bvrCtrl()) machine->TranBehavior(bev, {wf::Value(spot)});
      continue;
    }
    if (auto* target = hero->pTarget.Alive()) {
      target->transform().set_position(spot);
      hero->LookAt(spot);
    }
    hero->StopMove(true);
  }
}

}  // namespace game
