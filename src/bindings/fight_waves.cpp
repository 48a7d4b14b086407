// The monster side of the fight (waves, opponents, camera-show units and lookups), as scripts call it.
#include <optional>
#include <string>

#include "bindings/bindings.h"
#include "combat/units/combat_entity.h"
#include "fight/npc_mgr.h"
#include "platform/base/type_info.h"

namespace game::bindings {
namespace {

using Unit = wf::Ref<CombatEntity>;
// Gives scripts a static class over the fight's NPC manager. The type is an empty tag for the
// builder: no object of it carries state, and the functions below fetch the manager through Npcs()
// when they are called. Arguments and results change form on the way: unit lists become script
// arrays through Units, and optional id lists become pointers through Ids. RegisterFightWaves at
// the end ties the functions to script names, so a new function stays out of scripts' reach until
// it is listed there.
struct Waves {};

// Fetched anew for each call, so no wrapper keeps a reference to the manager between two script
// calls.
NpcMgr& Npcs() { return NpcMgr::instance(); }

// Builds a new array in the order of the list, so a script that adds to or removes from the result
// leaves the manager's own list as it was. An empty list gives an empty array, not none.
wf::ValueArray Units(const EntityList& units) {
  wf::ValueArray out;
  out.reserve(units.size());
  for (const auto& u : units) out.emplace_back(u);
  return out;
}
// A script's id list; none stands for "no list".
std::optional<std::vector<std::int32_t>> Ids(const wf::Value& list) {
  // None and an empty array stay different: none gives an empty optional, while [] gives an
  // optional that holds a vector of no ids.
  if (list.IsNone()) return std::nullopt;
  std::vector<std::int32_t> ids;
  // Order and duplicates are kept: [7, 3, 7] becomes the three ids 7, 3, 7.
  for (const auto& v : list.AsArray()) ids.push_back(v.AsInt());
  return ids;
}

std::int32_t curRound() { return Npcs().curRound; }
std::int32_t curOtherRound() { return Npcs().curOtherRound; }
std::int32_t TotalRound() { return Npcs().TotalRound(); }
// Reads a field of the manager, whereas bossIsKilled below calls a method, so the two are separate
// sources and one should not be swapped for the other.
bool isKillBoss() { return Npcs().isKillBoss; }
bool IsNotCreateMonster() { return Npcs().IsNotCreateMonster; }
// Writes the field directly; nothing else runs here along with the change.
void SetIsNotCreateMonster(bool value) { Npcs().IsNotCreateMonster = value; }
std::int32_t heroIndex() { return Npcs().heroIndex; }
Unit boss() { return Npcs().boss; }
Unit GetBiaoche() { return Npcs().GetBiaoche(); }
Unit devilMonster() { return Npcs().devilMonster; }
float scrAtkInAllBuff() { return Npcs().scrAtkInAllBuff; }
// Does for plain ids what Units does for units: the script gets its own array of numbers, which
// does not follow later deaths.
wf::ValueArray deathList() {
  wf::ValueArray out;
  for (std::int32_t id : Npcs().deathList) out.emplace_back(id);
  return out;
}

void CreatNextOtherList() { Npcs().CreatNextOtherList(); }
void CreatGuideNpcs(std::int32_t round, bool canFight) { Npcs().CreatGuideNpcs(round, canFight); }
float GetTriggerDistanceByRound(std::int32_t type) { return Npcs().GetTriggerDistanceByRound(type); }
void AddGlobalBuff(std::int32_t id) { Npcs().AddGlobalBuff(id); }
void LeaveBattle() { Npcs().LeaveBattle(); }
bool IsKillAllMonster() { return Npcs().IsKillAllMonster(); }
std::int32_t GetCurHostilNpcCount() { return Npcs().GetCurHostilNpcCount(); }
bool IsCurElementNpc(std::int32_t element) { return Npcs().IsCurElementNpc(element); }
std::int32_t GetElement(std::int32_t index) { return Npcs().GetElement(index); }
// The manager's method takes a reference, so the unit must first be turned into a live pointer.
// When Alive() gives null the call does nothing and the script gets no error.
void KillTaixuAllEnemy(Unit unit) {
  if (CombatEntity* u = unit.Alive()) Npcs().KillTaixuAllEnemy(*u);
}
float BossConsumeHpPer() { return Npcs().BossConsumeHpPer(); }
std::int32_t BossConsumeHp() { return Npcs().BossConsumeHp(); }
std::int32_t ShiliBossConsumeHp() { return Npcs().ShiliBossConsumeHp(); }
bool bossIsKilled() { return Npcs().bossIsKilled(); }
bool shiliBossIsKilled() { return Npcs().shiliBossIsKilled(); }
void ClearFriendNpcEff() { Npcs().ClearFriendNpcEff(); }

Unit GetNpc(std::int32_t id) { return Npcs().GetNpc(id); }
Unit GetHostilNpcById(std::int32_t id) { return Npcs().GetHostilNpcById(id); }
Unit GetNeutralNpcById(std::int32_t id) { return Npcs().GetNeutralNpcById(id); }
Unit GetHurtMaxNpc() { return Npcs().GetHurtMaxNpc(); }
Unit GetCureNpc() { return Npcs().GetCureNpc(); }
Unit GetRemoteNpc() { return Npcs().GetRemoteNpc(); }
Unit GetHPMinNpc() { return Npcs().GetHPMinNpc(); }
Unit GetNearestNpc(Unit unit) {
  CombatEntity* u = unit.Alive();
  // A unit that is no longer alive gives an empty Unit and the manager is not asked, so a script
  // has to test the result before using it.
  return u ? Npcs().GetNearestNpc(*u) : Unit{};
}
Unit GetSexNpc(std::int32_t sexType) { return Npcs().GetSexNpc(sexType); }
wf::ValueArray GetPathNpc() { return Units(Npcs().GetPathNpc()); }
std::int32_t GetHeroIntelligenceNum(std::int32_t value) { return Npcs().GetHeroIntelligenceNum(value); }
wf::ValueArray GetHeroNpcList() { return Units(Npcs().GetHeroNpcList()); }
bool IsThreeElement(std::int32_t element) { return Npcs().IsThreeElement(element); }
bool IsThreeCountry(std::int32_t country) { return Npcs().IsThreeCountry(country); }
bool IsAllElement() { return Npcs().IsAllElement(); }

// The list getters from here to GetAllFriendNpc build a fresh array on every call. A script that
// loops over one should keep the result instead of calling again at each step.
wf::ValueArray GetCurRoundMonster() { return Units(Npcs().GetCurRoundMonster()); }
wf::ValueArray GetCurRoundOther() { return Units(Npcs().GetCurRoundOther()); }
wf::ValueArray GetCurRoundGuide() { return Units(Npcs().GetCurRoundGuide()); }
wf::ValueArray GetCurUnFinishNpc() { return Units(Npcs().GetCurUnFinishNpc()); }
wf::ValueArray GetMonsters() { return Units(Npcs().GetMonsters()); }
wf::ValueArray GetFriendsList() { return Units(Npcs().GetFriendsList()); }
wf::ValueArray GetAllNeutral() { return Units(Npcs().GetAllNeutral()); }
wf::ValueArray GetAllMonsters() { return Units(Npcs().GetAllMonsters()); }
wf::ValueArray GetAllFriendNpc() { return Units(Npcs().GetAllFriendNpc()); }

void CreateAniShowNpcList(std::int32_t type, std::int32_t round, std::int32_t npcId) {
  Npcs().CreateAniShowNpcList(type, round, npcId);
}
void CameraShotBattle(std::int32_t isTruth, wf::Value specialInTruth) {
  // The optional has to stay a named local: the pointer handed on below points at the vector
  // inside it and is valid only until this function returns.
  const auto ids = Ids(specialInTruth);
  // The manager can tell three cases apart: none arrives as a null pointer, [] as a pointer to an
  // empty vector, and [5] as a pointer to a vector holding 5.
  Npcs().CameraShotBattle(isTruth, ids ? &*ids : nullptr);
}
void ClearAniShowList(wf::Value special) {
  const auto ids = Ids(special);
  // Passes the list on in the same way as CameraShotBattle, with null for none; the vector is gone
  // once this function ends.
  Npcs().ClearAniShowList(ids ? &*ids : nullptr);
}
Unit GetAniShowNpc(std::int32_t id) { return Npcs().GetAniShowNpc(id); }
wf::ValueArray GetCameraShotMonsters() { return Units(Npcs().GetCameraShotMonsters()); }
wf::ValueArray GetCameraShotFriends() { return Units(Npcs().GetCameraShotFriends()); }
wf::ValueArray GetAllAniList() { return Units(Npcs().GetAllAniList()); }
void SetNpcModelView(bool isShow, std::int32_t type) { Npcs().SetNpcModelView(isShow, type); }
void SetMonsterNotSelected(bool isShow) { Npcs().SetMonsterNotSelected(isShow); }
void ChangeHeroToDead(std::int32_t id) { Npcs().ChangeHeroToDead(id); }
// Calls the manager's GetAllAniList overload that takes a unit. It has a C++ name of its own
// because a second GetAllAniList here would make &GetAllAniList ambiguous as a template argument.
// A unit that is not alive gives an empty array, so a script can loop over the result without a
// test for none.
wf::ValueArray EnemiesInShot(Unit unit) {
  CombatEntity* u = unit.Alive();
  return u ? Units(Npcs().GetAllAniList(*u)) : wf::ValueArray{};
}
void ClearMonsterUnits() { Npcs().ClearMonsterUnits(); }
// The three trigger functions hand the reference on as it came, without the Alive() step that
// GetNearestNpc and EnemiesInShot take.
void OnTriggerNpcs(Unit main) { Npcs().OnTriggerNpcs(main); }
void OnTriggerOthers(Unit main) { Npcs().OnTriggerOthers(main); }
void OnTriggerUnfinish(Unit main) { Npcs().OnTriggerUnfinish(main); }

// Makes a separate function for each constant, since the builder takes the function itself as a
// template argument. The parameter is the address of a pointer because a string literal cannot be
// a template argument, while the address of a namespace-scope constant can.
template <const char* const* Name>
std::string NameOf() {
  return *Name;
}
// These pointers must stay at namespace scope, as their addresses are used as template arguments:
// NameOf<&kBossDead> is the function that returns the text of NpcMgr::BOSS_DEAD.
constexpr const char* kBossDead = NpcMgr::BOSS_DEAD;
constexpr const char* kNextWave = NpcMgr::CurentGroupDeath_NPC;
constexpr const char* kKillAll = NpcMgr::KillAllMonster;
std::int32_t DevilHeroId() { return NpcMgr::DEVILHEROID; }

}  // namespace

// The quoted names are what scripts call. A C++ function here can be renamed freely, but a changed
// string breaks the scripts that use it.
void RegisterFightWaves() {
  wf::TypeBuilder<Waves> b("NpcMgr", wf::TypeKind::Static);
  b.Method<&curRound>("curRound").Method<&curOtherRound>("curOtherRound").Method<&TotalRound>("TotalRound");
  b.Method<&isKillBoss>("isKillBoss").Method<&IsNotCreateMonster>("IsNotCreateMonster");
  b.Method<&SetIsNotCreateMonster>("SetIsNotCreateMonster").Method<&heroIndex>("heroIndex");
  b.Method<&boss>("boss").Method<&GetBiaoche>("GetBiaoche").Method<&devilMonster>("devilMonster");
  b.Method<&scrAtkInAllBuff>("scrAtkInAllBuff").Method<&deathList>("deathList");
  b.Method<&CreatNextOtherList>("CreatNextOtherList").Method<&CreatGuideNpcs>("CreatGuideNpcs");
  b.Method<&GetTriggerDistanceByRound>("GetTriggerDistanceByRound").Method<&AddGlobalBuff>("AddGlobalBuff");
  b.Method<&LeaveBattle>("LeaveBattle").Method<&IsKillAllMonster>("IsKillAllMonster");
  b.Method<&GetCurHostilNpcCount>("GetCurHostilNpcCount").Method<&IsCurElementNpc>("IsCurElementNpc");
  b.Method<&GetElement>("GetElement").Method<&KillTaixuAllEnemy>("KillTaixuAllEnemy");
  b.Method<&BossConsumeHpPer>("BossConsumeHpPer").Method<&BossConsumeHp>("BossConsumeHp");
  b.Method<&ShiliBossConsumeHp>("ShiliBossConsumeHp").Method<&bossIsKilled>("bossIsKilled");
  b.Method<&shiliBossIsKilled>("shiliBossIsKilled").Method<&ClearFriendNpcEff>("ClearFriendNpcEff");
  b.Method<&GetNpc>("GetNpc").Method<&GetHostilNpcById>("GetHostilNpcById");
  b.Method<&GetNeutralNpcById>("GetNeutralNpcById").Method<&GetHurtMaxNpc>("GetHurtMaxNpc");
  b.Method<&GetCureNpc>("GetCureNpc").Method<&GetRemoteNpc>("GetRemoteNpc").Method<&GetHPMinNpc>("GetHPMinNpc");
  b.Method<&GetNearestNpc>("GetNearestNpc").Method<&GetSexNpc>("GetSexNpc").Method<&GetPathNpc>("GetPathNpc");
  b.Method<&GetHeroIntelligenceNum>("GetHeroIntelligenceNum").Method<&GetHeroNpcList>("GetHeroNpcList");
  b.Method<&IsThreeElement>("IsThreeElement").Method<&IsThreeCountry>("IsThreeCountry");
  b.Method<&IsAllElement>("IsAllElement");
  b.Method<&GetCurRoundMonster>("GetCurRoundMonster").Method<&GetCurRoundOther>("GetCurRoundOther");
  b.Method<&GetCurRoundGuide>("GetCurRoundGuide").Method<&GetCurUnFinishNpc>("GetCurUnFinishNpc");
  b.Method<&GetMonsters>("GetMonsters").Method<&GetFriendsList>("GetFriendsList");
  b.Method<&GetAllNeutral>("GetAllNeutral").Method<&GetAllMonsters>("GetAllMonsters");
  b.Method<&GetAllFriendNpc>("GetAllFriendNpc");
  b.Method<&CreateAniShowNpcList>("CreateAniShowNpcList").Method<&CameraShotBattle>("CameraShotBattle");
  b.Method<&ClearAniShowList>("ClearAniShowList").Method<&GetAniShowNpc>("GetAniShowNpc");
  b.Method<&GetCameraShotMonsters>("GetCameraShotMonsters").Method<&GetCameraShotFriends>("GetCameraShotFriends");
  b.Method<&GetAllAniList>("GetAllAniList").Method<&SetNpcModelView>("SetNpcModelView");
  b.Method<&SetMonsterNotSelected>("SetMonsterNotSelected").Method<&ChangeHeroToDead>("ChangeHeroToDead");
  // Adds a second form under a name already registered above; the two differ in their parameters,
  // none against one unit.
  b.Method<&EnemiesInShot>("GetAllAniList");
  b.Method<&ClearMonsterUnits>("ClearMonsterUnits").Method<&OnTriggerNpcs>("OnTriggerNpcs");
  b.Method<&OnTriggerOthers>("OnTriggerOthers").Method<&OnTriggerUnfinish>("OnTriggerUnfinish");
  // The constants are registered as methods, so scripts get them by a call.
  b.Method<&NameOf<&kBossDead>>("BOSS_DEAD").Method<&NameOf<&kNextWave>>("CurentGroupDeath_NPC");
  b.Method<&NameOf<&kKillAll>>("KillAllMonster").Method<&DevilHeroId>("DEVILHEROID");

  // The numbers are written out by hand, so a change to matching values elsewhere in C++ does not
  // reach scripts by itself.
  wf::EnumBuilder("EditorNpcType").Entry("monsters", 0).Entry("others", 1).Entry("unFinish", 2);
}

}  // namespace game::bindings
