// Stand slots around an attacked unit, and the straight-line walkability that pushes and slots rely on.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/units/angle_entity.h"
#include "combat/units/combat_entity.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/target_mgr.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// The slots fill one full turn, with a partial step rounded up: 360 / 35 is 10.3, so two attackers
// give 11 slots. In these cases an even count starts half a step below zero, cut to a whole number
// (35 / 2 becomes -17), and an odd count starts at zero, so the next angles for two are 18 and 53.
TEST(TargetMgrRings, StepAndAnglesFollowTheAttackerCount) {
  struct Case {
    std::int32_t count;
    float step;
    std::vector<float> firstAngles;
    std::size_t slots;
  };
  for (const Case& c :
       {Case{0, 90, {-45, 45, 135, 225}, 4}, Case{1, 10, {0, 10, 20}, 36}, Case{2, 35, {-17, 18, 53}, 11},
        Case{3, 40, {0, 40, 80}, 9}, Case{4, 60, {-30, 30}, 6}, Case{5, 60, {0, 60}, 6}, Case{8, 60, {-30, 30}, 6}}) {
    EXPECT_EQ(TargetMgr::GetAngle(c.count), c.step) << c.count;
    auto ring = TargetMgr::AddAngleEntity(c.count);
    ASSERT_EQ(ring.size(), c.slots) << c.count;
    for (std::size_t k = 0; k < c.firstAngles.size(); ++k) EXPECT_EQ(ring[k]->angle, c.firstAngles[k]) << c.count;
    // Read IsNull with care: it is false on a fresh slot and turns true once a unit has taken it.
    for (auto& slot : ring) EXPECT_FALSE(slot->IsNull);
  }
}

// The point lies the given distance along the way but never past the middle, and keeps the start's
// height. Asked for 2 of 10 it gives 2; asked for 10 of 3 it is capped at 1.5.
TEST(TargetMgrRings, CenterlinePointStopsHalfWayOnTheStartHeight) {
  auto near = TargetMgr::FromAndToCenterlinePoint({0, 1, 0}, {10, 5, 0}, 2);
  EXPECT_FLOAT_EQ(near.x, 2);
  EXPECT_FLOAT_EQ(near.y, 1);
  auto capped = TargetMgr::FromAndToCenterlinePoint({0, 1, 0}, {0, 5, 3}, 10);
  EXPECT_FLOAT_EQ(capped.z, 1.5f);
  // The two points differ in height alone, so there is no flat direction to follow; the result
  // must be the start and not the NaN of a division by zero.
  auto same = TargetMgr::FromAndToCenterlinePoint({1, 0, 1}, {1, 9, 1}, 3);
  EXPECT_FLOAT_EQ(same.x, 1);
  EXPECT_FALSE(std::isnan(same.z));
}

class TargetSlots : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    target = Unit("target", UnitCamp::HOSTIL, {0, 0, 0});
    target->set_halfwidth(0.5f);
    NpcMgr::instance().monsterList.push_back(EntityRef(target));
  }
  // The target is set and the unit listed before any slot is asked for, because the number of
  // attackers decides which ring is used.
  CombatEntity* Attacker(const char* name, wf::Vector3 at, std::int32_t atkType = 0) {
    auto* unit = Unit(name, UnitCamp::FRIEND, at);
    unit->set_halfwidth(0.5f);
    unit->atkType = atkType;
    unit->set_atkTarget(EntityRef(target));
    HeroMgr::instance().herolist.push_back(EntityRef(unit));
    return unit;
  }
  CombatEntity* target = nullptr;
};

TEST_F(TargetSlots, FirstAttackerTakesTheNearestSlotOfTheFourRing) {
  auto* hero = Attacker("hero", {5, 0, 0});
  wf::Vector3 stand = TargetMgr::instance().CheckTargetPosition(*hero, 1, 3);
  // The ring of a lone attacker sits at +-45 degrees off its own direction; the target itself crowds the inner
  // two radii (1 and 1.2), so the third pass places it.
  EXPECT_NEAR(wf::Distance(stand, target->position()), 1.4f, 1e-4);
  // At 45 degrees both flat parts are 1.4 * 0.707, about 0.99. Either side of the attacker's
  // direction is accepted, hence the absolute value, but x must be positive, on the attacker's
  // side.
  EXPECT_NEAR(std::abs(stand.z), 1.4f * std::sqrt(0.5f), 1e-4);
  EXPECT_GT(stand.x, 0);
  auto point = TargetMgr::instance().GetTargetPoint(EntityRef(target));
  ASSERT_TRUE(point);
  // Rings are stored under the number of other attackers, so a lone one finds its ring under 0.
  ASSERT_EQ(point->nearAngerDic.count(0), 1u);
  ASSERT_TRUE(hero->angleEntity());
  // True means taken here, and self names the unit that holds the slot.
  EXPECT_TRUE(hero->angleEntity()->IsNull);
  EXPECT_EQ(hero->angleEntity()->self, EntityRef(hero));
}

TEST_F(TargetSlots, AMovedTargetGetsAFreshPoint) {
  auto* hero = Attacker("hero", {5, 0, 0});
  TargetMgr::instance().CheckTargetPosition(*hero, 1, 3);
  auto first = TargetMgr::instance().GetTargetPoint(EntityRef(target));
  // The slots were laid out around the old position, so a target that has moved this far needs a
  // new point. It replaces the old one under the same target, which is why the dictionary still
  // has one entry.
  target->gameObject().transform().set_position({0.6f, 0, 0});
  TargetMgr::instance().CheckTargetPosition(*hero, 1, 3);
  auto second = TargetMgr::instance().GetTargetPoint(EntityRef(target));
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  EXPECT_EQ(TargetMgr::instance().targetFightPointDic.size(), 1u);
}

TEST_F(TargetSlots, NoRoomMeansZeroAndNoSlotTaken) {
  auto* hero = Attacker("hero", {5, 0, 0});
  // A crowd standing on the target fills every ring position of every pass.
  auto* blocker = Unit("blocker", UnitCamp::HOSTIL, {0, 0, 0});
  blocker->set_halfwidth(4);
  NpcMgr::instance().monsterList.push_back(EntityRef(blocker));
  wf::Vector3 stand = TargetMgr::instance().CheckTargetPosition(*hero, 1, 3);
  // The zero vector is also a real place, here the target's own, so a caller can tell failure more
  // surely by the missing angleEntity.
  EXPECT_EQ(stand, wf::Vector3(0, 0, 0));
  EXPECT_FALSE(hero->angleEntity());
}

TEST_F(TargetSlots, ASecondMeleeAttackerUsesTheRingOfOneAndAvoidsTheFirst) {
  auto* first = Attacker("first", {5, 0, 0});
  wf::Vector3 a = TargetMgr::instance().CheckTargetPosition(*first, 1, 3);
  // Stands almost where the first attacker does, so both want the same side of the target.
  auto* second = Attacker("second", {5, 0, 0.1f});
  wf::Vector3 b = TargetMgr::instance().CheckTargetPosition(*second, 1, 3);
  auto point = TargetMgr::instance().GetTargetPoint(EntityRef(target));
  // Checked before the lookup with [1] below, which would itself create an empty ring if none were
  // there.
  ASSERT_EQ(point->nearAngerDic.count(1), 1u);
  EXPECT_NEAR(wf::Distance(b, target->position()), 1.2f, 1e-4);
  ASSERT_TRUE(second->angleEntity());
  bool inRingOfOne = false;
  // Compares the slots themselves, not their angles: the unit must hold the very slot that the
  // ring stores.
  for (auto& slot : point->nearAngerDic[1]) inRingOfOne |= slot == second->angleEntity();
  EXPECT_TRUE(inRingOfOne);
  // Placing the second attacker must not move the position already given to the first.
  EXPECT_EQ(first->angleEntity()->selfTargetPos, a);
}

TEST_F(TargetSlots, ForgettingAndClearingDropPoints) {
  auto* hero = Attacker("hero", {5, 0, 0});
  TargetMgr::instance().CheckTargetPosition(*hero, 1, 3);
  TargetMgr::instance().ClearTargetFightPoint(EntityRef(target));
  // Looking a point up does not create one, so a forgotten target yields null until the next
  // CheckTargetPosition.
  EXPECT_FALSE(TargetMgr::instance().GetTargetPoint(EntityRef(target)));
  TargetMgr::instance().CheckTargetPosition(*hero, 1, 3);
  TargetMgr::instance().Clear();
  EXPECT_TRUE(TargetMgr::instance().targetFightPointDic.empty());
}

TEST_F(TargetSlots, LineWalkStopsAtTheGroundsEdge) {
  EXPECT_TRUE(TargetMgr::isConnect({0, 0, 0}, {0.4f, 0, 0}));  // too short to sample
  EXPECT_TRUE(TargetMgr::isConnect({0, 0, 0}, {10, 0, 0}));
  EXPECT_FALSE(TargetMgr::isConnect({25, 0, 0}, {40, 0, 0}));
  wf::Vector3 stop = TargetMgr::GetTargetPointInConnect({25, 0, 0}, {40, 0, 0});
  // The walk ends on the last good sample before the edge, so the test gives a range rather than
  // an exact x.
  EXPECT_GE(stop.x, 25);
  EXPECT_LT(stop.x, 31);
  // With the start already off the ground there is no good sample at all, and the start comes back
  // unchanged.
  EXPECT_EQ(TargetMgr::GetTargetPointInConnect({40, 0, 0}, {50, 0, 0}), wf::Vector3(40, 0, 0));
}

TEST_F(TargetSlots, TheWayToASlotIsTestedShortOfItsEnd) {
  // The ground ends at x = 30: a line shorter than a step tests no node, whatever lies at its end.
  EXPECT_TRUE(TargetMgr::isConnect({29.8f, 0, 0}, {30.2f, 0, 0}));
  // The line is 1.4 long and ends off the ground, yet the samples short of its end are still on
  // it. Stretched to 2, as in the next check, a sample meets the edge and the line fails.
  EXPECT_TRUE(TargetMgr::isConnect({28.8f, 0, 0}, {30.2f, 0, 0}));
  EXPECT_FALSE(TargetMgr::isConnect({29, 0, 0}, {31, 0, 0}));
  // A forced move along an open line still goes all the way, and one whose end is off the ground stays put.
  EXPECT_EQ(TargetMgr::GetTargetPointInConnect({0, 0, 0}, {10, 0, 0}), wf::Vector3(10, 0, 0));
  // isConnect accepts this same line above; the forced move is stricter because it tests the end
  // point as well.
  EXPECT_EQ(TargetMgr::GetTargetPointInConnect({29.8f, 0, 0}, {30.2f, 0, 0}), wf::Vector3(29.8f, 0, 0));
}

}  // namespace
}  // namespace game
