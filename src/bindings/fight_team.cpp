// The hero team's formation, walks and auto march, its guide marker and the map's march points, as scripts call
// them.
#include "bindings/bindings.h"
#include "combat/units/combat_entity.h"
#include "combat/units/e_behavior_id.h"
#include "combat/units/hero.h"
#include "data/game_data_mgr.h"
#include "data/player_data.h"
#include "fight/guide.h"
#include "fight/hero_mgr.h"
#include "fight/map_path_point_mgr.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"
#include "presentation/camera_smooth_follow.h"

namespace game::bindings {
namespace {

using Unit = wf::Ref<CombatEntity>;
using Point = wf::Ref<wf::SceneObject>;
// Empty tag for the static HeroMgr script class. The team's state stays in the HeroMgr singleton,
// so scripts need no instance.
struct Team {};

HeroMgr& Heroes() { return HeroMgr::instance(); }

// Turns a script array into the entity list HeroMgr expects, adding one entry for each value in
// order and filtering nothing out.
EntityList Units(const wf::ValueArray& list) {
  EntityList out;
  for (const auto& v : list) out.push_back(v.AsRef<CombatEntity>());
  return out;
}

std::int32_t GadHeroId() { return HeroMgr::GADHEROID; }
// Goes through the raw pointer to turn the team's own handle into a CombatEntity handle, the type
// the unit functions here exchange with scripts. With no living captain the new handle is made
// from null.
Unit GetCaptain() { return Unit(Heroes().GetCaptain().Alive()); }
bool isWaitTargetReached() { return Heroes().isWaitTargetReached; }
void set_isWaitTargetReached(bool value) { Heroes().isWaitTargetReached = value; }

void InitPlaceList(wf::Vector3 vec) { Heroes().InitPlaceList(vec); }
wf::Vector3 GetPlacePosByIndex(std::int32_t i, wf::Vector3 vec) { return Heroes().GetPlacePosByIndex(i, vec); }
void RefreshPlace(wf::Vector3 vec) { Heroes().RefreshPlace(vec); }
void ResetPlace() { Heroes().ResetPlace(); }
void SetHeroPos() { Heroes().SetHeroPos(); }
// Hands out a copy of the slot positions, in slot order. It says nothing about who stands there;
// the same index can be given to IsPlaceEmpty for that.
wf::ValueArray placeList() {
  wf::ValueArray out;
  for (const auto& slot : Heroes().placeList) out.emplace_back(slot.Pos());
  return out;
}
bool IsPlaceEmpty(std::int32_t index) {
  const auto& slots = Heroes().placeList;
  // The range tests come first so that slots is not indexed out of bounds, and the size is cast to
  // signed so that it compares properly with a signed index. False therefore means either a taken
  // slot or no such slot: with five slots, -1 and 5 both give false.
  return index >= 0 && index < static_cast<std::int32_t>(slots.size()) && slots[index].IsEmpty();
}

void UpdateTargetPos(wf::Vector3 targetPos, bool isDoubleClick, bool isFixedSpeed, EBehaviorID bev) {
  Heroes().UpdateTargetPos(targetPos, isDoubleClick, isFixedSpeed, bev);
}
void EnterAutoMode(bool isMarshalMove) { Heroes().EnterAutoMode(isMarshalMove); }
bool EnterAutoNext() { return Heroes().EnterAutoNext(); }
void LeaveAutoMode() { Heroes().LeaveAutoMode(); }
Point GetMarshalPointNext() { return Heroes().GetMarshalPointNext(); }
wf::Vector3 MathfMarshalPos(Unit hero, wf::Vector3 pointPosition, wf::Vector3 eulerAngle) {
  // dynamic_cast turns both a null pointer and an entity of another class into null, so one test
  // covers a dead handle and a unit that is not a Hero. In either case the point comes back
  // unchanged, and the caller still has a usable position.
  auto* h = dynamic_cast<Hero*>(hero.Alive());
  return h ? Heroes().MathfMarshalPos(*h, pointPosition, eulerAngle) : pointPosition;
}
bool AllHerosIsAIMoveEndReached() { return Heroes().AllHerosIsAIMoveEndReached(); }
bool IsTrueHerosEndPoint() { return Heroes().IsTrueHerosEndPoint(); }
bool IsTrueMarshalIndex() { return Heroes().IsTrueMarshalIndex(); }
Unit FindTarget_AutoFight() { return Heroes().FindTarget_AutoFight(); }
wf::Vector3 GetAutoTarget(wf::ValueArray monsters) { return Heroes().GetAutoTarget(Units(monsters)); }
bool IsAtkRangeMonster(Unit hero, float range) {
  auto* h = dynamic_cast<Hero*>(hero.Alive());
  // A dead handle or a unit that is not a Hero counts as out of range, because the && stops before
  // HeroMgr is asked.
  return h && Heroes().IsAtkRangeMonster(*h, range);
}
wf::Ref<Guide> CreateGuide(Point parentObj) { return Heroes().CreateGuide(parentObj.Alive()); }

// Set-up, captain and camera.
void Init() { Heroes().Init(); }
void Clear() { Heroes().Clear(); }
// A record crosses as a share of its own, or as a handle to one the player data or the team holds.
HeroUnitPtr RecordOf(const wf::Value& v) {
  // When the value shares ownership of its record, that share is passed on as it is and no lookup
  // is needed.
  if (auto owned = std::dynamic_pointer_cast<CSHeroUnit>(v.AsShared())) return owned;
  const auto* unit = v.As<CSHeroUnit>();
  // What remains is a bare pointer. It must not be wrapped in a new shared pointer, which would
  // give the record a second owner and delete it twice, so the code below searches for the pointer
  // that already owns it.
  if (!unit) return nullptr;
  // Compares addresses and not ids, so the match is this very record and not another one that has
  // the same id.
  for (const auto& held : Heroes().heroUnits)
    if (held.get() == unit) return held;
  // The player data can be searched by id alone, so the address is checked afterwards. If the
  // handle points to one record with id 7 while the player data holds a different object under 7,
  // the result is null and not the other record.
  auto held = CSGameDataMgr::Instance().heroData->GetHeroUnit(unit->id());
  return held.get() == unit ? held : nullptr;
}
void CreateHeros(wf::ValueArray records, std::int32_t count) {
  HeroUnitList units;
  // A value that resolves to no record still adds a null entry, which keeps units as long as the
  // script's array: three values with an unknown second one give {a, null, c}. The count argument
  // is passed on separately and is not derived from that length.
  for (const auto& v : records) units.push_back(RecordOf(v));
  Heroes().CreateHeros(units, count);
}
Unit CreateHero(wf::Value record, bool isCatain) {
  // The record is resolved by the same rules as in CreateHeros, so null reaches HeroMgr when no
  // owner is found.
  return Unit(Heroes().CreateHero(RecordOf(record), isCatain).Alive());
}
void CreatGuideNpcs(std::int32_t round) { Heroes().CreatGuideNpcs(round); }
// Passes the handle itself, with no liveness test here, unlike the wrappers that need a reference.
void AddHero(Unit entity) { Heroes().AddHero(entity); }
void CreateGadHero() { Heroes().CreateGadHero(); }
Unit captain() { return Unit(Heroes().captain.Alive()); }
// Writes the field directly and does not run ChangeCaptain. A dead handle or a unit that is not a
// Hero fails the cast and stores an empty handle, so such a call clears the captain and does not
// keep the previous one.
void set_captain(Unit unit) { Heroes().captain = wf::Ref<Hero>(dynamic_cast<Hero*>(unit.Alive())); }
void ChangeCaptain() { Heroes().ChangeCaptain(); }
wf::Ref<wf::Transform> GetCameraTarger() { return wf::Ref<wf::Transform>(Heroes().GetCameraTarger()); }
void SetCameraTargetObjPoint(Unit catainHero, bool isFollowHero) {
  // With a dead unit the call is skipped and this wrapper leaves the camera target as it was.
  if (CombatEntity* u = catainHero.Alive()) Heroes().SetCameraTargetObjPoint(*u, isFollowHero);
}
Unit GetHeroByMaxDaistance(Unit catainHero) {
  CombatEntity* u = catainHero.Alive();
  // Returns an empty handle when the unit given is dead, because the search needs a living unit to
  // start from.
  return u ? Unit(Heroes().GetHeroByMaxDaistance(*u).Alive()) : Unit();
}
wf::Ref<CameraSmoothFollow> get_CameraSmoothFollow() {
  return wf::Ref<CameraSmoothFollow>(Heroes().CameraSmoothFollow());
}

// Battle, deaths and the end.
void EnterBattle() { Heroes().EnterBattle(); }
void EnterHeroBattle(Unit hero) {
  // HeroMgr takes a reference here, so a dead handle ends the call without effect. FocusAttack
  // below differs: it forwards the handle and leaves that case to HeroMgr.
  if (CombatEntity* u = hero.Alive()) Heroes().EnterHeroBattle(*u);
}
void FocusAttack(Unit unit) { Heroes().FocusAttack(unit); }
// The script function is converted to a plain void() delegate before it crosses, so HeroMgr deals
// with no script value. LeaveBattleReqOnWin does the same.
void LeaveBattleReq(wf::Value callBack) { Heroes().LeaveBattleReq(wf::ToDelegate<void()>(callBack)); }
bool isCanLeaveBattle() { return Heroes().isCanLeaveBattle(); }
void LeaveBattle() { Heroes().LeaveBattle(); }
void LeaveBattleReqOnWin(wf::Value callBack) { Heroes().LeaveBattleReqOnWin(wf::ToDelegate<void()>(callBack)); }
void ZUpdate() { Heroes().ZUpdate(); }
bool isUsingActiveSkill() { return Heroes().isUsingActiveSkill(); }
void AddBuffOnTeamSkill() { Heroes().AddBuffOnTeamSkill(); }
void RemoveBuffOnTeamEnd() { Heroes().RemoveBuffOnTeamEnd(); }
void ChangeHeroToDead(std::int32_t id) { Heroes().ChangeHeroToDead(id); }
void Dead(Unit unit) {
  // A unit already gone is ignored, since HeroMgr needs the object itself to handle its death.
  // ChangeHeroToDead above takes an id and has no such test.
  if (CombatEntity* u = unit.Alive()) Heroes().Dead(*u);
}
void Win() { Heroes().Win(); }
void Lose() { Heroes().Lose(); }
void SetHeroModelView(bool isShow) { Heroes().SetHeroModelView(isShow); }

// Lookups.
wf::ValueArray UnitArray(const EntityList& units) {
  wf::ValueArray out;
  // Every handle is copied over as it is, whether or not its unit is alive, so the array matches
  // the list in length and order.
  for (const auto& u : units) out.emplace_back(u);
  return out;
}
// GetAllHeros and GetAllHero differ by one letter but call two separate HeroMgr functions. They
// are not aliases, so neither can stand in for the other when editing.
wf::ValueArray GetAllHeros() { return UnitArray(Heroes().GetAllHeros()); }
wf::ValueArray GetAllHero() { return UnitArray(Heroes().GetAllHero()); }
Unit GetHero(std::int32_t id) { return Heroes().GetHero(id); }
// GetHero and GetHeroByID also lead to separate HeroMgr functions, although both take a single id.
Unit GetHeroByID(std::int32_t id) { return Heroes().GetHeroByID(id); }
Unit GetHurtMaxHero() { return Heroes().GetHurtMaxHero(); }
Unit GetTotalDamageHero() { return Heroes().GetTotalDamageHero(); }
Unit GetCureHero() { return Heroes().GetCureHero(); }
Unit GetRemoteHero() { return Heroes().GetRemoteHero(); }
Unit GetDefenseHero(Unit entity) { return Heroes().GetDefenseHero(entity); }
Unit GetHPMinHero() { return Heroes().GetHPMinHero(); }
Unit GetNearestHeroOf(Unit entity) {
  CombatEntity* u = entity.Alive();
  // The dead case is settled here because this HeroMgr overload takes a reference. The version
  // below starts from a position and has no unit to test.
  return u ? Heroes().GetNearestHero(*u) : Unit();
}
Unit GetNearestHeroAt(wf::Vector3 pos) { return Heroes().GetNearestHero(pos); }
Unit GetHeroBySex(std::int32_t sexType) { return Heroes().GetHeroBySex(sexType); }
std::int32_t GetHeroIntelligenceNum(std::int32_t intelligence) { return Heroes().GetHeroIntelligenceNum(intelligence); }
bool IsThreeElement(std::int32_t element) { return Heroes().IsThreeElement(element); }
bool IsThreeCountry(std::int32_t contyr) { return Heroes().IsThreeCountry(contyr); }
bool IsAllElement() { return Heroes().IsAllElement(); }
Unit GetMainTarget() { return Heroes().GetMainTarget(); }
wf::Vector3 GetFlyHeroPos(wf::Vector3 point) { return Heroes().GetFlyHeroPos(point); }
wf::ValueArray HeroRecords(const HeroUnitList& units) {
  wf::ValueArray out;
  // Null records stay in place as empty values, so an index in the script's array is the same
  // index in the team's list.
  for (const auto& unit : units) out.push_back(unit ? wf::Value(unit) : wf::Value());
  return out;
}
wf::ValueArray GetHeroUnits() { return HeroRecords(Heroes().GetHeroUnits()); }
wf::Value GetHeroUnit(std::uint32_t id) {
  auto unit = Heroes().GetHeroUnit(id);
  // A missing id gives the script an empty value, which it has to test for before using the
  // record.
  return unit ? wf::Value(unit) : wf::Value();
}
std::int32_t HeroListSort(Unit hero1, Unit hero2) {
  auto* a = dynamic_cast<Hero*>(hero1.Alive());
  auto* b = dynamic_cast<Hero*>(hero2.Alive());
  // The comparison runs on two living Hero objects only. If either handle is dead or holds another
  // kind of unit, the answer is 0, which ranks neither one ahead.
  return a && b ? HeroMgr::HeroListSort(*a, *b) : 0;
}

// Counters and sums the star rules and the HUD read.
std::int32_t killMonsterCount() { return Heroes().killMonsterCount; }
void set_killMonsterCount(std::int32_t v) { Heroes().killMonsterCount = v; }
// This value, heroIndex and curRound have no setter here, so scripts can read them but not assign
// them. The kill count and the three health sums around them can be written as well.
std::int32_t deadHeroNum() { return Heroes().deadHeroNum; }
std::int32_t heroIndex() { return Heroes().heroIndex; }
std::int32_t curRound() { return Heroes().curRound; }
float herosMaxHp() { return Heroes().herosMaxHp; }
void set_herosMaxHp(float v) { Heroes().herosMaxHp = v; }
float friendsNpcMaxHp() { return Heroes().friendsNpcMaxHp; }
void set_friendsNpcMaxHp(float v) { Heroes().friendsNpcMaxHp = v; }
float biaocheMaxHp() { return Heroes().biaocheMaxHp; }
void set_biaocheMaxHp(float v) { Heroes().biaocheMaxHp = v; }
// Converted through the raw pointer in the same way as the captain, so scripts receive a
// CombatEntity handle.
Unit gadHero() { return Unit(Heroes().gadHero.Alive()); }

wf::Ref<MapPathPointMgr> PointsInstance() { return MapPathPointMgr::Instance(); }
wf::ValueArray TargetObjs(MapPathPointMgr* self) {
  // Builds a new array on each call. Adding or removing entries in it leaves the manager's
  // targetObjs untouched.
  wf::ValueArray out;
  for (const auto& point : self->targetObjs) out.emplace_back(point);
  return out;
}

}  // namespace

void RegisterFightTeam() {
  wf::TypeBuilder<Team> b("HeroMgr", wf::TypeKind::Static);
  b.Method<&GetCaptain>("GetCaptain");
  // Registered without a get_ prefix, while the counters further down have one. The string is what
  // scripts look up, so the difference has to be kept.
  b.Method<&isWaitTargetReached>("isWaitTargetReached").Method<&set_isWaitTargetReached>("set_isWaitTargetReached");
  b.Method<&InitPlaceList>("InitPlaceList").Method<&GetPlacePosByIndex>("GetPlacePosByIndex");
  b.Method<&RefreshPlace>("RefreshPlace").Method<&ResetPlace>("ResetPlace").Method<&SetHeroPos>("SetHeroPos");
  b.Method<&placeList>("placeList").Method<&IsPlaceEmpty>("IsPlaceEmpty");
  b.Method<&UpdateTargetPos>("UpdateTargetPos").Method<&EnterAutoMode>("EnterAutoMode");
  b.Method<&EnterAutoNext>("EnterAutoNext").Method<&LeaveAutoMode>("LeaveAutoMode");
  b.Method<&GetMarshalPointNext>("GetMarshalPointNext").Method<&MathfMarshalPos>("MathfMarshalPos");
  b.Method<&AllHerosIsAIMoveEndReached>("AllHerosIsAIMoveEndReached");
  b.Method<&IsTrueHerosEndPoint>("IsTrueHerosEndPoint").Method<&IsTrueMarshalIndex>("IsTrueMarshalIndex");
  b.Method<&FindTarget_AutoFight>("FindTarget_AutoFight").Method<&GetAutoTarget>("GetAutoTarget");
  b.Method<&IsAtkRangeMonster>("IsAtkRangeMonster").Method<&CreateGuide>("CreateGuide");

  // ConstantText exposes a HeroMgr text constant through a getter, so scripts read the C++ value
  // and need no copy of the text that could drift from it.
  b.Method<&ConstantText<&HeroMgr::ALL_TARGET_REACHED>>("get_ALL_TARGET_REACHED");
  b.Method<&ConstantText<&HeroMgr::HERO_DEAD>>("get_HERO_DEAD");
  b.Method<&ConstantText<&HeroMgr::FOCUS_ATTACK>>("get_FOCUS_ATTACK");
  b.Method<&ConstantText<&HeroMgr::CREAT_NPC_HERO>>("get_CREAT_NPC_HERO");
  b.Method<&ConstantText<&HeroMgr::GADSKILL>>("get_GADSKILL");
  b.Method<&GadHeroId>("get_GADHEROID");
  b.Method<&Init>("Init").Method<&Clear>("Clear").Method<&CreateHeros>("CreateHeros").Method<&CreateHero>("CreateHero");
  b.Method<&CreatGuideNpcs>("CreatGuideNpcs").Method<&AddHero>("AddHero").Method<&CreateGadHero>("CreateGadHero");
  b.Method<&captain>("get_captain").Method<&set_captain>("set_captain").Method<&ChangeCaptain>("ChangeCaptain");
  b.Method<&GetCameraTarger>("GetCameraTarger").Method<&SetCameraTargetObjPoint>("SetCameraTargetObjPoint");
  b.Method<&GetHeroByMaxDaistance>("GetHeroByMaxDaistance").Method<&get_CameraSmoothFollow>("get_CameraSmoothFollow");
  b.Method<&EnterBattle>("EnterBattle").Method<&EnterHeroBattle>("EnterHeroBattle").Method<&FocusAttack>("FocusAttack");
  b.Method<&LeaveBattleReq>("LeaveBattleReq").Method<&isCanLeaveBattle>("isCanLeaveBattle");
  b.Method<&LeaveBattle>("LeaveBattle").Method<&LeaveBattleReqOnWin>("LeaveBattleReqOnWin").Method<&ZUpdate>("ZUpdate");
  // The script name has a get_ prefix that the C++ wrapper lacks, so a search for one does not
  // find every use of the other.
  b.Method<&isUsingActiveSkill>("get_isUsingActiveSkill");
  b.Method<&AddBuffOnTeamSkill>("AddBuffOnTeamSkill").Method<&RemoveBuffOnTeamEnd>("RemoveBuffOnTeamEnd");
  b.Method<&ChangeHeroToDead>("ChangeHeroToDead").Method<&Dead>("Dead").Method<&Win>("Win").Method<&Lose>("Lose");
  b.Method<&SetHeroModelView>("SetHeroModelView");
  b.Method<&GetAllHeros>("GetAllHeros").Method<&GetAllHero>("GetAllHero").Method<&GetHero>("GetHero");
  b.Method<&GetHeroByID>("GetHeroByID").Method<&GetHurtMaxHero>("GetHurtMaxHero");
  b.Method<&GetTotalDamageHero>("GetTotalDamageHero").Method<&GetCureHero>("GetCureHero");
  b.Method<&GetRemoteHero>("GetRemoteHero")
      .Method<&GetDefenseHero>("GetDefenseHero")
      .Method<&GetHPMinHero>("GetHPMinHero");
  // Two C++ names go under one script name. The argument decides between them: an entity handle
  // leads to the first, a Vector3 to the second.
  b.Method<&GetNearestHeroOf>("GetNearestHero").Method<&GetNearestHeroAt>("GetNearestHero");
  b.Method<&GetHeroBySex>("GetHeroBySex").Method<&GetHeroIntelligenceNum>("GetHeroIntelligenceNum");
  b.Method<&IsThreeElement>("IsThreeElement").Method<&IsThreeCountry>("IsThreeCountry");
  b.Method<&IsAllElement>("IsAllElement")
      .Method<&GetMainTarget>("GetMainTarget")
      .Method<&GetFlyHeroPos>("GetFlyHeroPos");
  b.Method<&GetHeroUnits>("GetHeroUnits").Method<&GetHeroUnit>("GetHeroUnit").Method<&HeroListSort>("HeroListSort");
  b.Method<&killMonsterCount>("get_killMonsterCount").Method<&set_killMonsterCount>("set_killMonsterCount");
  b.Method<&deadHeroNum>("get_deadHeroNum").Method<&heroIndex>("get_heroIndex").Method<&curRound>("get_curRound");
  b.Method<&herosMaxHp>("get_herosMaxHp").Method<&set_herosMaxHp>("set_herosMaxHp");
  b.Method<&friendsNpcMaxHp>("get_friendsNpcMaxHp").Method<&set_friendsNpcMaxHp>("set_friendsNpcMaxHp");
  b.Method<&biaocheMaxHp>("get_biaocheMaxHp").Method<&set_biaocheMaxHp>("set_biaocheMaxHp");
  b.Method<&gadHero>("get_gadHero");

  // Unlike HeroMgr above, this one is used through an object: scripts call Instance and then
  // targetObjs on the handle they get, which arrives as self in TargetObjs.
  wf::TypeBuilder<MapPathPointMgr>("MapPathPointMgr")
      .Method<&PointsInstance>("Instance")
      .MethodOf<&TargetObjs>("targetObjs");

  // The builder is kept in a variable because the base is added conditionally. If the lookup for
  // AIPath finds nothing, Guide is still described with its own field and methods, but without the
  // inherited ones; registering the units first is therefore what makes the base available.
  wf::TypeBuilder<Guide> guide("Guide");
  // The path agent is described with the units, which the program registers first.
  if (const wf::TypeInfo* path = wf::TypeRegistry::Instance().Find("AIPath")) guide.Base(*path);
  // Bound straight to the data member, so no getter or setter wrapper is written for it as was
  // done for the HeroMgr values.
  guide.Field("isPathCom", &Guide::isPathCom);
  guide.Method<&Guide::UpdateTargetPos>("UpdateTargetPos").Method<&Guide::getVect>("getVect");
}

}  // namespace game::bindings
