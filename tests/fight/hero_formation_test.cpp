// The hero team's formation slots.
#include <gtest/gtest.h>

#include <cmath>

#include "data/game_data_mgr.h"
#include "data/level_config_manager.h"
#include "data/mode_data.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

// The config starts with spacing 2 and no stand points; a test adds those with Stand. The team
// keeps only a pointer to cfg, so it is a fixture member and outlasts the test body.
class HeroFormation : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    cfg.set_spacing(2);
    HeroMgr::instance().herosCfg = &cfg;
    link->team = &HeroMgr::instance();
  }
  static void ExpectNear(wf::Vector3 got, wf::Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
  }
  // A fight on a checkpoint of that formation, auto fight as given.
  static GameMgr* Fight(std::int32_t formation, bool isAuto) {
    // The row and the unit share the id 7, which ties the unit to this formation value. The level
    // data and the GameMgr then hold the same unit, so both see one checkpoint.
    Rows({{"checkpoint", {"id", "Formation"}, {{"7", std::to_string(formation)}}}});
    CSGameDataMgr::Instance().levelData->checkpointUnit = std::make_shared<CSCheckPointUnit>(7);
    GameMgr* mgr = wf::SceneObject::Create("GameMgr")->AddComponent<GameMgr>();
    mgr->checkPoint = CSGameDataMgr::Instance().levelData->checkpointUnit;
    mgr->isAuto = isAuto;
    return mgr;
  }
  void Stand(float x, float z) {
    auto* p = cfg.add_pointlist();
    p->set_x(x);
    p->set_z(z);
  }
  JSCLevelHeroConfig cfg;
};

// The wedge facing back (-z) with spacing 2: a = 2 sin 45 = sqrt 2 sideways and back per step.
TEST_F(HeroFormation, TheWedgeOpensBehindTheCaptain) {
  Fight(1, false);
  HeroMgr& heroes = HeroMgr::instance();
  heroes.InitPlaceList({0, 0, -1});
  const float a = std::sqrt(2.0f);
  // Slots 1 and 2 are one step out, slot 3 is two steps straight back, and slots 4 and 5 repeat
  // the pair from slot 3. Slots 6 and 7 stand a full spacing behind those: -3 * 1.414 - 2 =
  // -6.243.
  const wf::Vector3 want[] = {{0, 0, 0},       {-a, 0, -a},    {a, 0, -a},          {0, 0, -2 * a},
                              {-a, 0, -3 * a}, {a, 0, -3 * a}, {-a, 0, -3 * a - 2}, {a, 0, -3 * a - 2}};
  for (int k = 0; k < 8; ++k) ExpectNear(heroes.placeList[k].Pos(), want[k], std::to_string(k).c_str());
}

TEST_F(HeroFormation, InAutoFightTheStandPointsAreTheFormationAsFarAsTheyGo) {
  Stand(10, 10);
  Stand(8, 9);
  Stand(12, 9);
  GameMgr* mgr = Fight(1, true);
  HeroMgr& heroes = HeroMgr::instance();
  heroes.InitPlaceList({0, 0, -1});
  ExpectNear(heroes.placeList[0].Pos(), {0, 0, 0}, "0");
  // A stand point counts relative to the first one: (8, 9) minus (10, 10) gives (-2, -1).
  ExpectNear(heroes.placeList[1].Pos(), {-2, 0, -1}, "1 from its stand point");
  ExpectNear(heroes.placeList[2].Pos(), {2, 0, -1}, "2 from its stand point");
  // Slot 3 has no stand point: the wedge rule, on top of slot 1.
  const float a = std::sqrt(2.0f);
  ExpectNear(heroes.placeList[3].Pos(), {-2 + a, 0, -1 - a}, "3 by the wedge");
  // Slot 4 is the sum of slots 1 and 3: x is -2 + -0.586 = -2.586 and z is -1 + -2.414 = -3.414. A
  // stand point for slot 1 therefore shifts the slots built on it.
  ExpectNear(heroes.placeList[4].Pos(), {-2 + (-2 + a), 0, -1 + (-1 - a)}, "4 by the wedge");

  // Without auto fight the same checkpoint lays the plain wedge out.
  mgr->isAuto = false;
  heroes.InitPlaceList({0, 0, -1});
  ExpectNear(heroes.placeList[1].Pos(), {-a, 0, -a}, "1 without auto");
}

TEST_F(HeroFormation, TwoFilesFollowTheFacingExceptTheSecondFilesHead) {
  HeroMgr& heroes = HeroMgr::instance();
  heroes.InitPlaceList({0, 0, -1});
  ASSERT_EQ(heroes.placeList.size(), 8u);
  // Slot k stands at x = 2 * (k % 2) and z = 2 * (k / 2), the rows growing away from the facing:
  // slot 7 gets (2, 6).
  const wf::Vector3 backward[] = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}, {2, 0, 2},
                                  {0, 0, 4}, {2, 0, 4}, {0, 0, 6}, {2, 0, 6}};
  for (int k = 0; k < 8; ++k) {
    ExpectNear(heroes.placeList[k].Pos(), backward[k], "facing back");
    EXPECT_FALSE(heroes.placeList[k].IsEmpty());
  }

  heroes.InitPlaceList({1, 0, 0});
  ExpectNear(heroes.placeList[1].Pos(), {2, 0, 0}, "slot 1 keeps its side");
  ExpectNear(heroes.placeList[2].Pos(), {-2, 0, 0}, "slot 2 turns");
  // Three rows of 2 toward -x, counted from slot 1 at x = 2: 2 - 6 = -4.
  ExpectNear(heroes.placeList[7].Pos(), {-4, 0, 0}, "slot 7 turns beside slot 1");
}

TEST_F(HeroFormation, SlotsOutsideTheEightAreTheOrigin) {
  HeroMgr& heroes = HeroMgr::instance();
  heroes.InitPlaceList({0, 0, -1});
  for (int i : {-1, 8, 20}) ExpectNear(heroes.GetPlacePosByIndex(i, {0, 0, -1}), {0, 0, 0}, "outside");
  // Asking for a slot stores the new offset into it.
  heroes.GetPlacePosByIndex(2, {1, 0, 0});
  ExpectNear(heroes.placeList[2].Pos(), {-2, 0, 0}, "stored");
  heroes.placeList[3].Rigester();
  // IsEmpty reads true after Rigester and false after UnRigester, so true means the slot is taken.
  EXPECT_TRUE(heroes.placeList[3].IsEmpty());
  heroes.placeList[3].UnRigester();
  EXPECT_FALSE(heroes.placeList[3].IsEmpty());
}

}  // namespace
}  // namespace game
