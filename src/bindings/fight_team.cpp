// The hero team's formation, walks and auto march, its guide marker and the map's march points, as scripts call
// them.
#include "bindings/bindings.h"
#include "combat/units/combat_entity.h"
#include "combat/units/e_behavior_id.h"
#include "combat/units/hero.h"
#include "fight/guide.h"
#include "fight/hero_mgr.h"
#include "fight/map_path_point_mgr.h"
#include "platform/base/type_info.h"

namespace game::bindings {
namespace {

using Unit = wf::Ref<CombatEntity>;
using Point = wf::Ref<wf::SceneObject>;
struct Team {};

HeroMgr& Heroes() { return HeroMgr::instance(); }

EntityList Units(const wf::ValueArray& list) {
  EntityList out;
  for (const auto& v : list) out.push_back(v.AsRef<CombatEntity>());
  return out;
}

Unit GetCaptain() { return Unit(Heroes().GetCaptain().Alive()); }
bool isWaitTargetReached() { return Heroes().isWaitTargetReached; }
void set_isWaitTargetReached(bool value) { Heroes().isWaitTargetReached = value; }

void InitPlaceList(wf::Vector3 vec) { Heroes().InitPlaceList(vec); }
wf::Vector3 GetPlacePosByIndex(std::int32_t i, wf::Vector3 vec) { return Heroes().GetPlacePosByIndex(i, vec); }
void RefreshPlace(wf::Vector3 vec) { Heroes().RefreshPlace(vec); }
void ResetPlace() { Heroes().ResetPlace(); }
void SetHeroPos() { Heroes().SetHeroPos(); }
wf::ValueArray placeList() {
  wf::ValueArray out;
  for (const auto& slot : Heroes().placeList) out.emplace_back(slot.Pos());
  return out;
}
bool IsPlaceEmpty(std::int32_t index) {
  const auto& slots = Heroes().placeList;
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
  return h && Heroes().IsAtkRangeMonster(*h, range);
}
wf::Ref<Guide> CreateGuide(Point parentObj) { return Heroes().CreateGuide(parentObj.Alive()); }

wf::Ref<MapPathPointMgr> PointsInstance() { return MapPathPointMgr::Instance(); }
wf::ValueArray TargetObjs(MapPathPointMgr* self) {
  wf::ValueArray out;
  for (const auto& point : self->targetObjs) out.emplace_back(point);
  return out;
}

}  // namespace

void RegisterFightTeam() {
  wf::TypeBuilder<Team> b("HeroMgr", wf::TypeKind::Static);
  b.Method<&GetCaptain>("GetCaptain");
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

  wf::TypeBuilder<MapPathPointMgr>("MapPathPointMgr")
      .Method<&PointsInstance>("Instance")
      .MethodOf<&TargetObjs>("targetObjs");

  wf::TypeBuilder<Guide> guide("Guide");
  guide.Base(*wf::TypeRegistry::Instance().Find("AIPath"));
  guide.Field("isPathCom", &Guide::isPathCom);
  guide.Method<&Guide::UpdateTargetPos>("UpdateTargetPos").Method<&Guide::getVect>("getVect");
}

}  // namespace game::bindings
