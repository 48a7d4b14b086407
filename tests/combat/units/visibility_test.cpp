/*
 * Checks what hides a unit or parts of it: being unselectable, hiding a named part, and a
 * distortion that ends after a delay. Each test places a unit, calls one of these switches and
 * reads the enabled flags of the collider, shadow or renderers.
 */
#include <gtest/gtest.h>

#include "combat/units/combat_entity.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "support/arena_fixture.h"
#include "support/fresh_game.h"

namespace game {
namespace {

class VisibilityTest : public testing::ArenaTest {
 protected:
  // Collider and part are attached before Init, so the unit is complete when it initialises. The
  // part sits at niao/zhurong, the path by which the test finds it again.
  CombatEntity* Placed(bool withPart) {
    auto* u = Unit("unit", UnitCamp::HOSTIL, {0, 0, 0});
    u->gameObject().AddComponent<wf::BoxCollider>();
    if (withPart) {
      auto* niao = wf::SceneObject::Create("niao");
      niao->transform().SetParent(&u->transform(), false);
      auto* part = wf::SceneObject::Create("zhurong");
      part->transform().SetParent(&niao->transform(), false);
      part->AddComponent<wf::SkinnedMeshRenderer>();
    }
    u->Init();
    return u;
  }
};

TEST_F(VisibilityTest, AnUnselectableUnitLosesItsColliderAndShadow) {
  auto* u = Placed(false);
  u->SetNotSelected(true);
  EXPECT_TRUE(u->isNotSelected);
  EXPECT_FALSE(u->gameObject().GetComponent<wf::BoxCollider>()->enabled());
  EXPECT_FALSE(u->shadow.Alive()->enabled());
  u->SetNotSelected(false);
  EXPECT_TRUE(u->gameObject().GetComponent<wf::BoxCollider>()->enabled());
  EXPECT_TRUE(u->shadow.Alive()->enabled());
}

TEST_F(VisibilityTest, TheHiddenPartIsHiddenAndRestoredOrItsAbsenceLogged) {
  auto* u = Placed(true);
  auto* part = u->transform().Find("niao/zhurong")->gameObject().GetComponent<wf::SkinnedMeshRenderer>();
  u->SetHidePart(1);
  EXPECT_FALSE(part->enabled());
  // 0 shows the part again and empties hideList, so nothing is left over to restore.
  u->SetHidePart(0);
  EXPECT_TRUE(part->enabled());
  EXPECT_TRUE(u->hideList.empty());
  auto* plain = Placed(false);
  // Capturing starts before the call, which has to log the missing part with the unit's name and
  // leave hideList empty.
  wf::testing::LogLines lines;
  plain->SetHidePart(1);
  EXPECT_TRUE(lines.Has("unit未找到隐藏组件"));
  EXPECT_TRUE(plain->hideList.empty());
}

TEST_F(VisibilityTest, ADistortionHidesTheModelAfterItsDelay) {
  auto* u = Placed(false);
  u->SetDistortion(true);
  u->SetDistortion(false, 0.5f);
  EXPECT_TRUE(u->IsShowRender);
  // Sixteen frames are about 0.53 s, just past the delay of 0.5 s.
  Frames(16);
  EXPECT_FALSE(u->IsShowRender);
  for (auto* r : u->gameObject().GetComponentsInChildren<wf::SkinnedMeshRenderer>(true)) EXPECT_FALSE(r->enabled());
}

}  // namespace
}  // namespace game
