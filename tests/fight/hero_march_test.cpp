// The automatic march: from a march start the team walks in formation from one map path point to the next.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/units/ai_move_bvr.h"
#include "combat/units/hero.h"
#include "combat/units/i_behavior_ctrl.h"
#include "data/map_data.pb.h"
#include "fight/hero_mgr.h"
#include "fight/map_path_point_mgr.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// Three heroes from one heros row stand on three stand points: the captain at the origin, a
// follower 1.5 to each side and 1 behind. A test calls Team first, then Points if it wants a
// route, and only then gives the order to move.
class HeroMarch : public testing::ArenaTest {
 protected:
  HeroMgr* team = nullptr;

  void SetUp() override {
    ArenaTest::SetUp();
    team = &HeroMgr::instance();
    link->team = team;
    PreloadEffects();
    Rows({{"heros",
           {"id", "name", "icon", "atktype", "attack", "hp", "anger_max", "atkrange", "movespeed", "skills"},
           {{"1", "guan", "guan", "0", "100", "1000", "100", "2", "3", ""}}}});
    LoadUnitTemplate("guan");
    for (auto [x, z] : {std::pair{0.0f, 0.0f}, {-1.5f, -1.0f}, {1.5f, -1.0f}}) {
      auto* p = stands.add_pointlist();
      p->set_x(x);
      p->set_z(z);
    }
    stands.set_spacing(1.5f);
    team->herosCfg = &stands;
    link->started = true;
    link->autoMode = true;
  }

  // The record joins heroUnits before the unit is made from it. The captain has to be set by hand
  // on both the team and the link, as each keeps its own reference.
  Hero* Join(std::uint32_t id, bool captain) {
    auto r = std::make_shared<CSHeroUnit>(id, CSDatacfgManager::Instance().GetherosCfg(1));
    r->Init();
    r->state = HERO_STATE::HS_FIGHTING;
    team->heroUnits.push_back(r);
    Hero* h = team->CreateHero(r, captain).Alive();
    link->heroes.push_back(h);
    if (captain) team->captain = h, link->captainUnit = h;
    return h;
  }
  void Team() {
    Join(1, true);
    Join(2, false);
    Join(3, false);
    Frames(1);  // the units start
    team->SetHeroPos();
  }
  // March points as the fight set-up makes them, at these places along z.
  MapPathPointMgr* Points(std::initializer_list<float> zs) {
    // Markers are named from 1 upward, so {0, 12, 26} puts "2" at z = 12. All of them are in
    // targetObjs before the frame runs.
    auto* holder = wf::SceneObject::Create("MapTargetPoint");
    auto* mgr = holder->AddComponent<MapPathPointMgr>();
    std::int32_t id = 0;
    for (float z : zs) {
      auto* marker = wf::SceneObject::Create(std::to_string(++id));
      marker->transform().set_position({0, 0, z});
      mgr->targetObjs.emplace_back(marker);
    }
    Frames(1);
    return mgr;
  }
  // A hero without a behaviour controller reads as the zero value instead of failing on a null
  // pointer.
  static EBehaviorID Bvr(const Hero& h) { return h.bvrCtrl() ? h.bvrCtrl()->curBehaviorID() : EBehaviorID{}; }
  Hero* Captain() const { return team->captain.Alive(); }

  JSCLevelHeroConfig stands;
};

TEST_F(HeroMarch, TheTeamWalksFromPointToPointToTheLast) {
  Team();
  Points({0, 12, 26});
  team->EnterAutoMode(false);
  // The captain stands on point 1, the others near it: the farthest point of the nearest ones is point 2.
  EXPECT_EQ(Captain()->marshalIndex, 1);
  for (auto& ref : team->herolist) {
    auto* h = dynamic_cast<Hero*>(ref.Alive());
    ASSERT_EQ(Bvr(*h), EBehaviorID::AIMove) << h->id;
    auto* walk = dynamic_cast<AIMoveBvr*>(h->bvrCtrl()->curBehavior().get());
    ASSERT_TRUE(walk);
    // The expected place comes from the team's own MathfMarshalPos for z = 12, so this checks
    // which point was chosen and that each hero got its own place there, not the formation sums.
    const wf::Vector3 want = team->MathfMarshalPos(*h, {0, 0, 12}, {0, 0, 0});
    EXPECT_NEAR(walk->marshalPos.x, want.x, 1e-4);
    EXPECT_NEAR(walk->marshalPos.z, want.z, 1e-4);
  }
  float farthest = 0;
  // The greatest z is kept over all 600 frames because the final position alone would hide a
  // captain who ran past 26 and came back.
  for (int i = 0; i < 30 * 20; ++i) {
    Frames(1);
    farthest = std::max(farthest, Captain()->position().z);
  }
  EXPECT_NEAR(Captain()->position().z, 26, 1) << "walked on to the last point and stopped there";
  EXPECT_LT(farthest, 27);
  EXPECT_GE(Captain()->marshalIndex, 3) << "every search past the last point still counts";
  for (auto& ref : team->herolist) EXPECT_GT(ref->position().z, 20) << "the followers came along";
}

TEST_F(HeroMarch, MarchingWaitsForEveryHeroBeforeTheNextPoint) {
  Team();
  Points({0, 12, 26});
  team->EnterAutoMode(true);
  // The flag picks the behaviour: true gives every hero MarshalMove, where false gives AIMove.
  for (auto& ref : team->herolist) EXPECT_EQ(Bvr(*dynamic_cast<Hero*>(ref.Alive())), EBehaviorID::MarshalMove);
  for (int i = 0; i < 30 * 20; ++i) Frames(1);
  EXPECT_GT(Captain()->position().z, 20);
}

TEST_F(HeroMarch, WithoutPointsTheTeamWalksBackToItsStandPoints) {
  Team();
  // The shift takes the first follower from z = -1 to z = 5, so ending within 1 of its stand point
  // needs a real walk back.
  for (auto& ref : team->herolist) ref->transform().set_position(ref->position() + wf::Vector3{0, 0, 6});
  team->EnterAutoMode(false);
  EXPECT_EQ(LogCount("自动战斗没有寻路点..."), 1);
  for (auto& ref : team->herolist) EXPECT_EQ(Bvr(*dynamic_cast<Hero*>(ref.Alive())), EBehaviorID::AIMove);
  for (int i = 0; i < 30 * 6; ++i) Frames(1);
  EXPECT_LT(wf::Distance(team->herolist[1]->position(), {-1.5f, 0, -1}), 1);
}

TEST_F(HeroMarch, PointsCloserThanTheReachAreNoCandidates) {
  Team();
  Points({0});
  for (auto& ref : team->herolist) ref->transform().set_position({0, 0, 0.5f});
  // The 7 is a marker value: when no point qualifies, the search must leave the caller's index as
  // it was. Here the only point is 0.5 away from each hero.
  std::int32_t index = 7;
  EXPECT_FALSE(team->GetMinMarshalPoint(index).Alive());
  EXPECT_EQ(index, 7);
  team->EnterAutoMode(false);
  EXPECT_EQ(LogCount("自动战斗没有寻路点..."), 1);
}

TEST_F(HeroMarch, ATeamMoveStopsAHeroAlreadyOnItsSpotAndSendsTheOthers) {
  Team();
  auto* near = dynamic_cast<Hero*>(team->herolist[1].Alive());
  near->endReachedDistance = 100;  // wherever its spot lies, it is there already
  team->UpdateTargetPos({0, 0, 10}, true, false, EBehaviorID::Move);
  for (auto& ref : team->herolist) {
    auto* h = dynamic_cast<Hero*>(ref.Alive());
    EXPECT_TRUE(h->isDoubleClick) << h->id;
    EXPECT_FLOAT_EQ(h->speed, h->originSpeed * h->runSpeed * 2) << h->id;
    // Both sides are booleans: a hero must be in Move exactly when it is not the one already at
    // its spot. The stopped hero still gets the double-click flag and the doubled speed.
    EXPECT_EQ(Bvr(*h) == EBehaviorID::Move, h != near) << h->id;
  }
  // The formation faces the way from the point back to the captain; the stopped hero's target sits on its spot.
  const wf::Vector3 spot = wf::Vector3{0, 0, 10} + near->startPos;
  ASSERT_TRUE(near->pTarget.Alive());
  EXPECT_EQ(near->pTarget->transform().position(), spot);
  EXPECT_FALSE(near->canMove());
}

TEST_F(HeroMarch, LeavingAutoStopsEveryHero) {
  Team();
  Points({0, 12});
  team->EnterAutoMode(false);
  Frames(10);
  team->LeaveAutoMode();
  for (auto& ref : team->herolist) {
    EXPECT_EQ(Bvr(*dynamic_cast<Hero*>(ref.Alive())), EBehaviorID::Normal);
    EXPECT_FALSE(ref->canMove());
  }
}

}  // namespace
}  // namespace game
