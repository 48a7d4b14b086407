/*
 * Gives buffs from small row tables to arena units and checks which ones stay in the list, what
 * they add up to and which states they set. An add or removal makes the controller rebuild its
 * sums from the list and then bring the unit's states in line, while HP and shield points live on
 * the unit and must not be granted again by a rebuild. That is why some later tests nest adds and
 * removals inside a running rebuild. Rows are loaded before the first AddBuff, and Seconds moves
 * the clock for expiry.
 */
#include <gtest/gtest.h>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/buff_fixture.h"
#include "combat/units/combat_entity.h"
#include "core/event_bus.h"
#include "platform/base/clock.h"
#include "support/alloc_counter.h"

namespace game {
namespace {

using testing::BuffRow;
using F = BuffEnum::EBuffFunType;
// Values for the fun1 to fun3 fields, each read with the para of the same number; kinds used
// without a name stand as plain numbers in the rows.
constexpr int fAT_NUM = 50, fAT = 61, fSHIELD = 9, fSHIELD_CURE = 29, fDIZZY = 6, fDIS_MOVE = 2, fHIDE = 21;
constexpr int kResist = 8;

class BuffCtrlTest : public testing::BuffTest {};

TEST_F(BuffCtrlTest, StackingRulesDecideWhoJoins) {
  struct Case {
    const char* name;
    std::vector<BuffRow> rows;
    std::vector<int> adds;
    // Oldest first. With two layers the list goes {1}, {1, 2}, {1, 2, 1}, and the fourth add drops
    // the first 1, leaving {2, 1, 1}.
    std::vector<int> expected;
  } cases[] = {
      {"anti_repeat false refuses any same anti kind, kind 0 too",
       {{.id = 1, .antiRepeat = false}, {.id = 2, .antiRepeat = false}},
       {1, 2},
       {1}},
      {"the same main type without replace is refused", {{.id = 1, .main = 7}, {.id = 2, .main = 7}}, {1, 2}, {1}},
      {"the same main type with replace swaps the old one out",
       {{.id = 1, .main = 7}, {.id = 2, .main = 7, .replace = true}},
       {1, 2},
       {2}},
      {"self repeat bounded by two layers drops the oldest",
       {{.id = 1, .selfRepeat = true, .layer = 2}, {.id = 2}},
       {1, 2, 1, 1},
       {2, 1, 1}},
      {"layer 0 never bounds the count", {{.id = 1, .selfRepeat = true}}, {1, 1, 1}, {1, 1, 1}},
      {"an id without a row adds nothing", {{.id = 1}}, {5}, {}},
  };
  for (auto& c : cases) {
    Load(c.rows);
    for (int id : c.adds) Ctrl(hero).AddBuff(id);
    EXPECT_EQ(Ids(hero), c.expected) << c.name;
    // Each case needs a fresh arena. The order matters: SetUp last leaves a live fixture for the
    // TearDown that gtest runs after the test.
    TearDown();
    SetUp();
  }
}

TEST_F(BuffCtrlTest, ReplacingARowWithTheSameEffectKeepsItRunning) {
  Load({{.id = 1, .main = 7, .effid = 40},
        {.id = 2, .main = 7, .replace = true, .effid = 40},
        {.id = 3, .main = 7, .replace = true, .effid = 41}},
       {{"effect", {"id", "type"}, {{"40", "0"}, {"41", "0"}}}});
  int stopped = 0;
  auto listen = EventFunc<ZEvent>::FromCallable({2, 2}, [&](ZEvent& e) {
    auto* removed = dynamic_cast<RemoveEffect*>(&e);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->instanceID, hero->TransformId());
    ++stopped;
  });
  ZEventCenter::AddEventListener("REMOVE_LOOP_EFF", listen);
  Ctrl(hero).AddBuff(1);
  // Buff 2 replaces buff 1 but names the same effect 40, so the running effect is handed on; buff
  // 3 names 41, which forces a stop and a start.
  Ctrl(hero).AddBuff(2);
  EXPECT_EQ(stopped, 0) << "same effect: not stopped";
  EXPECT_EQ(link->effects.size(), 1u) << "and not started again";
  Ctrl(hero).AddBuff(3);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(link->effects.size(), 2u);
  ZEventCenter::RemoveEventListener("REMOVE_LOOP_EFF", listen);
}

TEST_F(BuffCtrlTest, BuffsExpireOnTheTickAndStandStillWhileTheFightIsFrozen) {
  Load({{.id = 1, .time = 1}, {.id = 2, .time = 1, .permanent = true}, {.id = 3, .time = 5}});
  Ctrl(hero).AddBuff(1);
  Ctrl(hero).AddBuff(2);
  Seconds(0.9f);
  EXPECT_EQ(Ids(hero), (std::vector<int>{1, 2}));
  Seconds(0.2f);
  EXPECT_EQ(Ids(hero), (std::vector<int>{2})) << "at the first pass at or after the end; permanent stays";
  Ctrl(hero).AddBuff(3);
  Seconds(1);
  link->frozen = true;
  Seconds(3);
  link->frozen = false;
  // Of the 5 s, 1 + 3.9 = 4.9 have counted, as the 3 frozen ones do not; the next 0.3 s carry it
  // past the end.
  Seconds(3.9f);
  EXPECT_TRUE(Ctrl(hero).IsHaveBuff(3)) << "the freeze pushed its end 3 s later";
  Seconds(0.3f);
  EXPECT_FALSE(Ctrl(hero).IsHaveBuff(3));
}

TEST_F(BuffCtrlTest, APlotHoldsBuffTimeAsAFreezeDoes) {
  Load({{.id = 1, .time = 1}});
  Ctrl(hero).AddBuff(1);
  link->ploting = true;
  // Twice the buff's whole time passes, yet none of it counts; the 1.2 s afterwards use up the
  // single second.
  Seconds(2);
  link->ploting = false;
  EXPECT_TRUE(Ctrl(hero).IsHaveBuff(1));
  Seconds(1.2f);
  EXPECT_FALSE(Ctrl(hero).IsHaveBuff(1));
}

TEST_F(BuffCtrlTest, AUsedUpShieldLeavesEarlyButACureShieldStays) {
  Load({{.id = 1, .fun1 = fSHIELD, .para1 = 500}, {.id = 2, .fun1 = fSHIELD_CURE, .para1 = 5000}});
  Ctrl(hero).AddBuff(1);
  Ctrl(hero).AddBuff(2);
  EXPECT_EQ(hero->curShieldNum, 500) << "the cure shield adds nothing: its cure value is 0";
  Ctrl(hero).AddBuff(1);
  // Emptied by hand in place of damage. The tick takes buff 1 out well before its time, and
  // shield() stays true because the cure shield still holds the state.
  hero->curShieldNum = 0;
  Seconds(0.2f);
  EXPECT_EQ(Ids(hero), (std::vector<int>{2}));
  EXPECT_TRUE(hero->shield());
}

TEST_F(BuffCtrlTest, AggregatesSumOrKeepTheLastAndCapWhereTheyShould) {
  Load({{.id = 1, .fun1 = fAT_NUM, .para1 = 2000, .fun2 = fAT, .para2 = 30},
        {.id = 2, .fun1 = fAT_NUM, .para1 = 1500, .fun2 = 109, .para2 = 11},
        {.id = 3, .fun1 = 109, .para1 = 22, .fun2 = 79, .para2 = 8000},
        {.id = 4, .fun1 = 79, .para1 = 8000},
        {.id = 5, .fun1 = 79, .para1 = -5000},
        {.id = 6, .fun1 = 60, .para1 = -300},
        {.id = 7, .fun1 = fAT, .para1 = 10, .awaken = "250,5,0,0,0,3"}});
  // Set before the adds, because the end time is fixed when a buff joins and has to include the
  // awakened 2.5 s.
  hero->awakenLv = 3;
  for (int id : {1, 2, 3, 4, 5, 6, 7}) Ctrl(hero).AddBuff(id);
  auto& c = Ctrl(hero);
  EXPECT_EQ(c.mBuffATNum, 3500);
  EXPECT_EQ(c.mBuffAT, 45) << "30 and the awakened 10 + 5";
  EXPECT_EQ(c.mHpLineBuffID, 22) << "the later-joined buff wins";
  // 8000 + 8000 is cut to 10000 before the -5000 comes, giving 5000; a cap on the final sum alone
  // would turn 11000 into 10000.
  EXPECT_FLOAT_EQ(c.mHurtEffectPlus, 5000) << "capped at 10000 after each add";
  EXPECT_EQ(c.mBuffRHurtNum, -300) << "a negative reflect sum stays negative";
  EXPECT_NEAR(c.buffList.back()->endTime - wf::Clock::Instance().time(), 12.5f, 1e-4) << "awakening adds 2.5 s";
}

TEST_F(BuffCtrlTest, AShieldCountsOnceForEachBuffThatJoins) {
  Load({{.id = 1, .fun1 = fSHIELD, .para1 = 500, .selfRepeat = true}, {.id = 2}});
  Ctrl(hero).AddBuff(1);
  Ctrl(hero).AddBuff(1);
  EXPECT_EQ(hero->curShieldNum, 1000);
  // Buff 2 has no effect and serves to cause two more rebuilds with both shields in the list; 500
  // + 500 must stay 1000.
  Ctrl(hero).AddBuff(2);
  Ctrl(hero).RemoveBuffByID(2);
  EXPECT_EQ(hero->curShieldNum, 1000) << "later rebuilds never grow it again";
}

TEST_F(BuffCtrlTest, TheShieldEndPlaysItsEffectAndQueuesItsSkillOnce) {
  Load({{.id = 1, .fun1 = fSHIELD, .para1 = 100, .fun2 = 100, .para2 = 77}, {.id = 2}});
  Ctrl(hero).AddBuff(1);
  // Buff 2 is there so that another rebuild follows the end of the shield: its removal must not
  // play effect 77 a second time.
  Ctrl(hero).AddBuff(2);
  Ctrl(hero).RemoveBuffByID(1);
  Ctrl(hero).RemoveBuffByID(2);
  std::size_t played = 0;
  for (auto& e : link->effects) played += e.id == 77;
  EXPECT_EQ(played, 1u);
  EXPECT_EQ(hero->curShieldNum, 0);
  EXPECT_EQ(Ctrl(hero).mAnitEndEffectID, 0);
}

TEST_F(BuffCtrlTest, ThePauseIsASwitchNotACount) {
  Load({{.id = 1, .fun1 = fDIS_MOVE}, {.id = 2, .fun1 = fDIZZY}});
  Ctrl(hero).AddBuff(1);
  EXPECT_TRUE(Machine(hero).paused);
  Ctrl(hero).AddBuff(2);
  EXPECT_TRUE(hero->dizzy());
  Ctrl(hero).RemoveBuffByID(2);
  EXPECT_FALSE(Machine(hero).paused) << "the stun's leave resumes though the root still holds";
  EXPECT_TRUE(hero->disMove());
  Ctrl(hero).AddBuff(2);
  // The second stun has paused the machine again. Root and stun both set the move bit, so with the
  // root gone the bit stays, no leave runs and the pause holds.
  Ctrl(hero).RemoveBuffByID(1);
  EXPECT_TRUE(Machine(hero).paused) << "the stun still holds the move bit: no change";
}

TEST_F(BuffCtrlTest, HidingHidesTheModelAndMakesTheUnitUnselectable) {
  Load({{.id = 1, .fun1 = fHIDE}});
  Ctrl(hero).AddBuff(1);
  EXPECT_TRUE(hero->isHide());
  EXPECT_TRUE(hero->isNotSelected);
  Ctrl(hero).buffClear();
  EXPECT_FALSE(hero->isNotSelected);
  EXPECT_EQ(Ctrl(hero).realBuffState, EBuffState::NONE);
  // lastBuffState is what the next sync compares with, so a bit left in it would later count as a
  // state being left.
  EXPECT_EQ(Ctrl(hero).lastBuffState, EBuffState::NONE);
}

TEST_F(BuffCtrlTest, PurgesRemoveTheirClassIncludingBuffsThatCameEarlierOrLater) {
  Load({{.id = 1, .anti = 4},
        {.id = 2, .fun1 = 200},
        {.id = 3, .fun1 = 25},
        {.id = 4, .fun1 = fDIZZY, .anti = 1},
        {.id = 5, .fun1 = 200, .anti = 4, .main = 50}});
  // Buff 1 is already in the list when the purge arrives, and the purge must still reach it; the
  // stun further down shows the other order, where the purging buff 3 was there first.
  Ctrl(hero).AddBuff(1);
  Ctrl(hero).AddBuff(2);
  EXPECT_EQ(Ids(hero), (std::vector<int>{2})) << "the freeze purged the kind-4 buff that joined before it";
  Ctrl(hero).AddBuff(3);
  link->headTexts.clear();
  Ctrl(hero).AddBuff(4);
  EXPECT_EQ(Ids(hero), (std::vector<int>{2, 3})) << "the stun joined, then left in its own rebuild";
  EXPECT_FALSE(hero->dizzy());
  EXPECT_FALSE(Ctrl(hero).mFreeze);
  Ctrl(hero).AddBuff(5);
  EXPECT_FALSE(Ctrl(hero).IsHaveBuff(5)) << "a freeze of the purged kind removes itself";
}

TEST_F(BuffCtrlTest, ResistanceStatesRefuseDebuffsWithTheResistText) {
  Load({{.id = 1, .fun1 = 11},
        {.id = 2, .fun1 = fDIZZY, .anti = 1},
        {.id = 3, .fun1 = 30, .para1 = 9},
        {.id = 9, .fun1 = fAT, .para1 = 5},
        {.id = 10, .fun1 = fDIZZY, .anti = 2},
        {.id = 11, .fun1 = 30, .para1 = 10},
        {.id = 12, .fun1 = 30, .para1 = 10}});
  Ctrl(hero).AddBuff(1);
  Ctrl(hero).AddBuff(2);
  EXPECT_EQ(Ids(hero), (std::vector<int>{1}));
  EXPECT_EQ(link->Texts(kResist), 1u);
  Ctrl(hero).RemoveBuffByID(1);
  Ctrl(hero).AddBuff(3);
  Ctrl(hero).AddBuff(2);
  EXPECT_EQ(Ids(hero), (std::vector<int>{9})) << "the stun swapped for buff 9, and the swap's carrier spent";
  EXPECT_EQ(link->Texts(kResist), 2u);
  // A swap buff that is a debuff itself spends one carrier each time until it lands.
  Ctrl(foe).AddBuff(11);
  Ctrl(foe).AddBuff(12);
  // The stun is swapped by one carrier for buff 10, itself a debuff, which the other carrier swaps
  // for 10 again; with no carrier left it lands, and the list is {10}.
  Ctrl(foe).AddBuff(2);
  EXPECT_EQ(Ids(foe), (std::vector<int>{10}));
}

TEST_F(BuffCtrlTest, ReceiverFiltersNumberStatesByBit) {
  // forenv is a bit number and not a mask: buff 1 asks for state bit 1, so it is refused on the
  // bare unit and accepted once buff 2 has set that bit.
  Load({{.id = 1, .forenv = 1}, {.id = 2, .fun1 = 4}, {.id = 3, .forenv = 70}});
  Ctrl(hero).AddBuff(1);
  EXPECT_TRUE(Ctrl(hero).buffList.empty());
  Ctrl(hero).AddBuff(2);  // sets bit 1, DIS_NORMALATTACK
  Ctrl(hero).AddBuff(1);
  Ctrl(hero).AddBuff(3);
  EXPECT_EQ(Ids(hero), (std::vector<int>{2, 1})) << "a bit outside the mask matches nothing";
}

TEST_F(BuffCtrlTest, HeadTextsFollowTheirKindsAndAMismatchShowsThemAsBuffTexts) {
  // Row 1 pairs each text with a kind, yet three pairs give two texts, so one of its kinds shows
  // nothing. Row 2 has two texts for one kind, and both fall back to 9.
  Load({{.id = 1, .text = "a,b,c", .path = "0,2,5"}, {.id = 2, .text = "a,b", .path = "2"}});
  Ctrl(hero).AddBuff(1);
  EXPECT_EQ(link->headTexts, (std::vector<int>{15, 10}));
  link->headTexts.clear();
  Ctrl(hero).AddBuff(2);
  EXPECT_EQ(link->headTexts, (std::vector<int>{9, 9}));
  EXPECT_TRUE(LogHas("buff id 2的effect_text和path_text不一致"));
}

TEST_F(BuffCtrlTest, DeadUnitsTakeNoBuffs) {
  Load({{.id = 1}});
  // HP is left as it is, so the flag alone refuses the buff.
  hero->isDeath = true;
  Ctrl(hero).AddBuff(1);
  EXPECT_TRUE(Ctrl(hero).buffList.empty());
}

// A heal from a buff's first rebuild crosses the HP line upward: the line's rules remove one buff and queue
// another while the outer rebuild runs. The heal happens once, and the queued buff lands after.
TEST_F(BuffCtrlTest, ABuffThatRemovesBuffsWhileBeingAppliedActsOnce) {
  Load({{.id = 1, .fun1 = 26, .para1 = 5000, .fun2 = 109, .para2 = 2, .fun3 = 133, .para3 = 3, .permanent = true},
        {.id = 2, .permanent = true},
        {.id = 3, .fun1 = fAT, .para1 = 7},
        {.id = 4, .fun1 = 137, .para1 = 500}});
  Seconds(0.1f);  // the HP-line rules act once a frame
  Ctrl(hero).AddBuff(1);
  Ctrl(hero).AddBuff(2);
  // Puts the unit under the line of buff 1, so that the heal from 400 to 900 crosses it from
  // below.
  hero->set_hp(400);
  Ctrl(hero).AddBuff(4);
  EXPECT_FLOAT_EQ(hero->hp(), 900) << "one heal of 500";
  EXPECT_FALSE(Ctrl(hero).IsHaveBuff(2));
  EXPECT_TRUE(Ctrl(hero).IsHaveBuff(3));
  EXPECT_TRUE(Ctrl(hero).cacheBuffList.empty());
  EXPECT_FALSE(Ctrl(hero).isAddBuff);
}

// A one-time heal that runs outside an application (its first rebuild was cut short) adds a buff at once, and
// that buff's own rebuild does the whole pass: the outer rebuild must not count the rest again.
TEST_F(BuffCtrlTest, ARebuildNestedInAnActionIsNotCountedTwice) {
  Load({{.id = 1, .fun1 = 26, .para1 = 5000, .fun2 = 133, .para2 = 3, .permanent = true},
        {.id = 3, .fun1 = fAT_NUM, .para1 = 500},
        {.id = 4, .fun1 = 137, .para1 = 500},
        {.id = 5, .fun1 = fAT_NUM, .para1 = 1000}});
  Seconds(0.1f);
  for (int id : {1, 4, 5}) Ctrl(hero).AddBuff(id);
  hero->set_hp(400);
  // In joining order this is buff 4. Setting it back to not yet acted makes the bare rebuild below
  // heal again, outside AddBuff, so buff 3 joins at once and is not queued.
  auto& pending = *Ctrl(hero).buffList[1];
  pending.isFrist = true;
  pending.firstActed = 0;
  Ctrl(hero).CalcuBuffEffect();
  EXPECT_EQ(Ids(hero), (std::vector<int>{1, 4, 5, 3}));
  // Buff 5 gives 1000 and the new buff 3 gives 500. Had the outer rebuild gone on, buff 5 would be
  // counted again.
  EXPECT_EQ(Ctrl(hero).mBuffATNum, 1500);
  EXPECT_FLOAT_EQ(hero->hp(), 900);
}

// Entering healing over time heals at once; that heal crosses the HP line upward, whose rules remove one buff (a
// full rebuild and sync nested in the outer sync) and queue another. The entry's heal runs once.
TEST_F(BuffCtrlTest, AStateEnteredOnceActsOnceThoughASyncNestsInItsAction) {
  Load({{.id = 1, .fun1 = 26, .para1 = 5000, .fun2 = 109, .para2 = 2, .fun3 = 133, .para3 = 3, .permanent = true},
        {.id = 2, .permanent = true},
        {.id = 3, .fun1 = fAT, .para1 = 7},
        {.id = 4, .fun1 = 74, .para1 = 300}});
  Seconds(0.1f);
  Ctrl(hero).AddBuff(1);
  Ctrl(hero).AddBuff(2);
  hero->set_hp(400);
  // The nested sync takes place inside the entry's own heal; a second entry by the outer one would
  // heal another 300 on top of the 700.
  Ctrl(hero).AddBuff(4);
  EXPECT_FLOAT_EQ(hero->hp(), 700) << "one pulse of 300";
  EXPECT_FALSE(Ctrl(hero).IsHaveBuff(2));
  EXPECT_TRUE(Ctrl(hero).IsHaveBuff(3));
  EXPECT_EQ(Ctrl(hero).lastBuffState, Ctrl(hero).realBuffState);
}

// What an application passes on: the over-time total to the source's damage report (none for a permanent buff),
// and the receiver's control-time bonuses to control buffs only.
TEST_F(BuffCtrlTest, ApplicationCreditsTheSourceAndStretchesOnlyControlBuffs) {
  Load({{.id = 1, .time = 10, .fun1 = 73, .para1 = 20},
        {.id = 2, .time = 10, .fun1 = 73, .para1 = 20, .permanent = true},
        {.id = 3, .fun1 = 110, .para1 = 20000, .fun2 = 111, .para2 = 5000, .permanent = true},
        {.id = 4, .time = 4, .fun1 = fDIZZY},
        {.id = 5, .time = 4, .fun1 = fAT, .para1 = 1}});
  std::vector<float> credited;
  auto listen = EventFunc<ZEvent>::FromCallable({3, 3}, [&](ZEvent& e) {
    // Keeps just the reports credited to the giver; the third value is the whole over-time total,
    // not one tick.
    if (e.arg.AsInt() == foe->id) credited.push_back(e.arg2.AsFloat());
  });
  ZEventCenter::AddEventListener("COMBATHURT", listen);
  Ctrl(hero).AddBuff(1, foe);
  Ctrl(hero).AddBuff(2, foe);
  ZEventCenter::RemoveEventListener("COMBATHURT", listen);
  ASSERT_EQ(credited.size(), 1u);
  EXPECT_FLOAT_EQ(credited[0], 200) << "20 a second for 10 s";

  // Joins before the others, since the stretch is worked out when a buff joins. The factor comes
  // before the flat bonus: 4 * 1.5 + 2 = 8, not (4 + 2) * 1.5 = 9.
  Ctrl(hero).AddBuff(3);
  Ctrl(hero).AddBuff(4);
  Ctrl(hero).AddBuff(5);
  const float now = wf::Clock::Instance().time();
  auto& list = Ctrl(hero).buffList;
  EXPECT_NEAR(list[list.size() - 2]->endTime - now, 4 * 1.5f + 2, 1e-4) << "the stun: half as long again, and 2 s";
  EXPECT_NEAR(list.back()->endTime - now, 4, 1e-4) << "not a control buff";
}

// A giver that is gone gives no attack and takes no credit; it does not become the receiver.
TEST_F(BuffCtrlTest, ABuffFromAGiverThatIsGoneHasNoSource) {
  Load({{.id = 1, .fun1 = 86, .para1 = 2}});
  // An empty Ref means a giver that is lost, which differs from leaving the argument out: then the
  // unit itself is the source.
  Ctrl(hero).AddBuff(1, wf::Ref<CombatEntity>());
  EXPECT_TRUE(Ctrl(hero).buffList.back()->src.IsEmpty());
  EXPECT_FLOAT_EQ(Ctrl(hero).mHPSecDecNumATK, 0);
  Ctrl(hero).RemoveBuffByID(1);
  Ctrl(hero).AddBuff(1);
  EXPECT_FLOAT_EQ(Ctrl(hero).mHPSecDecNumATK, 200) << "the unit's own buff takes its own attack";
}

TEST_F(BuffCtrlTest, AddingAndRemovingABuffAllocatesNothingOnceThePoolsAreWarm) {
  Load({{.id = 1, .fun1 = fAT_NUM, .para1 = 100, .fun2 = 45, .para2 = 1}});
  // The first rounds may allocate to fill the pools, so the counter is created after them and sees
  // one add and one removal.
  for (int i = 0; i < 3; ++i) {
    Ctrl(hero).AddBuff(1);
    Ctrl(hero).RemoveBuffByID(1);
  }
  wf::testing::CountAllocations count;
  Ctrl(hero).AddBuff(1);
  Ctrl(hero).RemoveBuffByID(1);
  EXPECT_EQ(count.count(), 0u);
}

}  // namespace
}  // namespace game
