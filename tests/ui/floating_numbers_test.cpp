/*
 * Drives the manager of the numbers that float up from units and checks what each looks like, when
 * it appears and where its object goes. A hit passed to AddBlood is shown at once in `updateList`
 * or, if its unit had one too recently, waits in `timesList` with a send time; a finished number
 * moves to `freeList` and is used again. Init has to run before the hits, and the tests advance
 * time through Frames and Seconds, so pacing can be checked frame by frame.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/edebug.h"

#include "ui/head_up_blood_mgr.h"
#include "ui/hud_fixture.h"

namespace game::testing {
namespace {

using LT = HeadUpBloodMgr::LabelType;

class FloatingNumbersTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Seconds(1);  // a unit never seen before counts as last released at 0
    mgr().Init();
  }
  static HeadUpBloodMgr& mgr() { return HeadUpBloodMgr::Instance(); }
  // Sends a hit at a fixed spot. Hits with the same `id` are paced against each other, so a test
  // that wants a second number on screen at once passes another id or lets time go by.
  static void Hit(LT type, const std::string& value, std::int32_t id = 5, bool hero = false) {
    mgr().AddBlood(hero, value, static_cast<std::int32_t>(type), {0, 2, 3}, id, false, 0);
  }
};

TEST_F(FloatingNumbersTest, FontsAndGlyphTextsFollowTheKindAndSide) {
  struct Case {
    std::int32_t type;
    bool hero;
    const char* value;
    const char* font;
    const char* text;
  } cases[] = {{1, true, "12", "benrenbaoji", "@-12"}, {1, false, "12", "duidibaoji", "@-12"},
               {2, false, "3", "gedang", "@-3"},       {3, true, "7", "benrenputong", "-7"},
               {4, false, "9", "jiaxue", "+9"},        {5, false, "4", "wenzi", "D"},
               {5, false, "0", "wenzi", "C"},          {5, true, "", "wenzi", "C"},
               {6, false, "2", "jianu", "@2"},         {7, false, "1", "wenzi", "F"},
               {8, false, "1", "wenzi", "G"},          {9, true, "atk", "benren", "atk"},
               {11, false, "5", "jianu", "@+5"},       {12, false, "1", "wenzi", "H"},
               {13, false, "8", "jinengbaoji", "-8"},  {14, true, "8", "jinengbaoji", "@-8"},
               {15, false, "st", "duidi", "st"},       {16, false, "1", "wenzi", "I"},
               {17, false, "raw", "duidi", "raw"},     {0, true, "raw", "benren", "raw"}};
  // Kind 1 is listed for both sides because its font depends on the side while its text doesn't.
  // Each name must also resolve through GetFont, so a new font name needs an entry in the list
  // that MakeTemplates builds.
  for (const Case& c : cases) {
    EXPECT_EQ(HeadUpBloodMgr::GetFontName(c.hero, c.type), c.font) << c.type;
    EXPECT_EQ(HeadUpBloodMgr::GetValueTxt(c.type, c.value), c.text) << c.type;
    EXPECT_TRUE(mgr().GetFont(c.hero, c.type)) << "every font name is in the list: " << c.font;
  }
}

TEST_F(FloatingNumbersTest, MotionsByKindAndSide) {
  using M = NumEffect::Motion;
  EXPECT_EQ(NumEffect::MotionFor(1, true), M::SidewaysFall);
  EXPECT_EQ(NumEffect::MotionFor(7, true), M::SidewaysFall);
  EXPECT_EQ(NumEffect::MotionFor(1, false), M::Rise);
  EXPECT_EQ(NumEffect::MotionFor(4, true), M::Rise);
  EXPECT_EQ(NumEffect::MotionFor(9, false), M::BuffIcon);
  EXPECT_EQ(NumEffect::MotionFor(10, true), M::BuffIcon);
  EXPECT_EQ(NumEffect::MotionFor(12, true), M::Pop);
  EXPECT_EQ(NumEffect::MotionFor(15, false), M::Pop);
  EXPECT_EQ(NumEffect::MotionFor(17, true), M::Rise);
}

TEST_F(FloatingNumbersTest, NumbersOfOneUnitArePacedAndTheBacklogTightens) {
  for (int i = 0; i < 3; ++i) Hit(LT::Normal, "10");
  EXPECT_EQ(mgr().updateList.size(), 1u) << "the first shows at once";
  ASSERT_EQ(mgr().timesList.size(), 2u);
  const float now = Now();
  EXPECT_NEAR(mgr().timesList[0]->sendTime, now + 0.1f, 1e-4f);
  EXPECT_NEAR(mgr().timesList[1]->sendTime, now + 0.2f, 1e-4f);
  Hit(LT::Normal, "1", 6);
  EXPECT_EQ(mgr().updateList.size(), 2u) << "another unit is paced apart";

  // Three frames land just on the 0.1 s send time of the second number, which isn't enough; the
  // fourth frame is the first one past it.
  Frames(3);  // 0.1 s
  EXPECT_EQ(mgr().updateList.size(), 2u) << "released on the first frame after its time";
  Frames(1);
  EXPECT_EQ(mgr().updateList.size(), 3u);
  Seconds(0.1f);
  EXPECT_EQ(mgr().updateList.size(), 4u);
  EXPECT_TRUE(mgr().timesList.empty());

  // Unit 7 starts fresh: the first of nine shows, eight queue. Steps of 0.1 s run until the queue
  // is 0.6 s ahead, so the last pair lies beyond that and is 0.03 s apart. The queue had to be
  // empty before, or the gaps would mix two units.
  for (int i = 0; i < 9; ++i) Hit(LT::Normal, "1", 7);
  std::vector<float> gaps;
  for (std::size_t i = 1; i < mgr().timesList.size(); ++i)
    gaps.push_back(mgr().timesList[i]->sendTime - mgr().timesList[i - 1]->sendTime);
  EXPECT_NEAR(gaps.front(), 0.1f, 1e-4f);
  EXPECT_NEAR(gaps.back(), 0.03f, 1e-4f) << "more than 0.6 s ahead only 0.03 s apart";
}

TEST_F(FloatingNumbersTest, OnlyOneQueuedNumberIsReleasedPerFrame) {
  for (int i = 0; i < 4; ++i) Hit(LT::Normal, "1");
  // Makes all three queued numbers due in the same frame, so that only the limit of one release
  // per frame can hold two of them back.
  for (auto& n : mgr().timesList) n->sendTime = Now();
  Frames(1);
  EXPECT_EQ(mgr().updateList.size(), 2u);
  EXPECT_EQ(mgr().timesList.size(), 2u);
}

TEST_F(FloatingNumbersTest, DemoStoryDropsNumbersThatCrowdAUnit) {
  // The row gives checkpoint 3 the bigType 11, and the link says the fight is in checkpoint 3.
  // Together they switch the manager from queueing a crowded number to dropping it.
  Rows({{"checkpoint", {"id", "bigType"}, {{"3", "11"}}}});
  link->checkpointId = 3;
  Hit(LT::Normal, "1");
  Hit(LT::Normal, "2");
  EXPECT_EQ(mgr().updateList.size(), 1u);
  EXPECT_TRUE(mgr().timesList.empty()) << "dropped, not queued";
  Seconds(0.2f);
  Hit(LT::Normal, "3");
  EXPECT_EQ(mgr().updateList.size(), 2u);
}

TEST_F(FloatingNumbersTest, HeroCritFallsSidewaysSmallerInItsFont) {
  Hit(LT::Crit, "321", 5, true);
  ASSERT_EQ(mgr().updateList.size(), 1u);
  NumEffect& n = *mgr().updateList[0];
  EXPECT_EQ(n.label->text(), "@-321");
  EXPECT_EQ(n.label->bitmapFont()->name, "benrenbaoji");
  EXPECT_TRUE(n.tr->localScale() == wf::Vector3(0.7f, 0.7f, 0.7f));
  EXPECT_FALSE(n.tPos1->enabled());
  EXPECT_TRUE(n.tPos2->enabled());
  EXPECT_FLOAT_EQ(n.tPos2->to.y - n.tPos2->from.y, -120);
  EXPECT_GE(n.tPos2->from.x, -80);
  EXPECT_LT(n.tPos2->from.x, 80);
  EXPECT_FALSE(n.ts1->enabled());
  EXPECT_FLOAT_EQ(n.ta1->duration, 0.7f);
  EXPECT_EQ(n.label->spacingX(), -10);
}

TEST_F(FloatingNumbersTest, EnemyNormalRisesWithTheBigPop) {
  Hit(LT::Normal, "5");
  NumEffect& n = *mgr().updateList[0];
  EXPECT_EQ(n.label->spacingX(), -10);
  EXPECT_FLOAT_EQ(n.tPos1->to.y, 30);
  EXPECT_FLOAT_EQ(n.tPos2->to.y, 120);
  EXPECT_FLOAT_EQ(n.tPos2->delay, 0.25f);
  EXPECT_FLOAT_EQ(n.ts1->to.x, 3.0f);
  EXPECT_FLOAT_EQ(n.ts2->from.x, 2.1f);
  EXPECT_FLOAT_EQ(n.ta1->delay, 0.5f);
  // Uses unit 9, as a second hit on unit 5 would only be queued and updateList[1] wouldn't exist.
  // `n` stays valid when the list grows, since the list holds shared pointers.
  Hit(LT::Crit, "5", 9);
  EXPECT_EQ(mgr().updateList[1]->label->spacingX(), -15) << "an enemy crit packs tighter";
  EXPECT_FLOAT_EQ(mgr().updateList[1]->ts1->to.x, 0.7f * 2.1f);
}

TEST_F(FloatingNumbersTest, BuffIconsStackDownAndEndLater) {
  // The value serves as the sprite name here, and the last argument is the icon's place in the
  // stack: 2 puts it 30 units down.
  mgr().AddBlood(false, "icon_atk", static_cast<std::int32_t>(LT::buff), {0, 2, 3}, 5, true, 2);
  NumEffect& n = *mgr().updateList[0];
  EXPECT_TRUE(n.isbuff);
  EXPECT_EQ(n.sprite->spriteName(), "icon_atk");
  EXPECT_TRUE(n.sprite->enabled());
  EXPECT_FALSE(n.label->enabled());
  EXPECT_FLOAT_EQ(n.tr->localPosition().y, -30);
  Seconds(1.2f);
  EXPECT_EQ(mgr().updateList.size(), 1u);
  Seconds(0.4f);
  EXPECT_TRUE(mgr().updateList.empty());
  EXPECT_EQ(mgr().freeList.size(), 1u);
}

TEST_F(FloatingNumbersTest, NumbersGoBackToThePoolAndAreReused) {
  Hit(LT::AddBlood, "40");
  std::shared_ptr<NumEffect> first = mgr().updateList[0];
  Frames(2);
  wf::Vector3 spot = ScreenOf({0, 2, 3});
  EXPECT_NEAR(first->parentTr->position().x, spot.x, 0.01f);
  Seconds(1.1f);
  ASSERT_EQ(mgr().freeList.size(), 1u);
  EXPECT_FALSE(first->go->activeSelf());
  Hit(LT::Kills, "1");
  EXPECT_EQ(mgr().updateList[0], first);
  EXPECT_TRUE(mgr().freeList.empty());
  EXPECT_EQ(first->label->depth(), 10) << "a kill pops";
}

TEST_F(FloatingNumbersTest, ClearLetsQueuedAndShownNumbersGoWithoutReturning) {
  for (int i = 0; i < 3; ++i) Hit(LT::Normal, "1");
  // Copies both lists first: Clear empties them, and the shares held here keep the effects alive
  // long enough to see that each let go of its scene object.
  std::vector<std::shared_ptr<NumEffect>> all = mgr().updateList;
  all.insert(all.end(), mgr().timesList.begin(), mgr().timesList.end());
  mgr().Clear();
  for (auto& n : all) EXPECT_TRUE(n->go.IsEmpty()) << "every number dropped its object";
  Seconds(2);
  EXPECT_TRUE(mgr().freeList.empty());
  EXPECT_TRUE(mgr().updateList.empty());
  EXPECT_TRUE(mgr().fontDic.empty());
}

TEST_F(FloatingNumbersTest, ANumberWithoutItsFontIsLoggedOnceAndNotShown) {
  mgr().fontDic.erase("duidiputong");
  Hit(LT::Normal, "1");
  Hit(LT::Normal, "2", 9);
  EXPECT_TRUE(mgr().updateList.empty());
  EXPECT_TRUE(mgr().timesList.empty());
  std::ifstream file(EDebug::writer().logFilePath());
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t lines = 0;
  for (auto at = text.find("no number font duidiputong"); at != std::string::npos;
       at = text.find("no number font duidiputong", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u);
  Hit(LT::Normal, "3", 9, true);
  EXPECT_EQ(mgr().updateList.size(), 1u) << "the hero side's font is there";
}

TEST_F(FloatingNumbersTest, NumbersBeforeTheTemplateArriveAreSkipped) {
  mgr().Clear();
  // Set after Clear and before Init, so that a template load Init asks for is held back. With dtGO
  // reset as well, the first hit finds no template until Release delivers it.
  holdLoads = true;
  wf::testing::LogLines log;
  mgr().Init();
  mgr().dtGO.Reset();
  Hit(LT::Normal, "1");
  EXPECT_TRUE(mgr().updateList.empty());
  Release(HeadUpBloodMgr::kTemplatePath);
  Hit(LT::Normal, "1", 8);
  EXPECT_EQ(mgr().updateList.size(), 1u);
}

}  // namespace
}  // namespace game::testing
