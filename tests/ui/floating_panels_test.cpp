/*
 * Checks the panels that float short messages over the HUD, from the call that shows one to the
 * moment its unit is free again. SetUp registers templates by panel id, the manager makes a unit
 * in that id's pool, the arguments fill its labels and sprites, and a timer clears IsLife and
 * parks it for the next show. Arguments the panel can't read abandon the show. Skill title effects
 * are made anew instead of reused, and the last test covers the tween component that drives a
 * single float.
 */
#include <gtest/gtest.h>

#include "platform/base/settings.h"
#include "startup/asset_mgr.h"
#include "ui/float_panels.h"
#include "ui/float_text_mgr.h"
#include "ui/hud_fixture.h"
#include "ui/ui_effect.h"

namespace game::testing {
namespace {

class FloatingPanelsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    UIEffect::Type();
    Panel(1, Node("Sprite", Sprite(), Node("Label", Label())));
    for (int id : {6, 8, 10, 11, 13, 19, 21}) Panel(id, Node("Label", Label()));
    for (int id : {7, 14, 15, 16, 17, 23}) Panel(id);
    Panel(9, Node("Sprite_teamSkill_grade", Sprite()));
    Panel(18, Node("a", Label()) + "," + Node("b", Label()) + "," + Node("c", Label()));
    Panel(22, Node("Text", Sprite()) + "," + Node("Text02", Sprite()));
    Template("UI/Float/Float_skill_uieffect.prefab", Node("Float_skill_uieffect", R"({"type": "UIEffect"})"));
    Template("Effect/skillUIeffect/slash.prefab", Node("slash"));
    mgr = std::make_unique<FloatTextMgr>();
  }
  void TearDown() override {
    // The manager goes first, while the scene and the installed loaders it worked with are still
    // there.
    mgr.reset();
    HudTest::TearDown();
  }
  void Panel(int id, const std::string& children = "") {
    Template("UI/Float/" + FloatTextName(id) + ".prefab", Node(FloatTextName(id), "", children));
  }
  FloatTextMgr::Pool& PoolOf(int id) { return mgr->CacheFloatTextDic[id]; }
  // The cast holds only for ids that make a SimpleFloatPanel. Id 27 is shown by the base class, so
  // its test reads PoolOf directly.
  SimpleFloatPanel& Unit(int id, std::size_t i = 0) { return static_cast<SimpleFloatPanel&>(*PoolOf(id).at(i)); }
  wf::Vector3 At(int id, std::size_t i = 0) { return Unit(id, i).mTransform->localPosition(); }
  std::unique_ptr<FloatTextMgr> mgr;
};

TEST_F(FloatingPanelsTest, EachPanelShowsItsArgumentsAndComesBackFromThePool) {
  struct Case {
    int id;
    wf::ValueArray args;
    std::function<void(SimpleFloatPanel&)> check;
  };
  auto text = [](const char* want) { return [want](SimpleFloatPanel& p) { EXPECT_EQ(p.label->text(), want); }; };
  auto none = [](SimpleFloatPanel&) {};
  std::vector<Case> cases = {
      {1, {"paid"}, text("paid")},
      {6, {"atk +5"}, text("atk +5")},
      {7, {}, none},
      {8, {wf::Value(12)}, text("12")},
      {9, {wf::Value(3)}, [](SimpleFloatPanel& p) { EXPECT_EQ(p.sprite->spriteName(), "niubitxt"); }},
      {10, {"hp"}, text("hp")},
      {11, {"gold"}, text("gold")},
      {13, {"buff"}, text("buff")},
      {14, {}, none},
      {15, {}, none},
      {16, {}, none},
      {17, {}, none},
      {18,
       {"x", wf::Value(2), "z", "w"},
       [](SimpleFloatPanel& p) {
         // Four arguments meet three labels: the number leaves its label empty, and the fourth
         // text has nowhere to go.
         ASSERT_EQ(p.labels.size(), 3u);
         EXPECT_EQ(p.labels[0]->text(), "x");
         EXPECT_EQ(p.labels[1]->text(), "") << "only text values";
         EXPECT_EQ(p.labels[2]->text(), "z");
       }},
      {19, {wf::Value(1u), wf::Value(2u)}, none},
      {21, {"careful"}, text("careful")},
      {22, {"ti\rtle"}, [](SimpleFloatPanel& p) { EXPECT_EQ(p.sprite->spriteName(), "title"); }},
      {23, {}, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FloatTextName(c.id));
    mgr->FloatText(c.id, 100, c.args);
    ASSERT_EQ(PoolOf(c.id).size(), 1u);
    SimpleFloatPanel& unit = Unit(c.id);
    EXPECT_TRUE(unit.IsLife);
    EXPECT_EQ(unit.FloatID(), c.id);
    EXPECT_EQ(unit.mTransform->parent(), &mgr->FloatTextControl()->transform());
    c.check(unit);
  }
  // Longer than the longest timer in the table, so each unit is parked and the second round must
  // reuse it and fill it again.
  Seconds(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(FloatTextName(c.id));
    SimpleFloatPanel& unit = Unit(c.id);
    EXPECT_FALSE(unit.IsLife) << "ended by its timer";
    EXPECT_EQ(unit.mTransform->localPosition(), wf::Vector3(-2000, -2000, 0)) << "parked";
    mgr->FloatText(c.id, 0, c.args);
    EXPECT_EQ(PoolOf(c.id).size(), 1u) << "reused";
    EXPECT_TRUE(unit.IsLife);
    c.check(unit);
  }
}

TEST_F(FloatingPanelsTest, ATweenStartsFromWhereThePanelStoodAtItsFirstShow) {
  mgr->FloatText(6, 50, {"a"});
  EXPECT_FLOAT_EQ(At(6).y, 50);
  Seconds(2);
  mgr->FloatText(6, 200, {"b"});
  EXPECT_FLOAT_EQ(At(6).y, 200);
  // The first show went from 50 to 450, a rise of 400. The replay ends at 450 again although the
  // panel was placed at 200; a rise counted from there would end at 600.
  Seconds(1.05f);
  EXPECT_NEAR(At(6).y, 450, 0.5f) << "the rise of the first show replays, not one from 200";
}

TEST_F(FloatingPanelsTest, ABuyBuffPanelIsRebuiltAtItsNewOffset) {
  mgr->FloatText(13, 50, {"a"});
  Seconds(2);
  // Unlike id 6, this panel builds its tweens afresh on a second show, so it rises from 300. The
  // count stays equal because the new tweens replace the old ones instead of joining them.
  const std::size_t tweens = Unit(13).tweenList.size();
  mgr->FloatText(13, 300, {"b"});
  EXPECT_EQ(Unit(13).tweenList.size(), tweens) << "the earlier tweens go";
  Seconds(0.5f);
  EXPECT_GT(At(13).y, 300);
}

TEST_F(FloatingPanelsTest, SingleToastsReplaceTheirTextAndKeepTheFirstTiming) {
  mgr->FloatText(1, 0, {"first"});
  Seconds(1);
  mgr->FloatText(1, 0, {"second"});
  EXPECT_EQ(PoolOf(1).size(), 1u);
  EXPECT_EQ(Unit(1).label->text(), "second");
  // Now 1.7 s after the first show but only 0.7 s after the second: a timer restarted by the
  // second text would still be running.
  Seconds(0.7f);
  EXPECT_FALSE(Unit(1).IsLife) << "gone 1.6 s after the first show";
}

TEST_F(FloatingPanelsTest, ToastWidthFollowsTheText) {
  EXPECT_EQ(SimpleFloatPanel::ToastWidth("abc"), 290);
  EXPECT_EQ(SimpleFloatPanel::ToastWidth(std::string(20, 'x')), 780);
  EXPECT_EQ(SimpleFloatPanel::ToastWidth(std::string(40, 'x')), 1000);
  EXPECT_EQ(SimpleFloatPanel::ToastWidth("充值成功"), 290);
  mgr->FloatText(1, 0, {std::string(20, 'y')});
  EXPECT_EQ(Unit(1).sprite->width(), 780);
}

TEST_F(FloatingPanelsTest, TheOwnershipNoticeReplacesAToastWithAMarker) {
  wf::Settings::Instance().LoadText(R"({"ui": {"ownershipNotice": "5rWL6K+V"}})", "settings");
  mgr->FloatText(1, 0, {"hello", "x101y"});
  EXPECT_EQ(Unit(1).label->text(), "测试");
  mgr->FloatText(1, 0, {"hello"});
  EXPECT_EQ(Unit(1).label->text(), "hello");
  // The marker is a second argument containing 101, and it acts only while a notice is set.
  // Emptying the settings takes the notice away, so the toast keeps its own text.
  wf::Settings::Instance().LoadText("{}", "settings");
  mgr->FloatText(1, 0, {"plain", "101"});
  EXPECT_EQ(Unit(1).label->text(), "plain") << "no notice set: the toast itself";
}

TEST_F(FloatingPanelsTest, NonSinglePanelsMakeAnotherWhileOneShows) {
  for (int i = 0; i < 3; ++i) mgr->FloatText(6, 0, {"t"});
  EXPECT_EQ(PoolOf(6).size(), 3u);
  Seconds(2);
  mgr->FloatText(6, 0, {"t"});
  EXPECT_EQ(PoolOf(6).size(), 3u);
  EXPECT_TRUE(Unit(6, 0).IsLife);
  EXPECT_FALSE(Unit(6, 1).IsLife);
}

TEST_F(FloatingPanelsTest, TitlesHideTheSecondSpriteForOneName) {
  mgr->FloatText(22, 240, {"a", "b"});
  EXPECT_TRUE(Unit(22).sprite2->gameObject().activeSelf());
  EXPECT_EQ(Unit(22).sprite2->spriteName(), "b");
  // Comes while the first title still shows and lands in the same unit, so a sprite switched on
  // for two names must be switched off again for one.
  mgr->FloatText(22, 240, {"c"});
  EXPECT_FALSE(Unit(22).sprite2->gameObject().activeSelf());
}

TEST_F(FloatingPanelsTest, GradeSpritesFallBackToTheLowest) {
  for (int grade : {0, 1, 5, -3}) EXPECT_EQ(SimpleFloatPanel::getSpriteName(grade), "ruojitxt") << grade;
  EXPECT_EQ(SimpleFloatPanel::getSpriteName(2), "rencaitxt");
  EXPECT_EQ(SimpleFloatPanel::getSpriteName(4), "diaobaotxt");
}

TEST_F(FloatingPanelsTest, WrongOrMissingArgumentsAbandonTheShow) {
  wf::testing::LogLines log;
  mgr->FloatText(9, 0, {"not a number"});
  // The unit is pooled even though its show failed. It isn't alive, so the later valid show takes
  // it instead of making another.
  ASSERT_EQ(PoolOf(9).size(), 1u);
  EXPECT_FALSE(Unit(9).IsLife);
  mgr->FloatText(19, 0, {wf::Value(1u)});
  EXPECT_FALSE(Unit(19).IsLife);
  mgr->FloatText(19, 0, {wf::Value(1), wf::Value(2u)});
  EXPECT_FALSE(Unit(19).IsLife) << "signed where unsigned is read";
  mgr->FloatText(6, 0, {});
  EXPECT_FALSE(Unit(6).IsLife);
  mgr->FloatText(9, 0, {wf::Value(2)});
  EXPECT_EQ(PoolOf(9).size(), 1u) << "the abandoned unit is taken by the next show";
  EXPECT_TRUE(Unit(9).IsLife);
}

TEST_F(FloatingPanelsTest, SkillTitleEffectsAreMadeAnewAndForgottenAtTheirEnd) {
  mgr->FloatText(26, 0, {"slash"});
  // This reference is good only until the next show, which drops the ended unit from the pool
  // rather than reusing it.
  SimpleFloatPanel& first = Unit(26);
  ASSERT_TRUE(first.effect);
  EXPECT_EQ(first.effect->transform().parent(), &first.mTransform.Alive()->gameObject().transform());
  Seconds(2.2f);
  mgr->FloatText(26, 0, {"slash"});
  EXPECT_EQ(PoolOf(26).size(), 1u) << "the ended one is dropped from the pool";
  mgr->FloatText(26, 0, {"missing"});
  EXPECT_EQ(PoolOf(26).size(), 2u);
  EXPECT_TRUE(Unit(26, 1).IsLife) << "plays its two seconds without an effect";
}

TEST_F(FloatingPanelsTest, ALoadThatLandsAfterItsPanelIsGoneIsIgnored) {
  holdLoads = true;
  mgr->FloatText(26, 0, {"slash"});
  // Delivering the panel's template makes the unit, which then asks for its effect; that second
  // load is held too. Clear removes the panel before the effect arrives, and the late callback
  // must neither touch the gone unit nor bring a pool back.
  Release("UI/Float/Float_skill_uieffect.prefab");
  mgr->Clear();
  Release("Effect/skillUIeffect/slash.prefab");
  EXPECT_TRUE(mgr->CacheFloatTextDic.empty());
}

TEST_F(FloatingPanelsTest, UnknownIdsAndMissingTemplatesShowNothing) {
  mgr->FloatText(27, 0, {});
  mgr->FloatText(0, 0, {});
  EXPECT_TRUE(mgr->CacheFloatTextDic.empty());
  Template("UI/Float/27.prefab", Node("27"));
  mgr->FloatText(27, 0, {});
  ASSERT_EQ(PoolOf(27).size(), 1u);
  EXPECT_TRUE(PoolOf(27)[0]->IsLife);
  Seconds(2);
  EXPECT_TRUE(PoolOf(27)[0]->IsLife) << "a panel of the base class never ends by itself";
}

TEST_F(FloatingPanelsTest, ClearDestroysEveryPanelAndTeamTipsPark) {
  mgr->FloatText(6, 0, {"t"});
  wf::Ref<wf::Transform> panel = PoolOf(6)[0]->mTransform;
  mgr->Clear();
  Frames(1);
  EXPECT_FALSE(panel);
  mgr->FloatText(6, 0, {"t"});
  EXPECT_EQ(PoolOf(6).size(), 1u);
  mgr->ClearTeamTips();
  EXPECT_TRUE(PoolOf(6)[0]->IsLife) << "only the team tip pools";
}

TEST_F(FloatingPanelsTest, ClearingTheSceneAssetsClearsThePanels) {
  mgr->FloatText(6, 0, {"t"});
  wf::Ref<wf::Transform> panel = PoolOf(6)[0]->mTransform;
  AssetMgr::Clear();
  Frames(1);
  EXPECT_FALSE(panel);
  EXPECT_TRUE(mgr->CacheFloatTextDic.empty());
  // The manager must take back what it hooked into AssetMgr when it goes, or this second Clear
  // would call into a destroyed object. The reset in TearDown then finds nothing left to do.
  mgr.reset();
  AssetMgr::Clear();  // a manager gone is not called
}

TEST_F(FloatingPanelsTest, TheFloatTweenDrivesOneValueAndATakeoverReplacesIt) {
  float seen = -1;
  struct Sink {
    float* out;
    void Set(float v) { *out = v; }
  } sink{&seen};
  auto fn = FloatTweener::setValue::Bind<&Sink::Set>(&sink);
  FloatTweener* first = FloatTweener::Execute(0, 10, 1, fn, false);
  Seconds(0.5f);
  EXPECT_GT(seen, 3);
  EXPECT_LT(seen, 7);
  // Takes over the running component: same pointer, new range and duration. After 0.4 s the 0.2 s
  // run is over, and the value must be exactly 200.
  FloatTweener* second = FloatTweener::Execute(100, 200, 0.2f, fn, false);
  EXPECT_EQ(first, second) << "one float tween per object";
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(seen, 200);
  Frames(1);
  EXPECT_FALSE(wf::Ref<FloatTweener>(second)) << "gone once finished";
}

}  // namespace
}  // namespace game::testing
