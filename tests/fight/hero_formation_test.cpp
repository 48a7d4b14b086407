// The hero team's formation slots.
#include <gtest/gtest.h>

#include "data/level_config_manager.h"
#include "fight/hero_mgr.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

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
  JSCLevelHeroConfig cfg;
};

TEST_F(HeroFormation, TwoFilesFollowTheFacingExceptTheSecondFilesHead) {
  HeroMgr& heroes = HeroMgr::instance();
  heroes.InitPlaceList({0, 0, -1});
  ASSERT_EQ(heroes.placeList.size(), 8u);
  const wf::Vector3 backward[] = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}, {2, 0, 2},
                                  {0, 0, 4}, {2, 0, 4}, {0, 0, 6}, {2, 0, 6}};
  for (int k = 0; k < 8; ++k) {
    ExpectNear(heroes.placeList[k].Pos(), backward[k], "facing back");
    EXPECT_FALSE(heroes.placeList[k].IsEmpty());
  }

  heroes.InitPlaceList({1, 0, 0});
  ExpectNear(heroes.placeList[1].Pos(), {2, 0, 0}, "slot 1 keeps its side");
  ExpectNear(heroes.placeList[2].Pos(), {-2, 0, 0}, "slot 2 turns");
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
  EXPECT_TRUE(heroes.placeList[3].IsEmpty());
  heroes.placeList[3].UnRigester();
  EXPECT_FALSE(heroes.placeList[3].IsEmpty());
}

}  // namespace
}  // namespace game
