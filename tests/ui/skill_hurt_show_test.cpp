/*
 * Drives a SkillHurtShow by hand through tracked skills and reads its fields and widgets back. A
 * SKILL_USING_SUCCESS event starts the tracking, AddSkillHurt adds to the sum, and Play,
 * RemoveShootSkillChild or ClearSkillShow brings the total onto the label. The order matters: the
 * event has to come before the hits, and hits after the final Play no longer count. Time moves
 * through Frames and Seconds, so the count-up, the close and the shrink are checked at chosen
 * moments.
 */
#include <gtest/gtest.h>

#include "combat/rules/fight_ctrl.h"
#include "combat/rules/skill.h"
#include "combat/rules/team_skill_mgr.h"
#include "platform/tween/tween_helper.h"
#include "ui/hud_fixture.h"
#include "ui/skill_hurt_show.h"

namespace game::testing {
namespace {

class SkillHurtShowTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // Skill 11 is the plain damage case. Skill 12 differs by fun_type 1 and a target_num of 3,
    // which give the healing test its title and its projectile count, and 13 differs by type. The
    // superskill row supplies the combo's ids 500 and 520.
    Rows({{"skill",
           {"id", "type", "fun_type", "target_num"},
           {{"11", "0", "0", "0"}, {"12", "0", "1", "3"}, {"13", "1", "0", "0"}}},
          {"superskill",
           {"id", "type", "skillid", "upnumber", "endskillid", "captainendskillid", "ui_effectid"},
           {{"7", "3", "500", "1", "510", "520", "60"}}}});
    panel = wf::SceneObject::Create("Panel_hurt");
    panel->AddComponent<wf::UIPanel>();
    wf::SceneObject* bg = &Widget<wf::UISprite>(panel, "SpriteBG")->gameObject();
    wf::SceneObject* hurt = Child(bg, "Hurt_go");
    Widget<wf::UILabel>(hurt, "Label_hurt");
    Widget<wf::UISprite>(hurt, "Sprite_tile");
    show = std::make_shared<SkillHurtShow>();
    show->OnAwake(panel);
    hero = HudUnit("hero", UnitCamp::FRIEND, {0, 0, 0}, UnitType::Hero);
    hero->fightCtrl = std::make_shared<FightCtrl>(hero);
  }
  void TearDown() override {
    // Runs while the fixture's scene still stands. The font test has already destroyed its object
    // by then, so a second OnDestroy has to be tolerated.
    show->OnDestroy();
    show.reset();
    HudTest::TearDown();
  }
  void UseHeroSkill(std::int32_t skillId) {
    auto skill = std::make_shared<Skill>();
    skill->mTplID = skillId;
    // The event carries the unit's id but no skill id, so the active skill must be in place before
    // the dispatch.
    hero->fightCtrl->set_activeSkill(skill);
    ZEventCenter::DispatchEvent(ZEvent("SKILL_USING_SUCCESS", wf::Value(hero->id), wf::Value(1)));
  }
  float PanelAlpha() const { return panel->GetComponent<wf::UIPanel>()->alpha(); }
  std::string Shown() const { return show->_labelHurt->text(); }

  wf::SceneObject* panel = nullptr;
  std::shared_ptr<SkillHurtShow> show;
  CombatEntity* hero = nullptr;
};

TEST_F(SkillHurtShowTest, AHeroSkillSumsItsHitsAndCountsUpToTheTotal) {
  EXPECT_FLOAT_EQ(PanelAlpha(), 0);
  UseHeroSkill(11);
  ASSERT_TRUE(show->isUsing());
  show->AddSkillHurt(hero, nullptr, 300, 11);
  show->AddSkillHurt(hero, nullptr, 50, 99);  // another skill
  show->Play(hero, 0, 11, false);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1);
  EXPECT_TRUE(show->_isPlay);
  show->AddSkillHurt(hero, nullptr, 300, 11);
  // The true marks the last hit. The sum stays at 300 + 300 = 600: the 50 of skill 99 was left
  // out, and the 1000 that follows comes too late.
  show->Play(hero, 0, 11, true);
  EXPECT_FALSE(show->isUsing()) << "the last hit ends the tracking";
  show->AddSkillHurt(hero, nullptr, 1000, 11);
  EXPECT_EQ(show->_sumHurt, 600);
  // Half a second at 30 frames a second, so the label is still on its way up.
  Frames(15);
  const int midway = std::stoi(Shown());
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 600);
  Seconds(1.2f);
  EXPECT_EQ(Shown(), "600");
  EXPECT_FALSE(show->_isPlay);
  EXPECT_EQ(show->_sprite_font->spriteName(), "伤害");
  EXPECT_EQ(show->_labelHurt->bitmapFont()->name, "damage");
  Seconds(1.8f);
  EXPECT_FLOAT_EQ(show->_spriteBg->transform().localScale().x, 0) << "shrunk away after the close";
}

TEST_F(SkillHurtShowTest, HealingSkillsShowTheHealingTitle) {
  UseHeroSkill(12);
  EXPECT_EQ(show->_shootSkillChildNum, 3);
  show->AddSkillHurt(hero, nullptr, 90, 12);
  // Three less two leaves one outstanding, and the final show waits for zero. The call with a null
  // unit below must not use up that last one.
  for (int i = 0; i < 2; ++i) show->RemoveShootSkillChild(hero, 12);
  EXPECT_FALSE(show->_isPlay) << "projectiles still in flight";
  show->RemoveShootSkillChild(nullptr, 12);  // a visual projectile
  show->RemoveShootSkillChild(hero, 12);
  EXPECT_TRUE(show->_isPlay) << "the third projectile brings the final show";
  EXPECT_FALSE(show->isUsing());
  Seconds(1.2f);
  EXPECT_EQ(Shown(), "90");
  EXPECT_EQ(show->_sprite_font->spriteName(), "治疗");
  EXPECT_EQ(show->_labelHurt->bitmapFont()->name, "healing");
}

TEST_F(SkillHurtShowTest, ASkillOfAnotherTypeLeavesTheRunningTrackingUnderTheNewIds) {
  UseHeroSkill(11);
  show->AddSkillHurt(hero, nullptr, 10, 11);
  // Skill 13 takes over the id, but the sum is not restarted: 10 + 5 = 15.
  UseHeroSkill(13);
  EXPECT_TRUE(show->isUsing());
  EXPECT_EQ(show->_sumHurt, 10);
  EXPECT_EQ(show->_skillId, 13);
  show->AddSkillHurt(hero, nullptr, 5, 13);
  EXPECT_EQ(show->_sumHurt, 15);
}

TEST_F(SkillHurtShowTest, NothingSummedShowsNothing) {
  UseHeroSkill(11);
  // With a sum of zero even a final Play leaves the tracking open, which is why isUsing still
  // holds at the end.
  show->Play(hero, 0, 11, true);
  EXPECT_FALSE(show->_isPlay);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0);
  ZEventCenter::DispatchEvent(ZEvent("SKILL_USING_SUCCESS", wf::Value(hero->id)));
  EXPECT_TRUE(show->isUsing()) << "an event without a second argument changes nothing";
}

// The team skill's own manager says which skills belong to the running combo.
TEST_F(SkillHurtShowTest, TeamSkillsCountTheirOwnSkillsAndTheAuraOfOneUnit) {
  TeamSkillMgr& combos = TeamSkillMgr::Instance();
  combos.Init();
  combos.curUseingSkill = combos.curSelectSkill();
  ASSERT_TRUE(combos.curUseingSkill);
  combos.isUseingSkill = true;
  ZEventCenter::DispatchEvent(ZEvent("SKILL_USING_SUCCESS", wf::Value(3), wf::Value(2)));
  show->AddSkillHurt(hero, nullptr, 100, 500);
  show->AddSkillHurt(hero, nullptr, 100, 501);
  show->AddSkillHurt(hero, nullptr, 5, 520);  // the captain's finishing skill
  CombatEntity* aura = HudUnit("aura", UnitCamp::FRIEND, {0, 0, 0}, UnitType::Hero);
  show->AddSkillHurt(aura, nullptr, 7);
  aura->id = SkillHurtShow::kAuraUnitId;
  show->AddSkillHurt(aura, nullptr, 7);
  // 100 from skill 500, 5 from 520 and 7 from the aura id make 112. Skill 501 is left out, and so
  // is the same unit's hit before its id was changed.
  EXPECT_EQ(show->_sumHurt, 112);
  show->Play(hero, 3, 0);
  EXPECT_FLOAT_EQ(show->_lastTime, 3.5f);
  Seconds(1);
  show->AddSkillHurt(hero, nullptr, 88, 500);
  // For a team skill a third argument of 1 ends the tracking, where 0 kept it open. The total is
  // 112 + 88 = 200.
  show->Play(hero, 3, 1);
  EXPECT_FALSE(show->isUsing());
  EXPECT_FLOAT_EQ(show->_lastTime, 1);
  Seconds(1.3f);
  EXPECT_EQ(Shown(), "200") << "the count went on to the new total within about a second";
}

TEST_F(SkillHurtShowTest, TeamSkillFourNeverShows) {
  ZEventCenter::DispatchEvent(ZEvent("SKILL_USING_SUCCESS", wf::Value(4), wf::Value(2)));
  // Set directly, so that an empty sum cannot be the reason why nothing shows.
  show->_sumHurt = 10;
  show->Play(hero, 4, 0);
  EXPECT_FALSE(show->_isPlay);
}

TEST_F(SkillHurtShowTest, ABreakDuringTheCountShowsTheTotalAndCloses) {
  UseHeroSkill(11);
  show->AddSkillHurt(hero, nullptr, 500, 11);
  show->Play(hero, 0, 11, false);
  Frames(3);
  // The break comes about 0.1 s into the count, so a full 500 two frames later cannot come from
  // the normal count-up.
  show->ClearSkillShow(hero->id, 11);
  EXPECT_FALSE(show->isUsing());
  Frames(2);
  EXPECT_EQ(Shown(), "500");
  EXPECT_FALSE(show->_isPlay);
}

TEST_F(SkillHurtShowTest, ANewShowCancelsTheShrinkOfTheLastOne) {
  UseHeroSkill(11);
  show->AddSkillHurt(hero, nullptr, 10, 11);
  show->Play(hero, 0, 11, true);
  Seconds(1.3f);
  EXPECT_FALSE(show->_isPlay);
  UseHeroSkill(11);
  show->AddSkillHurt(hero, nullptr, 10, 11);
  show->Play(hero, 0, 11, false);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(show->_spriteBg->transform().localScale().x, 1) << "the old shrink does not hide the new count";
}

TEST_F(SkillHurtShowTest, FontsArrivingAfterTheFightAreIgnored) {
  show->OnDestroy();
  holdLoads = true;
  auto late = std::make_shared<SkillHurtShow>();
  late->OnAwake(panel);
  late->OnDestroy();
  // Delivers the held fonts to an object that is already torn down; a filled fontList would mean
  // the callback had still acted on it.
  Release(SkillHurtShow::kFontsPath);
  EXPECT_FALSE(late->fontList);
  // TearDown works on show, so the late object takes its place.
  show = late;
}

}  // namespace
}  // namespace game::testing
