// Area tests: the units of one side within a shape around a unit. Each test appends to the list and never clears
// it; portals and unselectable units are always skipped.
#pragma once

#include <vector>

#include "platform/base/maths.h"
#include "platform/base/object.h"

namespace game {

class CombatEntity;

class RangeHit {
 public:
  using HitList = std::vector<wf::Ref<CombatEntity>>;

  // iswish: the unit's own side, else the opposite side.
  static void CircleHit(wf::Vector3 centre, float radius, CombatEntity& entity, HitList& hitList, bool iswish);
  // Within angle/2 degrees of the unit's facing, measured on the ground, and within reach.
  static void SectorHit(float radius, float angle, CombatEntity& entity, HitList& hitList, bool iswish);
  // From the unit forward over length, width wide; only units within 1.0 of its height.
  static void RectHit(float length, float width, CombatEntity& entity, HitList& hitList, bool iswish);
  // Two bars crossing at the unit, turned by `radius` degrees; a unit in both is appended once per bar.
  static void CrossHit(float radius, float length, float width, CombatEntity& entity, HitList& hitList, bool iswish);
  // The same cross centred on `centre`, taking the sides of `entity`.
  static void CrossHit(wf::Vector3 centre, float radius, float length, float width, CombatEntity& entity,
                       HitList& hitList, bool iswish);
  // The same cross centred on `around` and turned from its facing, taking the sides of `entity`.
  static void CrossHit(CombatEntity& around, float radius, float length, float width, CombatEntity& entity,
                       HitList& hitList, bool iswish);
  // One bar of a fan: forward from the unit over length, turned by `radius` degrees.
  static void EquantHit(float radius, float length, float width, CombatEntity& entity, HitList& hitList, bool iswish);

  struct Axes;  // a turned forward and right axis

 private:
  static void CrossAround(wf::Vector3 centre, const Axes& axes, float length, float width, CombatEntity& entity,
                          HitList& hitList, bool iswish);
};

}  // namespace game
