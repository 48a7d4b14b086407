/*
 * Turns each shape into a yes, no or count test on one candidate, and lets one shared walk over
 * the chosen side apply it. Circle and sector compare distances widened by the half widths of both
 * units. The rectangle, cross and fan shapes are built as four-cornered ground bars and test only
 * the candidate's position, so a target's own width does not help it into a bar. Nothing is kept
 * between calls; the results go only into the caller's list.
 */
#include "combat/rules/range_hit.h"

#include <cmath>

#include "combat/rules/geometric.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {

constexpr float kHeightTolerance = 1.0f;

// A bar on the ground: corners front left, front right, back right, back left.
struct Bar {
  wf::Vector3 frontLeft, frontRight, backRight, backLeft;
};

// back and front are the midpoints of the two short edges. With back (0,0,0), front (0,0,10),
// right (1,0,0) and width 4, the corners are (-2,0,10), (2,0,10), (2,0,0) and (-2,0,0).
Bar MakeBar(wf::Vector3 back, wf::Vector3 front, wf::Vector3 right, float width) {
  wf::Vector3 half = right * (width / 2);
  return {front - half, front + half, back + half, back - half};
}

bool InBar(const Bar& bar, wf::Vector3 origin, wf::Vector3 candidate) {
  // Exactly 1.0 of height difference is already out. The negated form also turns away a height
  // that is not a number.
  if (!(std::fabs(candidate.y - origin.y) < kHeightTolerance)) return false;
  return Geometric::IsWithinRect(candidate, bar.frontLeft, bar.frontRight, bar.backRight, bar.backLeft);
}

// The candidates of one side that can be hit at all, in the side's order.
template <class Test>
void Collect(CombatEntity& entity, bool iswish, RangeHit::HitList& hitList, Test&& test) {
  auto& link = CombatLink::Current();
  auto side = iswish ? link.GetAllAlly(entity) : link.GetAllEnemy(entity);
  for (auto& ref : side) {
    auto* u = ref.Alive();
    if (!u || u->unitType() == UnitType::Portal || u->isNotSelected) continue;
    int times = test(*u);
    // The test returns how often the unit is hit, so a 2 puts the same unit in the list twice.
    for (int i = 0; i < times; ++i) hitList.push_back(ref);
  }
}

}  // namespace

struct RangeHit::Axes {
  wf::Vector3 forward, right;
};

namespace {

// Both axes get the same turn about the vertical, so they stay at right angles; 0 degrees keeps
// the unit's own facing.
RangeHit::Axes TurnedAxes(CombatEntity& entity, float degrees) {
  auto turn = wf::AngleAxis(degrees, {0, 1, 0});
  return {turn * entity.transform().forward(), turn * entity.transform().right()};
}

}  // namespace

void RangeHit::CircleHit(wf::Vector3 centre, float radius, CombatEntity& entity, HitList& hitList, bool iswish) {
  // With half widths of 0.5 each and a radius of 3, a target counts up to 4 from the centre, that
  // distance included. The half width of `entity` is added even when the centre lies elsewhere.
  float reach = entity.halfwidth() + radius;
  Collect(entity, iswish, hitList,
          [&](CombatEntity& u) { return wf::Distance(centre, u.position()) <= reach + u.halfwidth() ? 1 : 0; });
}

void RangeHit::SectorHit(float radius, float angle, CombatEntity& entity, HitList& hitList, bool iswish) {
  wf::Vector3 origin = entity.transform().position();
  wf::Vector3 facing = entity.transform().forward();
  facing.y = 0;
  float reach = entity.halfwidth() + radius;
  Collect(entity, iswish, hitList, [&](CombatEntity& u) {
    wf::Vector3 to = u.position() - origin;
    to.y = 0;
    // An angle of 90 admits 45 degrees to either side. The angle ignores height, while the
    // distance still includes it.
    bool within = wf::Angle(facing, to) <= angle / 2 && wf::Distance(origin, u.position()) <= reach + u.halfwidth();
    return within ? 1 : 0;
  });
}

void RangeHit::RectHit(float length, float width, CombatEntity& entity, HitList& hitList, bool iswish) {
  wf::Vector3 p = entity.position();
  Bar bar = MakeBar(p, p + entity.transform().forward() * length, entity.transform().right(), width);
  Collect(entity, iswish, hitList, [&](CombatEntity& u) { return InBar(bar, p, u.position()) ? 1 : 0; });
}

void RangeHit::CrossHit(float radius, float length, float width, CombatEntity& entity, HitList& hitList, bool iswish) {
  CrossHit(entity.position(), radius, length, width, entity, hitList, iswish);
}

void RangeHit::CrossHit(wf::Vector3 centre, float radius, float length, float width, CombatEntity& entity,
                        HitList& hitList, bool iswish) {
  CrossAround(centre, TurnedAxes(entity, radius), length, width, entity, hitList, iswish);
}

void RangeHit::CrossHit(CombatEntity& around, float radius, float length, float width, CombatEntity& entity,
                        HitList& hitList, bool iswish) {
  CrossAround(around.position(), TurnedAxes(around, radius), length, width, entity, hitList, iswish);
}

void RangeHit::CrossAround(wf::Vector3 centre, const Axes& axes, float length, float width, CombatEntity& entity,
                           HitList& hitList, bool iswish) {
  // Each bar reaches length to both sides of the centre, so a length of 5 makes a bar 10 long.
  Bar along = MakeBar(centre - axes.forward * length, centre + axes.forward * length, axes.right, width);
  // This bar runs along the right axis, whose own right hand is backward; hence the minus, which
  // keeps the corners in the same turning order as the first bar.
  Bar across = MakeBar(centre - axes.right * length, centre + axes.right * length, -axes.forward, width);
  Collect(entity, iswish, hitList, [&](CombatEntity& u) {
    return (InBar(along, centre, u.position()) ? 1 : 0) + (InBar(across, centre, u.position()) ? 1 : 0);
  });
}

// At 0 degrees this covers the same bar as RectHit.
void RangeHit::EquantHit(float radius, float length, float width, CombatEntity& entity, HitList& hitList, bool iswish) {
  wf::Vector3 p = entity.position();
  Axes axes = TurnedAxes(entity, radius);
  Bar bar = MakeBar(p, p + axes.forward * length, axes.right, width);
  Collect(entity, iswish, hitList, [&](CombatEntity& u) { return InBar(bar, p, u.position()) ? 1 : 0; });
}

}  // namespace game
