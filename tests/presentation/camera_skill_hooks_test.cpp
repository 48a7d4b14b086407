// What a cast asks of the battle camera: the close-up with its times scaled by the attack speed, and the two
// kinds of shake, at once or after their delay.
#include "combat/rules/cast_fixture.h"

namespace game {
namespace {

class CameraSkillHooks : public testing::CastTest {};

TEST_F(CameraSkillHooks, ACloseUpScalesItsZoomInAndWaitButNotItsZoomOut) {
  Rows({{"skill",
         {"id", "type", "fun_type", "target", "activecount", "activetime", "zoomintime", "waittime", "zoomouttime"},
         {{"1", "2", "2", "0", "1", "1", "0.5", "0.25", "0.8"}}}});
  Skills({1});
  caster->atkSpeed = 2;
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  ASSERT_EQ(link->closeUps.size(), 1u);
  EXPECT_EQ(link->closeUps[0].unitOrKind, caster->id);
  EXPECT_FLOAT_EQ(link->closeUps[0].a, 1);
  EXPECT_FLOAT_EQ(link->closeUps[0].b, 0.5f);
  EXPECT_FLOAT_EQ(link->closeUps[0].c, 0.8f);
}

TEST_F(CameraSkillHooks, ShakesOfBothKindsStartAtOnceOrAfterTheirScaledDelay) {
  Rows({{"skill",
         {"id", "type", "fun_type", "target", "activecount", "activetime", "shock_event", "shock_time", "shock_type",
          "shock_fps", "shock_lastingtime", "shock_strength"},
         {{"1", "2", "2", "0", "1", "1", "1", "0", "1", "0", "0.4", "0.3"},
          {"2", "2", "2", "0", "1", "1", "1", "0.5", "2", "60", "0.6", "0.02"},
          {"3", "2", "2", "0", "1", "1", "1", "0", "3", "60", "0.6", "0.02"}}}});
  Skills({1, 2, 3});
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  ASSERT_EQ(link->shakes.size(), 1u);
  EXPECT_EQ(link->shakes[0].unitOrKind, 1);
  EXPECT_FLOAT_EQ(link->shakes[0].b, 0.4f);
  EXPECT_FLOAT_EQ(link->shakes[0].c, 0.3f);
  Step(60);

  caster->atkSpeed = 2;  // the delay doubles to a second
  ASSERT_EQ(ctrl->UseSkill(1), EFightRst::EFIGHT_OK);
  Step(20);
  EXPECT_EQ(link->shakes.size(), 1u);
  Step(12);
  ASSERT_EQ(link->shakes.size(), 2u);
  EXPECT_EQ(link->shakes[1].unitOrKind, 2);
  EXPECT_FLOAT_EQ(link->shakes[1].a, 60);
  Step(60);

  ASSERT_EQ(ctrl->UseSkill(2), EFightRst::EFIGHT_OK);  // no such kind
  Step(5);
  EXPECT_EQ(link->shakes.size(), 2u);
}

}  // namespace
}  // namespace game
