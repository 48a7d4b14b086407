/*
 * Drives an AnimationRunner over a wf::Animation in the test arena and reads back the runner's
 * clip names, the player's clip states and the animation records kept for replay. SetUp builds one
 * hostile unit with its runner and player; tests then play clips on it and step time with Frames,
 * thirty to the second. The expected numbers follow from the clip lengths: attack lasts 1 s,
 * attacked 0.5 s and death 1.5 s.
 */
#include "combat/units/animation_runner.h"

#include <gtest/gtest.h>

#include "support/arena_fixture.h"

namespace game {
namespace {

using AniType = AnimationRunner::AniType;

class AnimationRunnerTest : public testing::ArenaTest {
 protected:
  CombatEntity* unit = nullptr;
  AnimationRunner* runner = nullptr;
  wf::Animation* player = nullptr;

  void SetUp() override {
    ArenaTest::SetUp();
    unit = Unit("runner", UnitCamp::HOSTIL, {0, 0, 0});
    runner = unit->gameObject().GetComponentInChildren<AnimationRunner>();
    player = unit->gameObject().GetComponentInChildren<wf::Animation>();
    // SetUp does not call Init on the unit, so the link is made by hand. The runner takes the
    // attack speed from it, and without it records no clips.
    runner->unit = unit;
    unit->atkSpeed = 1;
    Frames(1);  // the players' own start (their default clip) is behind us
  }
  std::size_t Animations() const { return link->Count(ReplayExecuteType::Animation); }
  float Time(const char* clip) const { return player->GetState(clip)->time; }
};

TEST_F(AnimationRunnerTest, KnowsEveryClipOfItsPlayersAndTheStandardNames) {
  EXPECT_TRUE(runner->isHaveAni);
  EXPECT_TRUE(runner->HasExistAni("death"));
  EXPECT_FALSE(runner->HasExistAni("fly"));
  EXPECT_EQ(AnimationRunner::NameOf(AniType::showidle), "showidle");
  EXPECT_EQ(AnimationRunner::NameOf(AniType::Take001), "Take001");
  EXPECT_FLOAT_EQ(runner->GetActionTime(AniType::death), 1.5f);
  EXPECT_FLOAT_EQ(runner->GetActionTime("nothing"), 0);
}

TEST_F(AnimationRunnerTest, AttackRestartsEachTimeIdleStartsOnce) {
  runner->Play(AniType::idle);
  runner->Play(AniType::idle);
  EXPECT_EQ(Animations(), 1u);
  runner->Play(AniType::attack);
  Frames(6);
  runner->Play(AniType::attack);
  // The two idle requests gave one record and each attack gives its own: 1 + 2 = 3.
  EXPECT_EQ(Animations(), 3u);
  EXPECT_FLOAT_EQ(Time("attack"), 0) << "rewound";
  EXPECT_EQ(runner->curAniName, "attack");
}

TEST_F(AnimationRunnerTest, ReplayingTheCurrentClipWithAPlayTimeRescalesItWithoutRestarting) {
  runner->Play("attacked", 0, true);
  Frames(3);
  const float before = Time("attacked");
  // With the last argument false the running clip is not rewound. Its speed alone changes, to 0.5
  // s / 2 s = 0.25, and no second record is written.
  runner->Play("attacked", 2.0f, false);
  EXPECT_FLOAT_EQ(player->GetState("attacked")->speed, 0.5f / 2.0f);
  EXPECT_FLOAT_EQ(runner->PlayTime(), 2.0f);
  EXPECT_FLOAT_EQ(Time("attacked"), before);
  EXPECT_EQ(Animations(), 1u);
}

TEST_F(AnimationRunnerTest, PlayTimeIsStretchedByAttackSpeedAndRunUsesTheRunSpeed) {
  unit->atkSpeed = 0.5f;
  runner->Play("attack", 2.0f, true);
  // The attack speed multiplies the wanted time: 0.5 * 2 s = 1 s, which a 1 s clip fills at speed
  // 1.
  EXPECT_FLOAT_EQ(player->GetState("attack")->speed, 1.0f / (0.5f * 2.0f));
  runner->SetRunSpeed(1.5f);
  runner->Play("run", 4.0f, false);
  EXPECT_FLOAT_EQ(player->GetState("run")->speed, 1.5f) << "never the play time";
}

TEST_F(AnimationRunnerTest, AUiModelWithoutAUnitPlaysAtItsOwnSpeed) {
  runner->unit.Reset();
  runner->Play("attack", 2.0f, true);
  EXPECT_FLOAT_EQ(player->GetState("attack")->speed, 0.5f);
  EXPECT_EQ(Animations(), 0u) << "nothing to record a clip for";
}

TEST_F(AnimationRunnerTest, AOneShotClipFallsBackToIdleButDeathStays) {
  runner->Play("attack", 0, true);
  // Attack needs 30 frames, so 29 stop just short of its end and three more pass it.
  Frames(29);
  EXPECT_EQ(runner->aniName, "attack");
  Frames(3);
  EXPECT_EQ(runner->aniName, "idle");
  runner->Play("death", 0, true);
  Frames(90);
  EXPECT_EQ(runner->aniName, "death");
}

TEST_F(AnimationRunnerTest, InShowStateTheFallBackIsShowIdle) {
  player->AddClip(Clip("showidle", 1, true));
  runner->Awake();  // the runner learns the new clip as it would on a fresh model
  runner->set_aniState(AnimationRunner::AniState::show);
  runner->Play("attacked", 0, true);
  // Attacked is over after 15 frames, so 20 reach the fall-back.
  Frames(20);
  EXPECT_EQ(runner->aniName, "showidle");
}

TEST_F(AnimationRunnerTest, FrozenClipsHoldTheirPoseAndDoNotFallBack) {
  runner->Play("attack", 0, true);
  Frames(3);
  runner->isSkillFrozen = true;
  // The freeze gets two frames to take hold before the held pose is read.
  Frames(2);
  const float held = Time("attack");
  // Twice the length of attack: a clip still running would have ended and fallen back to idle by
  // now.
  Frames(60);
  EXPECT_EQ(runner->aniName, "attack");
  EXPECT_FLOAT_EQ(Time("attack"), held);
  EXPECT_FALSE(player->GetState("attack")->enabled);
  runner->isSkillFrozen = false;
  Frames(60);
  EXPECT_EQ(runner->aniName, "idle");
}

TEST_F(AnimationRunnerTest, AfterClearTheCurrentClipStartsAgainAndIsRecorded) {
  runner->Play(AniType::idle);
  runner->Clear();
  runner->Play(AniType::idle);
  EXPECT_EQ(Animations(), 2u);
}

TEST_F(AnimationRunnerTest, NormalizedTimeIsOnlyForTheClipLastStarted) {
  runner->Play("attack", 0, true);
  Frames(15);
  // 15 of 30 frames are half the clip; the tolerance allows for one frame more or less.
  EXPECT_NEAR(runner->GetActionNormalizedTime(AniType::attack), 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(runner->GetActionNormalizedTime(AniType::idle), 0);
  EXPECT_TRUE(runner->IsPlay(AniType::attack));
}

TEST_F(AnimationRunnerTest, TheCameraFormLeavesCurAniNameAndCanLoop) {
  runner->Play(AniType::idle);
  // The form that starts with a bool changes aniName but not curAniName, so the two names differ
  // from here on.
  runner->Play(true, "attack", 0);
  EXPECT_EQ(runner->aniName, "attack");
  EXPECT_EQ(runner->curAniName, "idle");
  EXPECT_EQ(player->wrapMode, wf::AnimWrap::Loop);
}

TEST_F(AnimationRunnerTest, AModelWithoutClipPlayersLogsOnceAndIgnoresPlays) {
  auto* bare = wf::SceneObject::Create("bare model");
  auto* r = bare->AddComponent<AnimationRunner>();
  EXPECT_FALSE(r->isHaveAni);
  EXPECT_TRUE(LogHas("bare model没有动作组件"));
  r->Play(AniType::attack, 1, true);
  EXPECT_EQ(r->aniName, "none");
}

TEST_F(AnimationRunnerTest, AniSpeedSetsTheDefaultClipsSpeedOnceAndGoes) {
  auto* speed = player->gameObject().AddComponent<AniSpeed>();
  speed->speed = 2;
  Frames(2);
  EXPECT_FLOAT_EQ(player->GetState("idle")->speed, 2);
  EXPECT_FALSE(player->gameObject().GetComponent<AniSpeed>());
}

}  // namespace
}  // namespace game
