/*
 * Adapts Monster to a friendly NPC whose friendNpc row decides how it acts. RefreshState is the
 * place where the choice is made: without a target fightType picks the behaviour, with one the
 * unit follows it to attack range. The trigger hook and the BATTLE_ENDED event both lead there,
 * while Update separately calls a guard back to InitPosition.
 */
#include "combat/units/behavior_ctrls.h"
#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "combat/units/friend_units.h"
#include "combat/units/move_bvr.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/unit_cfg.h"

namespace game {

namespace {
constexpr std::int32_t kFriendAppear = 366;
// The cast selects the overload that takes an event. Adding and removing both build the binding
// here, so they name the same method and unit.
EventFunc<ZEvent> Refresh(FriendNpc* n) {
  return EventFunc<ZEvent>::Bind<static_cast<void (FriendNpc::*)(ZEvent&)>(&FriendNpc::RefreshState)>(n);
}
}  // namespace

void FriendNpc::Init() {
  set_unitType(UnitType::FriendNpc);
  unitCamp = UnitCamp::FRIEND;
  Monster::Init();
  // Set after Monster::Init, so the friendly controller is the one that stays.
  set_bvrCtrl(std::make_shared<FriendNpcBehaviorCtrl>(this));
  bvrCtrl()->Init();
  IsTrigger = false;
  InitPosition = position();
  FriendNpcCfg = CSDatacfgManager::Instance().GetfriendNpcCfg(id);
  if (FriendNpcCfg)
    effect_leader = FriendNpcCfg->effect_friend;
  else
    EDebug::LogError(EString::EFormat("friendly NPC {0} has no friendNpc row; it keeps its first behaviour", id));
  ZEventCenter::AddEventListener("BATTLE_ENDED", Refresh(this));
  OnTriggerFun(kFriendAppear);
}

// The id passed in is ignored; Monster receives kFriendAppear whatever the trigger was.
void FriendNpc::OnTriggerFun(std::int32_t) { Monster::OnTriggerFun(kFriendAppear); }

void FriendNpc::OnTriggerBehaivir(wf::Ref<CombatEntity> main) {
  (void)main;
  RefreshState();
  auto* cp = CombatLink::Current().checkpoint();
  if (cp && cp->friendNpc == id)
    ZEventCenter::DispatchEvent(ZEvent("FRIEND_NPC_STATE", wf::Value(static_cast<CombatEntity*>(this))));
  AddEventListenerOnTB();
}

void FriendNpc::RefreshState(ZEvent&) { RefreshState(); }

void FriendNpc::RefreshState() {
  // Before the unit may attack, or without a row, its current behaviour stays.
  if (!isAttack || !FriendNpcCfg) return;
  if (!atkTarget()) {
    switch (FriendNpcCfg->fightType) {
      case 0: RequestBehavior(this, EBehaviorID::FollowHero); break;
      case 1: RequestBehavior(this, EBehaviorID::Pursuit); break;
      case 2: RequestBehavior(this, EBehaviorID::AutoFight); break;
      default: break;
    }
    return;
  }
  if (!isHideSummon) RequestBehavior(this, EBehaviorID::Follow, {wf::Value(atkRange)});
}

void FriendNpc::SearchAtkTarget() {
  const float range = FriendNpcCfg ? FriendNpcCfg->viewDistance : 0;
  set_atkTarget(CombatLink::Current().GetNearestAtkRangedEnemy(*this, range));
}

void FriendNpc::RangeMovetoBehacior() { game::RangeMovetoBehacior(*this); }

void FriendNpc::UpdateMove() {
  auto& link = CombatLink::Current();
  if (!link.IsCameraShotRunning()) link.TriggerBattle(*this);
  Monster::UpdateMove();
}

void FriendNpc::Update() {
  Monster::Update();
  // Only fightType 1 is tied to its post: with a fightDistance of 8 the walk back is requested
  // from 8 units out, even with a target.
  if (!isAttack || !FriendNpcCfg || FriendNpcCfg->fightType != 1 || isDeath) return;
  // The walk home restarts each frame while the guard stays out of its area.
  if (wf::Distance(position(), InitPosition) >= FriendNpcCfg->fightDistance)
    RequestBehavior(this, EBehaviorID::Move, {wf::Value(InitPosition)});
}

void FriendNpc::InitPos(wf::Vector3 pos, wf::Quaternion rotation) {
  // This is not InitPosition, which Init takes from the unit's position; FollowHeroBvr adds
  // startPos to the captain's position as an offset.
  startPos = pos;
  startRotation = rotation;
}

void FriendNpc::Clear() {
  Monster::Clear();
  ZEventCenter::RemoveEventListener("BATTLE_ENDED", Refresh(this));
}

void FriendNpc::OnDestroy() {
  // The listener is bound to this unit's address, so it has to go before the unit does.
  ZEventCenter::RemoveEventListener("BATTLE_ENDED", Refresh(this));
  Monster::OnDestroy();
}

}  // namespace game
