// The guide marker: it finds a path, says so, and points along it without walking.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/bindings.h"
#include "core/event_bus.h"
#include "fight/guide.h"
#include "fight/hero_mgr.h"
#include "platform/assets/asset_bundle.h"
#include "platform/assets/bundle_archive.h"
#include "platform/assets/stored_types.h"
#include "platform/base/files.h"
#include "platform/navigation/navigation.h"
#include "support/arena_fixture.h"

namespace game {
namespace {

class GuideMarker : public testing::ArenaTest {
 protected:
  Guide* Make(wf::Vector3 at) {
    auto* go = wf::SceneObject::Create("guide");
    go->transform().set_position(at);
    go->AddComponent<wf::Seeker>();
    auto* guide = go->AddComponent<Guide>();
    guide->speed = 3;
    Frames(1);  // it starts
    return guide;
  }
  static void PathOf(Guide& guide, std::vector<wf::Vector3> points) {
    guide.path = std::make_shared<wf::Path>();
    guide.path->vectorPath = std::move(points);
  }
};

TEST_F(GuideMarker, FindsAPathAndSaysSoButStandsStill) {
  Guide* guide = Make({0, 0, 0});
  EXPECT_EQ(guide->speed, 0);
  int heard = 0;
  ZEventCenter::AddEventListener(Guide::PATHCOMPLETE,
                                 EventFunc<ZEvent>::FromCallable({7, 7}, [&](ZEvent&) { ++heard; }));
  guide->UpdateTargetPos({8, 0, 4});
  for (int i = 0; i < 10 && !guide->isPathCom; ++i) Frames(1);
  EXPECT_TRUE(guide->isPathCom);
  EXPECT_EQ(heard, 1);
  ASSERT_TRUE(guide->path);
  EXPECT_FALSE(guide->path->vectorPath.empty());
  for (int i = 0; i < 30; ++i) Frames(1);
  EXPECT_EQ(guide->transform().position(), wf::Vector3(0, 0, 0));
  EXPECT_EQ(heard, 1) << "no search of its own follows";
}

TEST_F(GuideMarker, PointsAtTheWaypointAfterTheOneItHasReached) {
  Guide* guide = Make({0, 0, 0});
  EXPECT_EQ(guide->getVect({0, 0, 0}), wf::Vector3(0, 0, 0)) << "no path";
  PathOf(*guide, {});
  EXPECT_EQ(guide->getVect({0, 0, 0}), wf::Vector3(0, 0, 0)) << "an empty path";

  // A single point gets the current position in front of it and is the point to head for.
  PathOf(*guide, {{5, 0, 0}});
  EXPECT_EQ(guide->getVect({1, 0, 0}), wf::Vector3(5, 0, 0));
  ASSERT_EQ(guide->path->vectorPath.size(), 2u);
  EXPECT_EQ(guide->path->vectorPath[0], wf::Vector3(1, 0, 0));

  guide->pickNextWaypointDist = 2;
  PathOf(*guide, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  guide->currentWaypointIndex = 0;
  // Far from waypoint 1: the index is raised to 1 and the next one is given.
  EXPECT_EQ(guide->getVect({0, 0, 0}), wf::Vector3(20, 0, 0));
  EXPECT_EQ(guide->currentWaypointIndex, 1);
  // Within reach of waypoint 1 (height does not count): on to 2, and 3 is given.
  EXPECT_EQ(guide->getVect({9, 5, 0}), wf::Vector3(30, 0, 0));
  EXPECT_EQ(guide->currentWaypointIndex, 2);
  EXPECT_EQ(guide->lastFoundWaypointPosition, wf::Vector3(9, 5, 0));
  // Near the end the index stops at the last point, which is what is given.
  EXPECT_EQ(guide->getVect({20, 0, 0}), wf::Vector3(30, 0, 0));
  EXPECT_EQ(guide->currentWaypointIndex, 3);
  guide->currentWaypointIndex = 9;
  EXPECT_EQ(guide->getVect({0, 0, 0}), wf::Vector3(30, 0, 0));
  EXPECT_EQ(guide->currentWaypointIndex, 3);
}

TEST_F(GuideMarker, TheTeamMakesOneFromTheBuiltInTemplate) {
  auto* parent = wf::SceneObject::Create("guides");
  EXPECT_FALSE(HeroMgr::instance().CreateGuide(parent));
  EXPECT_EQ(LogCount("CombatUnit/Guide"), 1);

  // The program's own template, as its built-in resources carry it.
  wf::RegisterStoredTypes();
  bindings::RegisterCombatUnits();
  bindings::RegisterFightTeam();
  auto text = wf::ReadFile(std::string(WF_SOURCE_DIR) + "/sample/builtin/CombatUnit/Guide.prefab").value();
  const std::string bundle = ::testing::TempDir() + "/guide_builtin.uab";
  wf::WriteBundle(bundle, {{"CombatUnit/Guide.prefab", std::vector<std::uint8_t>(text.begin(), text.end())}});
  wf::Resources::Mount(wf::AssetBundle::LoadFromFile(bundle));
  wf::Ref<Guide> guide = HeroMgr::instance().CreateGuide(parent);
  wf::Resources::UnmountAll();
  ASSERT_TRUE(guide);
  EXPECT_EQ(guide->transform().parent(), &parent->transform());
  ASSERT_TRUE(guide->seeker.Alive());
  Frames(1);
  EXPECT_EQ(guide->speed, 0);
}

}  // namespace
}  // namespace game
