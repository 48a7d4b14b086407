/*
 * Checks that calls made on the combat link, with units and bar handles, end up changing the real
 * HUD widgets. The fixture brings up the HUD and the progress manager, then installs HudCombatLink
 * as the current link. Each test makes a unit, gets a bar through the link and reads the widget's
 * own fields. Two tests carry on after the bar is gone, because combat code may still hold a
 * handle to it.
 */
#include "fight/hud_combat_link.h"

#include <gtest/gtest.h>

#include "combat/units/combat_entity.h"
#include "ui/blood.h"
#include "ui/hud_fixture.h"
#include "ui/progress_mgr.h"

namespace game::testing {
namespace {

// What units ask of the HUD reaches the bars themselves once the fight's link answers for the HUD.
class HudCombatLinkTest : public HudTest {
 protected:
  // The base set-up runs first. The inherited link pointer is cleared because Install has just put
  // another link in place, and nothing may reach the earlier one through it.
  void SetUp() override {
    HudTest::SetUp();
    ProgressMgr::Instance().Init();
    CombatLink::Install(std::make_unique<HudCombatLink>());
    link = nullptr;
  }
};

TEST_F(HudCombatLinkTest, BarsFillHideAndShowThroughTheLink) {
  CombatEntity* wolf = HudUnit("wolf", UnitCamp::HOSTIL, {1, 0, 4});
  auto& hud = CombatLink::Current();
  wf::Ref<Blood> bar = hud.AddBlood(*wolf);
  ASSERT_TRUE(bar.Alive());
  hud.SetHp(bar, 0.25f);
  EXPECT_FLOAT_EQ(bar->hp_sp->fillAmount(), 0.25f);
  EXPECT_TRUE(bar->Obj_HP->gameObject().activeSelf());
  hud.SetBloodHide(bar, true);
  EXPECT_TRUE(bar->isHide);
  EXPECT_FALSE(bar->Obj_HP->gameObject().activeSelf());
  hud.SetBloodHide(bar, false);
  EXPECT_FALSE(bar->isHide);
  hud.ShowBlood(bar, false);
  EXPECT_FALSE(bar->visible());
  hud.RemoveBlood(bar);
  // Removal shows after a frame has run; the handle then reports dead instead of dangling.
  Frames(1);
  EXPECT_FALSE(bar.Alive());
  hud.SetHp(bar, 1);  // a bar gone with its scene is ignored
  hud.ShowBlood(bar, true);
}

TEST_F(HudCombatLinkTest, ACastBarViewDrivesItsBarAndOutlivesIt) {
  CombatEntity* wolf = HudUnit("wolf", UnitCamp::HOSTIL, {1, 0, 4});
  auto view = CombatLink::Current().AddProgressBar(*wolf, false);
  ASSERT_TRUE(view);
  // The view does not expose its widget, so the test finds the bar under the manager's parent
  // object.
  auto* bar = ProgressMgr::Instance().parentGO->GetComponentInChildren<ProgressBar>();
  ASSERT_TRUE(bar);
  view->SetPb(0.5f);
  EXPECT_FLOAT_EQ(bar->pb_sp->fillAmount(), 0.5f);
  view->Hide();
  EXPECT_TRUE(view->hide);
  EXPECT_TRUE(bar->hide);
  view->Clear();
  Frames(1);
  EXPECT_FALSE(ProgressMgr::Instance().parentGO->GetComponentInChildren<ProgressBar>());
  view->SetPb(1);  // nothing left to fill
  view->Init(true);
}

TEST_F(HudCombatLinkTest, TheFocusMarkFollowsTheCast) {
  CombatEntity* boss = HudUnit("boss", UnitCamp::HOSTIL, {0, 0, 5});
  boss->isAim = true;
  // ShowFocus is given the unit, not a bar, so the new bar has to be stored on the unit first.
  boss->blood = CombatLink::Current().AddBlood(*boss);
  ASSERT_TRUE(boss->blood.Alive());
  ASSERT_TRUE(boss->blood->focusTr.Alive());
  CombatLink::Current().ShowFocus(*boss, true);
  EXPECT_TRUE(boss->blood->focusTr->gameObject().activeSelf());
  CombatLink::Current().ShowFocus(*boss, false);
  EXPECT_FALSE(boss->blood->focusTr->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing
