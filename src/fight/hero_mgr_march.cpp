// The automatic march between rounds: the team walks in formation from one map path point to the next, and the
// lookups the script layer uses to pick what auto fight heads for.
#include <algorithm>
#include <string>

#include "combat/units/hero.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/edebug.h"
#include "core/scene_node.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "data/map_data.pb.h"
#include "fight/game_mgr.h"
#include "fight/guide.h"
#include "fight/hero_mgr.h"
#include "fight/map_path_point_mgr.h"
#include "fight/npc_mgr.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/text.h"
#include "startup/asset_mgr.h"

namespace game {
namespace {

// A hero standing closer than this to a march point has already passed it; one farther than the bound is on
// another part of the map.
constexpr float kMarchPointMin = 0.8f, kMarchPointMax = 100;
constexpr const char* kGuideTemplate = "CombatUnit/Guide";

wf::Vector3 R(float degrees, wf::Vector3 v) { return wf::AngleAxis(degrees, {0, 1, 0}) * v; }

// A name that is not a number counts as 0, which ranks the point behind all positively numbered
// ones.
std::int32_t PointNumber(const wf::SceneObject& point) {
  std::int32_t n = 0;
  return wf::TryParseInt(point.name(), n) ? n : 0;
}

// Runs over a copy of the list, so a callback that changes herolist does not upset the loop.
// Entries that are gone or are not a Hero are skipped.
template <typename F>
void EachHero(const EntityList& heroes, F&& f) {
  for (const auto& ref : EntityList(heroes))
    if (auto* hero = dynamic_cast<Hero*>(ref.Alive())) f(*hero);
}

void Switch(Hero& hero, EBehaviorID bev, wf::ValueArray args = {}) {
  if (auto machine = hero.bvrCtrl()) machine->TranBehavior(bev, std::move(args));
}

}  // namespace

// Each hero nominates its nearest point in range, and the nominated point with the highest number
// wins, so the team heads for the furthest stage any hero is near rather than turning back. If
// heroes nominate points 3 and 4, point 4 is returned and marshalIndex becomes 3. With no
// candidate, marshalIndex is left untouched.
wf::Ref<wf::SceneObject> HeroMgr::GetMinMarshalPoint(std::int32_t& marshalIndex) {
  MapPathPointMgr* points = MapPathPointMgr::Instance().Alive();
  if (!points || points->targetObjs.empty()) return {};
  std::vector<wf::SceneObject*> candidates;
  EachHero(herolist, [&](Hero& hero) {
    wf::SceneObject* nearest = nullptr;
    float best = 0;
    for (const auto& ref : points->targetObjs) {
      wf::SceneObject* point = ref.Alive();
      if (!point) continue;
      const float d = wf::Distance(hero.position(), point->transform().position());
      // The lower bound is inclusive and the upper one exclusive: a point at exactly 0.8 counts,
      // one at exactly 100 does not.
      if (d < kMarchPointMin || d >= kMarchPointMax) continue;
      if (!nearest || d < best) nearest = point, best = d;
    }
    if (nearest && std::find(candidates.begin(), candidates.end(), nearest) == candidates.end())
      candidates.push_back(nearest);
  });
  if (candidates.empty()) return {};
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](wf::SceneObject* a, wf::SceneObject* b) { return PointNumber(*a) > PointNumber(*b); });
  // With points numbered from 1 in list order, number minus one is the chosen point's index in
  // targetObjs, the base from which GetMarshalPointNext steps on.
  marshalIndex = PointNumber(*candidates.front()) - 1;
  return wf::Ref<wf::SceneObject>(candidates.front());
}

// Picks one of three ways to start: target checking when the checkpoint has a workpoint, a march
// to a path point, or a walk to the level's stand points. Once curRound is past the total, nothing
// changes, not even isAutoMode.
void HeroMgr::EnterAutoMode(bool isMarshalMove) {
  NpcMgr& npcs = NpcMgr::instance();
  if (npcs.curRound > npcs.TotalRound()) return;
  isAutoMode = true;
  // Lays out the slots for one fixed direction, whichever way the team was last sent, before any
  // destination below is worked out from startPos.
  RefreshPlace({0, 0, -1});
  std::int32_t index = 0;
  wf::SceneObject* point = GetMinMarshalPoint(index).Alive();
  GameMgr* mgr = GameMgr::instance();
  const checkpointCfg* row = mgr ? mgr->cfg() : nullptr;
  // A workpoint takes precedence over a path point already found; the captain's marshalIndex then
  // stays as it was.
  if (row && row->workpoint != 0) {
    EachHero(herolist, [](Hero& hero) {
      hero.SetRunSpeed(hero.runSpeed);
      Switch(hero, EBehaviorID::CheckTarget);
    });
    return;
  }
  if (point) {
    const wf::Vector3 e = point->transform().eulerAngles();
    const wf::Vector3 p = Util::GetPhysicsPos(point->transform().position());
    // Records where the march begins, so that the next EnterAutoNext goes on from this point.
    if (Hero* c = captain.Alive()) c->marshalIndex = index;
    const EBehaviorID bev = isMarshalMove ? EBehaviorID::MarshalMove : EBehaviorID::AIMove;
    EachHero(herolist, [&](Hero& hero) {
      hero.SetRunSpeed(hero.runSpeed);
      Switch(hero, bev, {wf::Value(MathfMarshalPos(hero, p, e))});
    });
    return;
  }
  EDebug::LogWarning("自动战斗没有寻路点...");
  const std::int32_t stands = herosCfg ? herosCfg->pointlist_size() : 0;
  // Counts only the heroes visited, so one that is gone does not use up a stand point: if the
  // second of three is gone, the third takes stand 1.
  std::int32_t k = 0;
  EachHero(herolist, [&](Hero& hero) {
    hero.SetRunSpeed(hero.runSpeed);
    if (stands > 0) {
      // Past the level's stand points a hero goes back to the first one at its slot offset, as at set-up.
      const auto& sp = herosCfg->pointlist(k < stands ? k : 0);
      wf::Vector3 spot{sp.x(), sp.y(), sp.z()};
      if (k >= stands) spot = spot + hero.startPos;
      // A hero already within reach of its spot gets no move order, though its run speed has been
      // reset.
      if (wf::Distance(hero.position(), spot) > hero.endReachedDistance)
        Switch(hero, EBehaviorID::AIMove, {wf::Value(spot)});
    }
    ++k;
  });
}

void HeroMgr::LeaveAutoMode() {
  isAutoMode = false;
  EachHero(herolist, [](Hero& hero) {
    hero.StopMove(true);
    Switch(hero, EBehaviorID::Normal);
  });
}

// Every call that finds points and a captain advances his marshalIndex, even when it runs off the
// end, so call it once per step and not to peek. With five points and index 3, the first call
// returns targetObjs[4] and the second returns none.
wf::Ref<wf::SceneObject> HeroMgr::GetMarshalPointNext() {
  MapPathPointMgr* points = MapPathPointMgr::Instance().Alive();
  Hero* c = captain.Alive();
  if (!points || points->targetObjs.empty() || !c) return {};
  ++c->marshalIndex;
  if (c->marshalIndex < 0 || c->marshalIndex >= static_cast<std::int32_t>(points->targetObjs.size())) return {};
  return points->targetObjs[c->marshalIndex];
}

// Turns the hero's slot offset to suit the point's facing and adds it to the point. For a flat
// offset the negation and the 180 degrees cancel out, leaving the point's yaw less that of the
// first stand point: 90 and 30 turn the slot by 60 degrees. The offset's length is kept.
wf::Vector3 HeroMgr::MathfMarshalPos(const Hero& hero, wf::Vector3 pointPosition, wf::Vector3 eulerAngle) const {
  const wf::Vector3 o = hero.startPos;
  const float standRot = herosCfg && herosCfg->pointlist_size() > 0 ? herosCfg->pointlist(0).rot() : 0;
  return pointPosition + R(eulerAngle.y + 180 - standRot, wf::Normalized(-o)) * wf::Magnitude(o);
}

// Returns false when the path has no further point, by which time the captain's index has already
// moved on. The heroes' behaviours are then left as they are.
bool HeroMgr::EnterAutoNext() {
  wf::SceneObject* next = GetMarshalPointNext().Alive();
  if (!next) return false;
  const wf::Vector3 e = next->transform().eulerAngles();
  const wf::Vector3 p = Util::GetPhysicsPos(next->transform().position());
  for (const auto& ref : EntityList(herolist)) {
    auto* hero = dynamic_cast<Hero*>(ref.Alive());
    if (!hero || !hero->bvrCtrl()) continue;
    hero->bvrCtrl()->TranBehavior(EBehaviorID::AIMove, {wf::Value(MathfMarshalPos(*hero, p, e))});
  }
  return true;
}

// Only heroes still alive can hold the team back; with none left the answer is true.
bool HeroMgr::AllHerosIsAIMoveEndReached() const {
  for (const auto& ref : herolist)
    if (auto* hero = dynamic_cast<Hero*>(ref.Alive()); hero && !hero->IsAIMoveEndReached) return false;
  return true;
}

// Compares each alive hero with the first one found, so none or a single hero gives true.
bool HeroMgr::IsTrueMarshalIndex() const {
  const Hero* first = nullptr;
  for (const auto& ref : herolist) {
    auto* hero = dynamic_cast<Hero*>(ref.Alive());
    if (!hero) continue;
    if (!first) first = hero;
    if (hero->marshalIndex != first->marshalIndex) return false;
  }
  return true;
}

// Sorts the list GetAllMonsters hands out by reference, so the new order is also what its other
// readers see. If every unit is gone, the returned reference is not alive, so check it before use.
// Without a captain, distances are measured from the world origin.
EntityRef HeroMgr::FindTarget_AutoFight() {
  EntityList& monsters = NpcMgr::instance().GetAllMonsters();
  if (monsters.empty()) return {};
  Hero* c = captain.Alive();
  const wf::Vector3 from = c ? c->position() : wf::Vector3{0, 0, 0};
  // Units already gone sort last, so the first entry is the nearest one still there.
  std::stable_sort(monsters.begin(), monsters.end(), [&](const EntityRef& a, const EntityRef& b) {
    const CombatEntity* ua = a.Alive();
    const CombatEntity* ub = b.Alive();
    // Two units that are both gone compare as equal, which keeps the ordering valid for the sort.
    if (!ua || !ub) return ua && !ub;
    return wf::Distance(ua->position(), from) < wf::Distance(ub->position(), from);
  });
  return monsters.front();
}

// Unlike FindTarget_AutoFight this leaves the list's order alone. When no unit is closer than
// 10000, the captain's own position comes back, or the origin without a captain.
wf::Vector3 HeroMgr::GetAutoTarget(const EntityList& monsters) const {
  const Hero* c = captain.Alive();
  const wf::Vector3 from = c ? c->position() : wf::Vector3{0, 0, 0};
  wf::Vector3 result = from;
  float best = 10000;
  for (const auto& ref : monsters) {
    const CombatEntity* unit = ref.Alive();
    if (!unit) continue;
    const float d = wf::Distance(unit->position(), from);
    if (d < best) best = d, result = unit->position();
  }
  return result;
}

bool HeroMgr::IsAtkRangeMonster(const Hero& hero, float range) const {
  for (const auto& ref : NpcMgr::instance().GetAllMonsters())
    if (const CombatEntity* unit = ref.Alive(); unit && wf::Distance(unit->position(), hero.position()) <= range)
      return true;
  return false;
}

// Each call makes another instance under the parent. The result is empty when the template cannot
// be loaded or instantiated.
wf::Ref<Guide> HeroMgr::CreateGuide(wf::SceneObject* parentObj) {
  auto* source = AssetMgr::LoadResource<wf::TemplateAsset>(kGuideTemplate);
  if (!source) return {};
  wf::SceneObject* go = source->Instantiate();
  if (!go) return {};
  SceneNodeHierarchy::ChangeParent(go, parentObj, true);
  return wf::Ref<Guide>(go->GetComponent<Guide>());
}

}  // namespace game
