// The level's march points made as objects when the fight is set up.
#include <gtest/gtest.h>

#include "fight/map_path_point_mgr.h"
#include "fight_driver_fixture.h"

namespace game {
namespace {

class MapPathPoints : public testing::FightDriverTest {};

// Enter must precede LoadOK for the same level; the points exist once loading is reported.
TEST_F(MapPathPoints, SetUpMakesOneNamedObjectAPoint) {
  Enter(1001);
  LoadOK(1001);
  wf::SceneObject* holder = wf::SceneObject::Find("MapTargetPoint");
  ASSERT_NE(holder, nullptr);
  auto* mgr = holder->GetComponent<MapPathPointMgr>();
  ASSERT_NE(mgr, nullptr);
  // Names count from one while the list counts from zero, so index 1 holds the object named "2".
  ASSERT_EQ(mgr->targetObjs.size(), 2u);
  wf::SceneObject* second = mgr->targetObjs[1].Alive();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name(), "2");
  EXPECT_NEAR(second->transform().position().x, 8, 1e-4);
  EXPECT_NEAR(second->transform().position().z, 1, 1e-4);
  // The rotation is compared as a yaw in degrees, with a wider tolerance than the positions.
  EXPECT_NEAR(wf::EulerAngles(second->transform().rotation()).y, 90, 1e-3);
}

}  // namespace
}  // namespace game
