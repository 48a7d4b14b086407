// Fight points and their angle rings around attacked units.
#include "fight/target_mgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/units/angle_entity.h"
#include "combat/units/combat_entity.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "platform/base/application.h"
#include "platform/navigation/navigation.h"
#include "platform/scene/scene_object.h"

namespace game {
namespace {

// A fight point made for a target that has since moved this far no longer describes where attackers stand.
constexpr float kPointDrift = 0.5f;

// Turns v about the vertical axis and keeps its height. Positive degrees turn +z toward +x: (0, 0,
// 1) by 90 gives (1, 0, 0).
wf::Vector3 Yaw(wf::Vector3 v, float degrees) {
  float a = degrees * 3.14159265358979f / 180.0f;
  float c = std::cos(a), s = std::sin(a);
  return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

// Every unit of the fight except `self`: the monster side first, then the heroes.
EntityList OthersThan(const CombatEntity& self) {
  EntityList out;
  NpcMgr& npcs = NpcMgr::instance();
  // A handle whose unit is gone stays in the list, because its null differs from self. Readers
  // must test Alive() again.
  for (EntityList* list : {&npcs.GetAllMonsters(), &npcs.GetAllFriendNpc(), &npcs.GetAllNeutral()})
    for (auto& unit : *list)
      if (unit.Alive() != &self) out.push_back(unit);
  for (auto& unit : HeroMgr::instance().GetAllHeros())
    if (unit.Alive() != &self) out.push_back(unit);
  return out;
}

// What the other units occupy or claim: the positions of movable units' own targets, and how many
// units attack the same target, split by atkType into near (0) and far (the rest).
struct Crowd {
  std::vector<wf::Vector3> pathTargets;
  std::int32_t nearCount = 0, farCount = 0;
};

Crowd Survey(const EntityList& others, const EntityRef& target) {
  Crowd crowd;
  for (auto& ref : others) {
    CombatEntity* unit = ref.Alive();
    if (!unit) continue;
    if (unit->canMove() && unit->target.Alive()) crowd.pathTargets.push_back(unit->target.Alive()->position());
    // The asking unit is not among the others, so the first attacker of a target gets a count of
    // 0.
    if (target && unit->atkTarget() == target) (unit->atkType != 0 ? crowd.farCount : crowd.nearCount)++;
  }
  return crowd;
}

// Two half widths of 0.5 refuse a point up to 1.2 from the other unit. Units without hp do not
// block. The attacked target is among the others too, so while it has hp a ring drawn too close to
// it is refused as a whole.
bool Crowded(wf::Vector3 point, const CombatEntity& self, const Crowd& crowd, const EntityList& others) {
  for (auto& p : crowd.pathTargets)
    if (wf::Distance(p, point) <= self.halfwidth() + 0.5f) return true;
  for (auto& ref : others) {
    CombatEntity* unit = ref.Alive();
    if (!unit || unit->hp() <= 0) continue;
    if (wf::Distance(unit->position(), point) <= unit->halfwidth() + self.halfwidth() + 0.2f) return true;
  }
  return false;
}

// Walks from start toward end in half-unit steps and reports each sample until `visit` says stop. The samples
// stop short of the end; with `withEnd` the end point itself is reported last.
template <class Visit>
void WalkLine(wf::Vector3 start, wf::Vector3 end, bool withEnd, Visit visit) {
  wf::Vector3 dir = wf::Normalized(end - start);
  float length = wf::Distance(start, end);
  // A length of 1.3 gives 3 samples: 0.5 and 1.0 are visited, then the end if asked for. A length
  // of 0.5 visits no inner point, and a length of 0 visits nothing, not even the end.
  std::int32_t samples = wf::CeilToInt(length * 2);
  for (std::int32_t k = 1; k < samples; ++k)
    if (!visit(start + dir * (0.5f * static_cast<float>(k)))) return;
  if (withEnd && samples > 0) visit(end);
}

bool Walkable(wf::Vector3 point) { return wf::NavGraph::Instance().GetNearest(point).walkable; }

}  // namespace

TargetMgr& TargetMgr::instance() { return wf::Lazy<TargetMgr>(); }

void TargetMgr::Init() {
  instance();
  CreateMapPathPoints();
}

void TargetMgr::Clear() { targetFightPointDic.clear(); }

// Points into the vector, so the result is good only until an entry is added or erased; copy the
// shared pointer before changing the list.
std::shared_ptr<TargetMgr::FightPoint>* TargetMgr::Find(const EntityRef& entity) {
  for (auto& [key, point] : targetFightPointDic)
    if (key == entity) return &point;
  return nullptr;
}

std::shared_ptr<TargetMgr::FightPoint> TargetMgr::GetTargetPoint(const EntityRef& entity) const {
  for (auto& [key, point] : targetFightPointDic)
    if (key == entity) return point;
  return nullptr;
}

void TargetMgr::ClearTargetFightPoint(const EntityRef& entity) {
  std::erase_if(targetFightPointDic, [&](const auto& entry) { return entry.first == entity; });
}

// The step in whole degrees between slots, by the number of other attackers of the same kind: 0
// gives 90, and 4 or more give 60.
float TargetMgr::GetAngle(std::int32_t count) {
  switch (count) {
    case 1: return 10;
    case 2: return 35;
    case 3: return 40;
    default: return count > 3 ? 60 : 90;
  }
}

TargetMgr::AngleList TargetMgr::AddAngleEntity(std::int32_t count) {
  auto step = static_cast<std::int32_t>(GetAngle(count));
  // Rounded up so the ring closes even when the step does not divide 360. For a count of 2 the
  // step is 35, which gives 11 slots from -17 to 333, the last gap being only 10 degrees.
  std::int32_t slots = (360 + step - 1) / step;
  // Even counts, 0 included, shift the ring by half a step, so no slot lies at angle 0. A count of
  // 0 gives -45, 45, 135 and 225.
  std::int32_t offset = count % 2 == 0 ? step / 2 : 0;
  AngleList ring;
  for (std::int32_t k = 0; k < slots; ++k) {
    auto slot = std::make_shared<AngleEntity>();
    slot->angle = static_cast<float>(k * step - offset);
    ring.push_back(std::move(slot));
  }
  return ring;
}

// Fixes the ring's zero direction, from the target toward this first attacker; later attackers
// share it. It appends without looking for an existing entry, so an outdated one must be cleared
// before. Only the ring of the attacker's own kind is made here.
std::shared_ptr<TargetMgr::FightPoint> TargetMgr::AddFightPoint(CombatEntity& launchEntity, std::int32_t nearcount,
                                                                std::int32_t farcount) {
  CombatEntity* target = launchEntity.atkTarget().Alive();
  if (!target) return nullptr;
  auto point = std::make_shared<FightPoint>();
  point->mNormalize = wf::Normalized(launchEntity.position() - target->position());
  point->targerPos = target->position();
  if (launchEntity.atkType != 0)
    point->farAngerDic[farcount] = AddAngleEntity(farcount);
  else
    point->nearAngerDic[nearcount] = AddAngleEntity(nearcount);
  targetFightPointDic.emplace_back(launchEntity.atkTarget(), point);
  return point;
}

// Picks the free slot nearest to the attacker that is reachable from the target and not crowded,
// and reserves it. Without one it falls back to the slot the attacker already holds. The zero
// vector is returned when the target is gone or no place is found.
wf::Vector3 TargetMgr::CheckTargetPosition(CombatEntity& launchEntity, float distance, float EndToTargetMinDis) {
  EntityRef targetRef = launchEntity.atkTarget();
  CombatEntity* target = targetRef.Alive();
  if (!target) return {0, 0, 0};
  EntityList others = OthersThan(launchEntity);
  Crowd crowd = Survey(others, targetRef);
  wf::Vector3 center = target->position();

  std::shared_ptr<FightPoint> point;
  if (auto* known = Find(targetRef)) {
    // Dropping the point drops its rings and their reservations. A target that moved 0.4 keeps
    // them; one that moved 0.6 gets a new point with a new zero direction.
    if (wf::Distance(center, (*known)->targerPos) > kPointDrift)
      ClearTargetFightPoint(targetRef);
    else
      point = *known;
  }
  if (!point) point = AddFightPoint(launchEntity, crowd.nearCount, crowd.farCount);

  bool ranged = launchEntity.atkType != 0;
  std::int32_t count = ranged ? crowd.farCount : crowd.nearCount;
  auto& rings = ranged ? point->farAngerDic : point->nearAngerDic;
  // Each count has its own ring with its own reservations. Places taken in another ring are
  // noticed only through the position tests in Crowded.
  auto found = rings.find(count);
  if (found == rings.end()) found = rings.emplace(count, AddAngleEntity(count)).first;
  AngleList& ring = found->second;

  float best = std::numeric_limits<float>::max();
  float chosenAngle = 400;
  wf::Vector3 result{0, 0, 0};
  bool any = false;
  std::shared_ptr<AngleEntity> held;
  EntityRef self(&launchEntity);
  // The radius moves by tenths from distance toward EndToTargetMinDis and stops at nine tenths:
  // from 2 to 4 it runs 2.0, 2.2, up to 3.8. The first pass that finds a place ends the search, so
  // a smaller pass number wins over a shorter walk.
  for (std::int32_t pass = 0; pass < 10 && !any; ++pass) {
    float radius = distance + (EndToTargetMinDis - distance) * 0.1f * static_cast<float>(pass);
    for (auto& slot : ring) {
      // IsNull is true for a slot that is taken, and self then tells by whom.
      if (slot->IsNull) {
        if (slot->self != self) continue;
        held = slot;
        // A slot already held keeps its stand place while the place stays close enough to the target.
        if (wf::Distance(slot->selfTargetPos, center) > EndToTargetMinDis)
          slot->selfTargetPos = center + Yaw(point->mNormalize, slot->angle) * radius;
        // The attacker's own slot ends the pass, so only free slots before it in the ring can
        // replace it.
        break;
      }
      wf::Vector3 candidate = center + Yaw(point->mNormalize, slot->angle) * radius;
      float away = wf::Distance(candidate, launchEntity.position());
      // The distance test comes first and spares the line walk and crowd scan for places that
      // cannot win. On a tie the later slot is tried and may replace the earlier one.
      if (away > best) continue;
      if (!isConnect(center, candidate)) continue;
      if (Crowded(candidate, launchEntity, crowd, others)) continue;
      best = away;
      chosenAngle = slot->angle;
      result = candidate;
      any = true;
    }
  }
  if (any) {
    for (auto& slot : ring) {
      // Angles within a ring are distinct and chosenAngle is a copy of one, so the exact
      // comparison finds the chosen slot.
      if (slot->IsNull || slot->angle != chosenAngle) continue;
      slot->IsNull = true;
      slot->self = self;
      slot->selfTargetPos = result;
      launchEntity.set_angleEntity(slot);
      break;
    }
    return result;
  }
  return held ? held->selfTargetPos : wf::Vector3{0, 0, 0};
}

// Only the points between the two ends are tested: a slot is judged by the way to it, and a line shorter than a
// step is open.
bool TargetMgr::isConnect(wf::Vector3 startPoint, wf::Vector3 endPoint) {
  bool open = true;
  // The assignment also is the visitor's answer, so the walk ends at the first blocked sample.
  WalkLine(startPoint, endPoint, false, [&](wf::Vector3 p) { return open = Walkable(p); });
  return open;
}

// A forced move goes all the way when nothing on the line blocks it, so the end point is the last sample here.
wf::Vector3 TargetMgr::GetTargetPointInConnect(wf::Vector3 startPoint, wf::Vector3 endPoint) {
  // Returns the last walkable sample before the first blocked one. On a line of 1.3 blocked at 1.0
  // that is the point at 0.5; if the first sample is blocked, it is the start itself.
  wf::Vector3 last = startPoint;
  WalkLine(startPoint, endPoint, true, [&](wf::Vector3 p) {
    if (!Walkable(p)) return false;
    last = p;
    return true;
  });
  return last;
}

// Moves from form toward to at form's height, at most half the way: with a span of 4, a distance
// of 3 is cut to 2, while 1 stays 1.
wf::Vector3 TargetMgr::FromAndToCenterlinePoint(wf::Vector3 form, wf::Vector3 to, float distance) {
  wf::Vector3 flat{to.x, form.y, to.z};
  float span = wf::Distance(flat, form);
  return form + wf::Normalized(flat - form) * std::min(distance, 0.5f * span);
}

}  // namespace game
