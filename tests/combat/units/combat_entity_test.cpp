/*
 * Checks what a combat unit tells others about itself: width, health share, buff flags, target,
 * collider radius and the places where attackers may stand. The ring of stand points ties two
 * units together: asking a target for a position marks a point on the target and stores its index
 * on the attacker, and writing the attacker's target undoes both. Stand slots follow a similar
 * give-back rule when a unit stops or takes another slot.
 */
#include "combat/units/combat_entity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/units/angle_entity.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class CombatEntityTest : public testing::ArenaTest {};

TEST_F(CombatEntityTest, HalfWidthIsScaledOnlyByAPositiveScale) {
  auto* u = Unit("u", UnitCamp::HOSTIL, {0, 0, 0});
  struct Case {
    float half, scale, expected;
  };
  // A scale of 0 or below counts as no scale: 0.5 stays 0.5, while a scale of 2 makes it 1.
  for (auto c : {Case{0, 2, 0}, Case{0.5f, 2, 1}, Case{0.5f, 0, 0.5f}, Case{0.5f, -1, 0.5f}}) {
    u->set_halfwidth(c.half);
    u->scale = c.scale;
    EXPECT_FLOAT_EQ(u->halfwidth(), c.expected) << c.half << " x " << c.scale;
  }
}

TEST_F(CombatEntityTest, PerHPRoundsUp) {
  auto* u = Unit("u", UnitCamp::HOSTIL, {0, 0, 0});
  u->maxHp = 100;
  // Rounding up keeps a barely living unit from reading as 0: 0.1 of 100 gives 1, and 99.5 gives
  // 100.
  for (auto [hp, per] : {std::pair{0.1f, 1}, {0.0f, 0}, {99.5f, 100}, {50.0f, 50}}) {
    u->set_hp(hp);
    EXPECT_EQ(u->PerHP(), per) << hp;
  }
}

TEST_F(CombatEntityTest, BuffStatesNeedEveryBitOfTheirFlagAndReadFalseWithoutAController) {
  auto* u = Unit("u", UnitCamp::HOSTIL, {0, 0, 0});
  EXPECT_FALSE(u->isFierceWind()) << "no buff controller yet";
  u->buffCtrl = std::make_shared<BuffCtrl>(u);
  // Sets two separate bits. The last check asks for DIS_MOVE together with DIZZY, of which one is
  // set, so a test for any common bit would wrongly pass.
  u->buffCtrl->realBuffState = EBuffState::FIERCE_WIND | EBuffState::DIS_MOVE;
  EXPECT_TRUE(u->isFierceWind());
  EXPECT_TRUE(u->disMove());
  EXPECT_FALSE(u->isPauseUpdate());
  EXPECT_FALSE(u->HasState(EBuffState::DIS_MOVE | EBuffState::DIZZY)) << "only some bits of a combined flag";
}

TEST_F(CombatEntityTest, TargetBuffCheckReadsOnlyTheStoredTarget) {
  auto* u = Unit("u", UnitCamp::HOSTIL, {0, 0, 0});
  // Stands close by so that a search, if the check made one, would have something to find.
  Unit("enemy", UnitCamp::FRIEND, {1, 0, 0});
  EXPECT_FALSE(u->TargetBuffCheck(5)) << "no target set, though an enemy is there";
  EXPECT_TRUE(u->_atkTarget.IsEmpty()) << "and none was searched";
}

TEST_F(CombatEntityTest, ReadingAGoneTargetSearchesTheNearestEnemy) {
  auto* u = Unit("u", UnitCamp::HOSTIL, {0, 0, 0});
  u->Init();
  auto* far = Unit("far", UnitCamp::FRIEND, {9, 0, 0});
  auto* near = Unit("near", UnitCamp::FRIEND, {3, 0, 0});
  EXPECT_EQ(u->atkTarget().Alive(), near);
  // The stored target now counts as gone, so the next read searches again and passes over the
  // nearer dead unit to the one at distance 9.
  near->isDeath = true;
  EXPECT_EQ(u->atkTarget().Alive(), far);
  far->isNotSelected = true;
  EXPECT_FALSE(u->atkTarget()) << "nobody left to pick";
}

TEST_F(CombatEntityTest, WritingTheTargetFreesTheRingPointHeldOnTheOldOne) {
  auto* target = Unit("target", UnitCamp::FRIEND, {0, 0, 0});
  target->Init();
  auto* attacker = Unit("attacker", UnitCamp::HOSTIL, {3, 0, 0});
  attacker->atkRange = 2;
  // Called for its side effects: it marks a point on the target and writes that point's index into
  // the attacker.
  target->getAtkpos(*attacker);
  ASSERT_GE(attacker->atkpoint, 0);
  // Saved first, because writing the target resets the attacker's index to -1.
  const auto held = static_cast<std::size_t>(attacker->atkpoint);
  EXPECT_TRUE(target->isAtkpoint[held]);
  attacker->set_atkTarget(target);
  EXPECT_FALSE(target->isAtkpoint[held]) << "every write frees the point, the same target too";
  EXPECT_EQ(attacker->atkpoint, -1);
  EXPECT_TRUE(attacker->atkpointEntity.IsEmpty());
}

TEST_F(CombatEntityTest, TheRingGivesAFreePointAroundTheTargetAndReusesAHeldOne) {
  auto* target = Unit("target", UnitCamp::FRIEND, {0, 0, 0});
  target->Init();
  auto* a = Unit("a", UnitCamp::HOSTIL, {3, 0, 0});
  a->atkRange = 2;
  wf::Vector3 p = target->getAtkpos(*a);
  EXPECT_EQ(a->atkpoint, 0) << "right of the target is point 0";
  EXPECT_NEAR(wf::Distance(p, target->position()), 2, 1e-4);
  // Point 0 is marked as taken, but by the asker itself, so it gets the same point back instead of
  // being moved to the next free one.
  wf::Vector3 again = target->getAtkpos(*a);
  EXPECT_EQ(a->atkpoint, 0);
  EXPECT_NEAR(wf::Distance(again, p), 0, 1e-5);
  // Lies about 2 degrees off the x axis, while twelve points are 30 degrees apart. Point 0 is
  // therefore its nearest, and just the mark left by the first attacker sends it elsewhere.
  auto* b = Unit("b", UnitCamp::HOSTIL, {3, 0, 0.1f});
  target->getAtkpos(*b);
  EXPECT_NE(b->atkpoint, 0) << "point 0 is taken";
}

TEST_F(CombatEntityTest, GetposidStaysOnTheRingAndFallsBackWhenFull) {
  auto* t = Unit("t", UnitCamp::FRIEND, {0, 0, 0});
  t->Init();
  EXPECT_EQ(t->getposid(12), 0) << "360 degrees is point 0";
  t->isAtkpoint.assign(12, true);
  t->isAtkpoint[7] = false;
  // Starts before and after the free point must both end at it.
  for (int start : {0, 3, 11}) EXPECT_EQ(t->getposid(start), 7) << start;
  t->isAtkpoint[7] = true;
  // With no point free the caller still gets a usable index, at the price that two attackers can
  // share a point.
  EXPECT_EQ(t->getposid(5), 5) << "a full ring keeps the start";
}

// Scripts may resize the ring. One point has no half ring to divide by, and more than 360 points a step of under
// a degree: each still gives a point at the attack range, not a position of NaNs or a division by zero.
TEST_F(CombatEntityTest, ARingOfOneOrOfManyPointsStillGivesAPointAtTheAttackRange) {
  for (std::int32_t points : {1, 2, 400}) {
    auto* target = Unit("target", UnitCamp::FRIEND, {0, 0, 0});
    target->Init();
    target->pointNum = points;
    // The list is indexed by point, so it has to be resized together with the point count.
    target->isAtkpoint.assign(static_cast<std::size_t>(points), false);
    // Left of the target, at 180 degrees: half a ring away from point 0, which is where a ring of
    // one point has nothing to offer.
    auto* a = Unit("a", UnitCamp::HOSTIL, {-3, 0, 0});
    a->atkRange = 2;
    wf::Vector3 p = target->getAtkpos(*a);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << points;
    EXPECT_NEAR(wf::Distance(p, target->position()), 2, 1e-4) << points;
    ASSERT_GE(a->atkpoint, 0) << points;
    EXPECT_LT(a->atkpoint, points);
    EXPECT_TRUE(target->isAtkpoint[static_cast<std::size_t>(a->atkpoint)]) << points;
  }
}

TEST_F(CombatEntityTest, AGoldBoxGivesItsOwnPositionAndNoPoint) {
  auto* box = Unit("box", UnitCamp::HOSTIL, {2, 0, 2});
  box->Init();
  box->set_unitType(UnitType::GoldBox);
  auto* a = Unit("a", UnitCamp::FRIEND, {5, 0, 2});
  EXPECT_NEAR(wf::Distance(box->getAtkpos(*a), box->position()), 0, 1e-5);
  EXPECT_EQ(a->atkpoint, -1);
}

TEST_F(CombatEntityTest, StoppingFreesTheStandSlotWhileWalkingKeepsIt) {
  auto* u = Unit("u", UnitCamp::HOSTIL, {0, 0, 0});
  auto slot = std::make_shared<AngleEntity>();
  // In these checks true goes with a slot that is held and false with one given back, whatever the
  // name suggests.
  slot->IsNull = true;
  slot->self = u;
  u->set_angleEntity(slot);
  u->set_canMove(true);
  EXPECT_TRUE(slot->IsNull);
  u->set_canMove(false);
  EXPECT_FALSE(slot->IsNull);
  EXPECT_TRUE(slot->self.IsEmpty());
  EXPECT_FALSE(u->angleEntity());

  auto other = std::make_shared<AngleEntity>();
  u->set_angleEntity(slot);
  // Set by hand after the slot is taken, so that the check below sees a real change to false.
  slot->IsNull = true;
  u->set_angleEntity(other);
  EXPECT_FALSE(slot->IsNull) << "taking another slot gives the old one back";
}

TEST_F(CombatEntityTest, RadiusComesFromTheCollidersPlusAMargin) {
  auto* bare = Unit("bare", UnitCamp::HOSTIL, {0, 0, 0});
  // Without a collider just the margin of 0.3 is left.
  EXPECT_FLOAT_EQ(bare->Radius(), 0.3f);
  auto* boxed = Unit("boxed", UnitCamp::HOSTIL, {0, 0, 0});
  boxed->gameObject().AddComponent<wf::BoxCollider>()->set_size({1.2f, 2, 1});
  // Half of the box's x size of 1.2 is 0.6, and the margin of 0.3 makes 0.9.
  EXPECT_FLOAT_EQ(boxed->Radius(), 0.9f);
  EXPECT_TRUE(boxed->boxCollider());
}

TEST_F(CombatEntityTest, TheActiveSkillIsNamedWhenMissing) {
  auto* u = Unit("u", UnitCamp::HOSTIL, {0, 0, 0});
  u->showname = "lancer";
  EXPECT_FALSE(u->GetActiveSkill()) << "no skill controller";
  u->Init();
  EXPECT_FALSE(u->GetActiveSkill());
  // The unit's showname leads the message, so the log tells which unit lacks the skill.
  EXPECT_TRUE(LogHas("lancer的必杀技能为空"));
}

TEST_F(CombatEntityTest, TheMoveTargetRootIsSharedAndMadeAgainOnceGone) {
  auto* root = CombatEntity::moveTargetRoot();
  EXPECT_EQ(root->name(), "_MTRoot");
  EXPECT_EQ(CombatEntity::moveTargetRoot(), root);
  wf::Destroy(root);
  // Lets the destruction take effect before the root is asked for again.
  Frames(1);
  EXPECT_NE(CombatEntity::moveTargetRoot(), root);
}

}  // namespace
}  // namespace game
