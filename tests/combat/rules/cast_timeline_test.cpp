/*
 * Steps casts through FightCtrl one frame at a time and checks when resolutions, hits, sounds and
 * the end event occur. A test loads its rows, calls Skills to build the caster's controller with
 * every skill ready, starts a cast with UseSkill and then steps. Each step runs the world's frame
 * before TickSkills, so delayed calls come ahead of the controller's own work. Results are read
 * from the recording link, the event list and the hits kept by the foe.
 */
#include "cast_fixture.h"
#include "core/behaviour_util.h"

namespace game {
namespace {

using testing::CastTest;

class CastTimeline : public CastTest {
 protected:
  // The times after the cast start at which a resolution ran (each one records the caster's unit state).
  std::vector<float> ResolutionTimes(int frames) {
    // Compares the record count before and after each step, so two resolutions within one frame
    // would give a single time.
    std::vector<float> times;
    const float t0 = Now();
    std::size_t seen = link->Count(ReplayExecuteType::UnitState);
    for (int i = 0; i < frames; ++i) {
      Step();
      if (link->Count(ReplayExecuteType::UnitState) > seen) times.push_back(Now() - t0);
      seen = link->Count(ReplayExecuteType::UnitState);
    }
    return times;
  }
  // Accepts a time from the wanted moment up to one frame of 1/30 s later, since work can only
  // happen on a frame. The size check comes first because the loop indexes both lists; when it
  // fails, it leaves this helper but not the calling test.
  static void ExpectFrameAfter(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_GE(got[i], want[i] - 1e-4f) << i;
      EXPECT_LT(got[i], want[i] + 1.0f / 30 + 1e-4f) << i;
    }
  }
};

// Column order shared by the timing tests; each row must give its fifteen values in this order.
const std::vector<std::string> kHeader = {"id",          "type",       "fun_type",    "target",         "if_target",
                                          "distance",    "activetime", "activecount", "active_spacing", "last_type",
                                          "damage_time", "lasttime",   "action",      "actiontime",     "followskill"};

TEST_F(CastTimeline, CountedResolutionsKeepTheirGapsWhateverTheSpeed) {
  Rows({{"skill",
         kHeader,
         {{"1", "2", "2", "2", "True", "10", "0.5", "3", "0.2,0.3", "False", "0", "0", "", "", "0"}}}});
  Skills({1});
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  // Release at 0.5 s, then gaps of 0.2 and 0.3 s give 0.5, 0.7 and 1.0. The 40 frames cover 1.33
  // s, enough to show that no fourth resolution follows.
  ExpectFrameAfter(ResolutionTimes(40), {0.5f, 0.7f, 1.0f});
  EXPECT_FALSE(ctrl->isUsingSkill()) << "no animations: the cast ends with its last resolution";

  // Halving atkSpeed halves the release to 0.25 s, while the gaps stay: 0.25 + 0.2 = 0.45, and
  // 0.45 + 0.3 = 0.75.
  caster->atkSpeed = 0.5f;  // only the release moment scales
  // Makes the skill ready again, as the first cast has just used it.
  ctrl->skillList[0]->mLastUseTime = -1000;
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  ExpectFrameAfter(ResolutionTimes(40), {0.25f, 0.45f, 0.75f});
}

TEST_F(CastTimeline, TheHitListComesTheFrameAfterTheStartAndDamageAfterThat) {
  Rows({{"skill",
         {"id", "type", "fun_type", "target", "if_target", "distance", "activecount", "effect_skill",
          "effect_skill_event", "Hurt_times", "coefficient"},
         {{"1", "2", "0", "2", "True", "10", "1", "31,32", "1,2", "1", "10000"}}},
        {"effect", {"id", "srcname"}, {{"31", "before"}, {"32", "after"}}}});
  Skills({1});
  caster->atkPower = 100;
  // Fixes the random draws in the order the hit consumes them; a change in the number or order of
  // draws changes the damage checked below.
  wf::Random::Instance().Script({0.5, 1.0, 100});  // a plain hit, no spread, the piece whole
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  EXPECT_TRUE(ctrl->hitList.empty());
  Step();
  ASSERT_EQ(ctrl->hitList.size(), 1u);
  ASSERT_EQ(link->effects.size(), 1u);
  EXPECT_EQ(link->effects[0].id, 31) << "the before-effect plays with the list";
  EXPECT_TRUE(link->hurts.empty());
  Step();
  ASSERT_EQ(link->hurts.size(), 1u);
  EXPECT_EQ(link->effects.back().id, 32);
  EXPECT_EQ(link->hurts[0].amount, 100 + 0) << "level 0 adds nothing";
  // The hurt is already recorded on the link, but the foe receives it through a later call, so
  // more frames must pass.
  Step(2);
  ASSERT_EQ(foe->taken.size(), 1u);
  EXPECT_EQ(foe->taken[0].hp, 100);
  EXPECT_EQ(foe->taken[0].type, EDamageType::NORMAL);
}

TEST_F(CastTimeline, AContinuousSkillRepeatsUntilItsTimeAndMarksTheLast) {
  Rows({{"skill", kHeader, {{"1", "2", "2", "1", "False", "0", "0", "0", "", "True", "0.5", "1.2", "", "", "0"}}}});
  Skills({1});
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  auto times = ResolutionTimes(60);
  // The first resolution comes on the second frame, the others on multiples of 0.5 s. The time
  // limit of 1.2 s is passed between 1.0 and 1.5, so the one at 1.5 is the last.
  ExpectFrameAfter(times, {2.0f / 30, 0.5f, 1.0f, 1.5f});
  EXPECT_EQ(link->skillPanels, (std::vector<bool>{false, false, false, true}));
}

TEST_F(CastTimeline, TheCastEndsAfterItsAnimationsAndQueuesTheFollowUp) {
  Rows({{"skill",
         kHeader,
         {{"1", "2", "2", "1", "False", "0", "0", "1", "", "False", "0", "0", "a,b", "0.6,0.4", "2"},
          {"2", "2", "2", "1", "False", "0", "0", "1", "", "False", "0", "0", "", "", "0"}}}});
  Skills({1, 2});
  const float t0 = Now();
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  EXPECT_EQ(ctrl->curSkillActionIndex, 0) << "the first animation plays at once";
  int frames = RunOut();
  // The two animations last 0.6 + 0.4 = 1.0 s, and the cast may end up to a frame late.
  EXPECT_NEAR(Now() - t0, 1.0f, 1.0f / 30 + 1e-4f);
  EXPECT_GT(frames, 0);
  EXPECT_EQ(Count("USING_SKILL_END 1"), 1);
  // This is a position in the skill list, not an id: followskill 2 names the skill at index 1.
  EXPECT_EQ(ctrl->nextUseSkillIndex, 1);
  // The space before the 1 keeps USING_SKILL_END from matching this prefix. One start means the
  // follow-up is queued but not yet cast.
  EXPECT_EQ(Count("USING_SKILL 1"), 1);
  EXPECT_EQ(link->skillPlots.size(), 1u);
}

TEST_F(CastTimeline, ABreakStopsTheCastsCallsAndSendsNoEnd) {
  Rows({{"skill",
         {"id", "type", "fun_type", "target", "activecount", "summonid", "summon_time", "zoomintime", "isProgressBar",
          "progressTime", "activetime", "breakskill", "action", "actiontime", "followskill"},
         {{"1", "2", "4", "0", "1", "601", "1", "0.5", "True", "2", "1", "True", "a", "3", "2"}}}});
  Skills({1});
  link->castBar = std::make_shared<CastBarView>();
  int spawned = 0;
  link->makeSummon = [&](const SummonOrder&) {
    ++spawned;
    return wf::Ref<CombatEntity>();
  };
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  EXPECT_FLOAT_EQ(ctrl->progressTime, 0.9f) << "the bar is cut to the release less 0.1 s";
  EXPECT_EQ(link->freezes, (std::vector<std::pair<std::int32_t, bool>>{{caster->id, true}}));
  // A copy, so that the ids can still be checked once the break has dealt with the controller's
  // own list.
  const auto pending = ctrl->allDelayID;
  ASSERT_EQ(pending.size(), 2u) << "the unfreeze and the summon";
  // Three frames are 0.1 s, before both the unfreeze at 0.5 s and the summon at 1 s, so the break
  // meets both calls still waiting.
  Step(3);
  // Moves the caster off the origin so that the position check below can tell an offset on the
  // unit from a world position, which would be (1, 0, 1).
  caster->transform().set_position({1, 0, 1});
  ctrl->BreakSkill(false);
  EXPECT_FALSE(ctrl->isUsingSkill());
  for (auto id : pending) EXPECT_FALSE(BehaviourUtil::IsPending(id));
  EXPECT_TRUE(link->castBar->hide);
  EXPECT_EQ(link->effects.back().id, 145) << "a shown bar of a breakable skill";
  EXPECT_EQ(link->effects.back().source.Raw(), caster);
  EXPECT_EQ(link->effects.back().position, wf::Vector3(0, 0, 0)) << "on the unit, not left at its spot";
  EXPECT_EQ(link->freezes.back(), (std::pair<std::int32_t, bool>{caster->id, false}));
  // Runs 2 s, well past the summon time, to show that the cancelled call never fires.
  Step(60);
  EXPECT_EQ(spawned, 0);
  EXPECT_EQ(Count("USING_SKILL_END"), 0);
  EXPECT_EQ(ctrl->nextUseSkillIndex, -1) << "a broken cast queues no follow-up";
}

TEST_F(CastTimeline, SoundsCountEachDelayFromThePreviousOne) {
  Rows({{"skill",
         {"id", "type", "fun_type", "target", "sound", "soundTime", "action", "actiontime"},
         {{"1", "2", "2", "1", "7,8", "0.2,0.3", "a", "1"}}}});
  Skills({1});
  const float t0 = Now();
  std::vector<float> at;
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  for (int i = 0; i < 30; ++i) {
    std::size_t before = link->sounds.size();
    Step();
    if (link->sounds.size() > before) at.push_back(Now() - t0);
  }
  EXPECT_EQ(link->sounds, (std::vector<std::int32_t>{7, 8}));
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0], 0.2f, 1.0f / 30 + 1e-4f);
  // The second sound is due at 0.2 + 0.3 = 0.5 s. Both delays can run over to the next frame,
  // hence the tolerance of two frames.
  EXPECT_NEAR(at[1], 0.5f, 2.0f / 30 + 1e-4f);
}

TEST_F(CastTimeline, ACasterWhoDiesMidCastStopsItAndItsHitsStillLand) {
  Rows({{"skill",
         {"id", "type", "fun_type", "target", "if_target", "distance", "activecount", "Hurt_times", "coefficient"},
         {{"1", "2", "0", "2", "True", "10", "1", "3", "10000"}}}});
  Skills({1});
  caster->atkPower = 100;
  wf::Random::Instance().Script({0.5, 1.0});
  ASSERT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  // Stops once the hurt is recorded but before its three pieces have all landed, so the rest must
  // arrive without the caster.
  Step(2);
  ASSERT_EQ(link->hurts.size(), 1u);
  // The caster dies: its controller is cleared and its object goes at the frame's end.
  ctrl->Clear();
  wf::Destroy(&caster->gameObject());
  EXPECT_FALSE(ctrl->isUsingSkill());
  // The fixture's own shared pointer keeps the controller alive, so it can still be asked after
  // the caster is destroyed.
  EXPECT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_ERR_NOSKILL) << "nothing casts after a clear";
  Step(30);
  ASSERT_EQ(foe->taken.size(), 3u);
  EXPECT_FALSE(foe->taken[2].src) << "the source is gone by then";
  int total = 0;
  for (auto& h : foe->taken) total += h.hp;
  // Splitting 100 into three whole pieces may lose a point to rounding, as 33 + 33 + 33 = 99 does.
  EXPECT_GE(total, 99);
  EXPECT_LE(total, 100);
}

TEST_F(CastTimeline, AListenerThatClearsTheCasterEndsTheCastStart) {
  Rows({{"skill",
         {"id", "type", "fun_type", "target", "summonid", "show_super_name"},
         {{"1", "2", "4", "0", "601", "banner"}}}});
  Skills({1});
  ZEventCenter::AddEventListener(
      "USING_SKILL", EventFunc<ZEvent>::FromCallable({reinterpret_cast<std::uintptr_t>(this), 2}, [this](ZEvent&) {
        // Drops the caster's reference in the middle of UseSkill; the fixture's ctrl still owns
        // the controller, so the running call has a live object to return to.
        caster->fightCtrl.reset();
        ctrl->Clear();
      }));
  EXPECT_EQ(ctrl->UseSkill(0), EFightRst::EFIGHT_OK);
  EXPECT_FALSE(ctrl->isUsingSkill());
  EXPECT_TRUE(link->floatTexts.empty()) << "no banner for a cast that ended";
  Step(40);
  EXPECT_TRUE(link->summonOrders.empty());
}

// Rows with short, empty or nonsensical lists and numbers: every cast ends, and nothing crashes.
TEST_F(CastTimeline, NonsenseRowsNeverCrashOrHang) {
  Rows({{"skill",
         {"id",
          "type",
          "fun_type",
          "target",
          "if_target",
          "distance",
          "activecount",
          "active_spacing",
          "last_type",
          "lasttime",
          "damage_time",
          "Hurt_times",
          "region_type",
          "target_num",
          "damage_separation",
          "isshoot",
          "shootspeed",
          "movetype",
          "movepara",
          "action",
          "actiontime",
          "sound",
          "soundTime",
          "summonid",
          "effect_skill",
          "effect_skill_event",
          "skill_playspeed",
          "buffid",
          "buffbreak",
          "bufftarget"},
         {{"1",     "2", "0", "3", "False", "0", "3", ",,x", "False", "0", "0",     "0", "7",   "0", "0",
           "False", "0", "3", "9", "a,,",   "",  "5", "",    "",      ",", "9,9,9", "x", "1,2", "1", ""},
          {"2",    "2", "0",   "2", "True", "10", "-4", "", "False", "0", "0", "-2", "9", "0", "1",
           "True", "0", "250", "",  "",     "",   "",   "", "",      "",  "",  "",   "",  "",  ""},
          {"3",    "9", "77", "99", "False", "0", "0", "", "True", "0.3", "0", "1", "99", "-3", "2",
           "True", "1", "1",  "x",  "",      "",  "",  "", "",     "",    "",  "",  "",   "",   ""},
          {"4",     "2", "4", "101", "False", "0", "1", "", "False", "0", "0", "0", "105", "0", "0",
           "False", "0", "5", "",    "",      "",  "",  "", "0",     "",  "",  "",  "",    "",  ""}}}});
  Skills({1, 2, 3, 4});
  // All four rows run on one controller, so each cast also starts from whatever the one before it
  // left behind.
  for (std::int32_t i = 0; i < 4; ++i) {
    ctrl->skillList[static_cast<std::size_t>(i)]->mLastUseTime = -1000;
    ASSERT_EQ(ctrl->UseSkill(i), EFightRst::EFIGHT_OK) << i;
    // RunOut gives up with -1 after 600 frames, or 20 s, which turns an endless cast into a
    // failure instead of a hang.
    EXPECT_GT(RunOut(), 0) << "skill " << i + 1 << " never ended";
  }
  EXPECT_EQ(ctrl->UseSkill(9), EFightRst::EFIGHT_ERR_NOSKILL);
  EXPECT_EQ(ctrl->FindSkillByIndex(9), nullptr);
}

}  // namespace
}  // namespace game
