/*
 * Checks which units the area rules append to a hit list, and in what order. The caster sits at
 * the origin facing +Z, and foes are placed just inside or just outside an edge of the shape. The
 * last argument picks the camp: false hits the foes, true the caster's own side, the caster
 * included. The rules append, so a list that is used again has to be cleared first.
 */
#include "combat/rules/range_hit.h"

#include "support/arena_fixture.h"

namespace game {
namespace {

class RangeHitTest : public testing::ArenaTest {
 protected:
  CombatEntity* caster = nullptr;
  void SetUp() override {
    ArenaTest::SetUp();
    caster = Unit("caster", UnitCamp::FRIEND, {0, 0, 0}, false);
    caster->set_halfwidth(0.5f);
  }
  CombatEntity* Foe(wf::Vector3 at, float halfwidth = 0) {
    auto* u = Unit("foe", UnitCamp::HOSTIL, at, false);
    u->set_halfwidth(halfwidth);
    return u;
  }
  static std::vector<CombatEntity*> Units(const RangeHit::HitList& list) {
    std::vector<CombatEntity*> out;
    for (auto& r : list) out.push_back(r.Alive());
    return out;
  }
};

TEST_F(RangeHitTest, CircleAddsBothHalfWidthsAndSkipsTheUnhittable) {
  // Reach is the radius plus both half widths, 3 + 0.5 + 0.5 = 4; a foe at exactly 4 is in and the
  // next one, at about 4.10, is out.
  auto* reached = Foe({4, 0, 0}, 0.5f);
  Foe({4.1f, 0, 0.1f}, 0.5f);
  Foe({1, 0, 0})->isNotSelected = true;
  Foe({1, 0, 1})->set_unitType(UnitType::Portal);
  auto* friendUnit = Unit("friend", UnitCamp::FRIEND, {1, 0, 0}, false);
  RangeHit::HitList list{wf::Ref<CombatEntity>(caster)};
  RangeHit::CircleHit({0, 0, 0}, 3, *caster, list, false);
  EXPECT_EQ(Units(list), (std::vector<CombatEntity*>{caster, reached}));  // appended, not cleared
  list.clear();
  RangeHit::CircleHit({0, 0, 0}, 3, *caster, list, true);
  EXPECT_EQ(Units(list), (std::vector<CombatEntity*>{caster, friendUnit}));
}

TEST_F(RangeHitTest, SectorMeasuresTheAngleOnTheGround) {
  // In space this foe would be 56 degrees off, past the half angle of 45.
  auto* ahead = Foe({0, 3, 2});  // high above, still within the angle once flattened
  auto* edge = Foe({1, 0, 1});   // 45 degrees off
  Foe({1.1f, 0, 1});
  Foe({0, 0, -1});
  RangeHit::HitList list;
  RangeHit::SectorHit(4, 90, *caster, list, false);
  EXPECT_EQ(Units(list), (std::vector<CombatEntity*>{ahead, edge}));
}

TEST_F(RangeHitTest, RectIsAheadOfTheUnitWithinItsHeight) {
  auto* inside = Foe({0.9f, 0, 4.9f});
  Foe({0, 1.0f, 2});   // exactly 1.0 higher: out
  Foe({0, -1.0f, 2});  // exactly 1.0 lower: out
  auto* slightly = Foe({0, 0.9f, 2});
  Foe({1.1f, 0, 2});
  Foe({0, 0, -0.1f});
  Foe({0, 0, 5.1f}, 3);  // half widths are not added to rectangles
  RangeHit::HitList list;
  RangeHit::RectHit(5, 2, *caster, list, false);
  EXPECT_EQ(Units(list), (std::vector<CombatEntity*>{inside, slightly}));
}

TEST_F(RangeHitTest, CrossAppendsOncePerBarAndTurnsWithTheAngle) {
  auto* centre = Foe({0, 0, 0});
  auto* back = Foe({0, 0, -2.9f});
  auto* side = Foe({-2.9f, 0, 0});
  Foe({2, 0, 2});
  RangeHit::HitList list;
  RangeHit::CrossHit(0, 3, 1, *caster, list, false);
  // The centre lies in both bars and is appended twice before the next unit, so the rule goes unit
  // by unit, not bar by bar.
  EXPECT_EQ(Units(list), (std::vector<CombatEntity*>{centre, centre, back, side}));

  list.clear();
  RangeHit::CrossHit(45, 3, 1, *caster, list, false);
  EXPECT_EQ(Units(list).size(), 3u);  // the centre twice and the diagonal unit
  EXPECT_EQ(Units(list).back(), link->monsters[3].Alive());

  list.clear();
  RangeHit::CrossHit({0, 0, -2.9f}, 0, 0.5f, 1, *caster, list, false);
  EXPECT_EQ(Units(list), (std::vector<CombatEntity*>{back, back}));
}

TEST_F(RangeHitTest, EquantIsOneBarForwardTurnedByTheAngle) {
  Foe({0, 0, 2});
  auto* right = Foe({2, 0, 0.2f});
  Foe({-2, 0, 0});
  RangeHit::HitList list;
  // Turned by 90 the bar covers x from 0 to 3, with z within 0.5; unlike a bar of the cross it
  // does not reach behind the caster.
  RangeHit::EquantHit(90, 3, 1, *caster, list, false);
  EXPECT_EQ(Units(list), (std::vector<CombatEntity*>{right}));
}

}  // namespace
}  // namespace game
