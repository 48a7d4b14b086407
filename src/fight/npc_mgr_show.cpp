// The display-only units of scripted camera shots: spawned from a wave to be shown, turned into fighters when the
// shot says so, or removed. While a shot runs the side's hostile and friend lookups answer with the fighters.
#include <algorithm>

#include "combat/rules/fight_ctrl.h"
#include "combat/units/bvr_requests.h"
#include "combat/units/monster.h"
#include "data/map_data.pb.h"
#include "fight/game_mgr.h"
#include "fight/npc_mgr.h"
#include "platform/scene/scene_object.h"
#include "presentation/camera_shot_mgr.h"
#include "presentation/effect_mgr.h"

namespace game {

namespace {

// The trigger value MakeShowFighter passes to OnTriggerFun when a shown unit is activated.
constexpr std::int32_t kTriggerEffect = 365;

bool Listed(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Keeps the order of the source list and leaves out references whose unit is gone, so the caller
// gets a fresh snapshot.
EntityList OfCamp(const EntityList& units, UnitCamp camp) {
  EntityList out;
  for (const auto& ref : units)
    if (CombatEntity* u = ref.Alive(); u && u->unitCamp == camp) out.push_back(ref);
  return out;
}

// Erases every entry equal to the reference, so a unit entered twice is gone after one call.
void Forget(EntityList& list, const EntityRef& unit) { std::erase(list, unit); }

}  // namespace

// The type selects the wave table (0 npc, 1 other, 2 plot); another value does nothing, and
// neither does a roundIndex without a wave. An npcId of 0 shows the whole wave.
void NpcMgr::CreateAniShowNpcList(std::int32_t type, std::int32_t roundIndex, std::int32_t npcId) {
  const std::map<std::int32_t, const JSCWaveNpcConfig*>* dict = type == 2   ? &cachePlotDict
                                                                : type == 1 ? &cacheOtherDict
                                                                : type == 0 ? &cacheNpcDict
                                                                            : nullptr;
  if (!dict) return;
  auto it = dict->find(roundIndex);
  if (it == dict->end()) return;
  for (const auto& placement : it->second->wave()) {
    if (npcId != 0 && placement.id() != npcId) continue;
    // Goes through InitNpcEntity instead of CreatNpc, so the unit enters no camp or wave list and
    // gets neither the Birth request nor the pass rule.
    if (Monster* unit = InitNpcEntity(placement, EditorNpcType::unFinish, {}, true, false).Alive()) {
      unit->SetViewModel(true);
      aniShowNpcList.emplace_back(unit);
    }
    if (npcId != 0) return;  // only the first placement of that id
  }
}

// An isTruth of 1 makes fighters, any other value sends units back to Normal. A null
// specialInTruth means all shown units; a list picks them by id.
void NpcMgr::CameraShotBattle(std::int32_t isTruth, const std::vector<std::int32_t>* specialInTruth) {
  const EntityList shown = aniShowNpcList;  // activations may run rules that edit the lists
  if (isTruth != 1) {
    EffectMgr::Instance().Clear();
    EffectMgr::Instance().ClearSceneEffect();
    for (const auto& ref : shown) {
      CombatEntity* u = ref.Alive();
      if (!u || (specialInTruth && !Listed(*specialInTruth, u->id))) continue;
      RequestBehavior(u, EBehaviorID::Normal);
      // Only the fighter list drops it: the unit stays in aniShowNpcList and can be activated by a
      // later call.
      Forget(aniShowNpcInTruthList, ref);
    }
    return;
  }
  if (!specialInTruth) {
    // All references go in before the first activation, because the lookups answer from this list
    // during a shot and each new fighter is given a target at once.
    for (const auto& ref : shown) aniShowNpcInTruthList.push_back(ref);
    for (const auto& ref : shown)
      if (CombatEntity* u = ref.Alive()) MakeShowFighter(*u);
    return;
  }
  // With ids 7 and 9, unit 7 is entered for 7 and gets a Normal request for 9, while unit 5 gets
  // one for both. The second pass then activates unit 7.
  for (const auto& ref : shown)
    for (std::int32_t id : *specialInTruth) {
      CombatEntity* u = ref.Alive();
      if (!u) break;
      if (u->id == id)
        aniShowNpcInTruthList.push_back(ref);
      else
        RequestBehavior(u, EBehaviorID::Normal);
    }
  for (const auto& ref : shown)
    for (std::int32_t id : *specialInTruth)
      if (CombatEntity* u = ref.Alive(); u && u->id == id) MakeShowFighter(*u);
}

// The activation also overrides any Normal switch made above for the ids the unit did not match.
void NpcMgr::MakeShowFighter(CombatEntity& unit) {
  unit.set_isFrozen(false);
  if (unit.fightCtrl) unit.fightCtrl->ClearmLastUseTime();
  GameMgr* mgr = GameMgr::instance();
  // Without a GameMgr the target is empty and the activation below still runs.
  const EntityRef target = mgr ? mgr->GetCameraShotNearestEnemy(EntityRef(&unit)) : EntityRef{};
  unit.set_atkTarget(target);
  if (auto* monster = dynamic_cast<Monster*>(&unit)) monster->OnTriggerFun(target, kTriggerEffect);
}

void NpcMgr::ClearAniShowList(const std::vector<std::int32_t>* special) {
  auto remove = [](const EntityRef& ref) {
    if (CombatEntity* u = ref.Alive()) {
      u->isDeath = true;
      wf::Destroy(&u->gameObject());
    }
  };
  if (!special) {
    for (const auto& ref : aniShowNpcList) remove(ref);
    aniShowNpcList.clear();
    aniShowNpcInTruthList.clear();
    return;
  }
  // Walks a copy, because Forget edits the list inside the loop; ref points into that copy and so
  // stays valid while the matching entry is erased.
  for (std::int32_t id : *special)
    for (const auto& ref : EntityList(aniShowNpcList)) {
      CombatEntity* u = ref.Alive();
      if (!u || u->id != id) continue;
      Forget(aniShowNpcInTruthList, ref);
      remove(ref);
      Forget(aniShowNpcList, ref);
    }
}

// Searches activated units only; one that is merely shown gives an empty reference.
EntityRef NpcMgr::GetAniShowNpc(std::int32_t id) const {
  for (const auto& ref : aniShowNpcInTruthList)
    if (CombatEntity* u = ref.Alive(); u && u->id == id) return ref;
  return {};
}

EntityList NpcMgr::GetCameraShotMonsters() const { return OfCamp(aniShowNpcInTruthList, UnitCamp::HOSTIL); }
EntityList NpcMgr::GetCameraShotFriends() const { return OfCamp(aniShowNpcInTruthList, UnitCamp::FRIEND); }

// Answers with the opposing side: a FRIEND gets the hostiles, while other camps, NEUTRAL included,
// get the friends.
EntityList NpcMgr::GetAllAniList(const CombatEntity& entity) const {
  return entity.unitCamp == UnitCamp::FRIEND ? GetCameraShotMonsters() : GetCameraShotFriends();
}

// Outside a shot this is the live list. During one it is a member buffer rebuilt on each call, so
// edits to it do not reach monsterList and a held reference changes with the next call.
EntityList& NpcMgr::GetAllMonsters() {
  if (!CameraShotMgr::Instance().isCameraShotRunning) return monsterList;
  shotHostiles_ = GetCameraShotMonsters();
  return shotHostiles_;
}

EntityList& NpcMgr::GetAllFriendNpc() {
  if (!CameraShotMgr::Instance().isCameraShotRunning) return friendsList;
  shotFriends_ = GetCameraShotFriends();
  return shotFriends_;
}

void NpcMgr::SetNpcModelView(bool isShow, std::int32_t type) {
  std::vector<EntityList*> lists;
  switch (type) {
    case 0: lists = {&monsterList, &friendsList, &neutralList}; break;
    case 1: lists = {&monsterList}; break;
    case 2: lists = {&friendsList}; break;
    case 3: lists = {&neutralList}; break;
    default: return;
  }
  for (EntityList* list : lists)
    for (const auto& ref : EntityList(*list))
      if (CombatEntity* u = ref.Alive()) u->SetViewModel(isShow);
}

// The value is stored as it comes, so true makes the monsters unselectable by this flag. It works
// on monsterList even during a shot, which leaves the shown units alone.
void NpcMgr::SetMonsterNotSelected(bool isShow) {
  for (const auto& ref : monsterList)
    if (CombatEntity* u = ref.Alive()) u->isNotSelected = isShow;
}

}  // namespace game
