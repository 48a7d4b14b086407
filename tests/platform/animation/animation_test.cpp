/*
 * Checks when a playing clip fires its events and which bones its curves move. Both groups build a
 * figure with an Animation, turn automatic play off and advance time only through Sample, so each
 * step is an exact number of seconds. Fired events reach a listener that records them as
 * "name:parameter", while curves are checked by the local positions they leave on the bones.
 */
#include "platform/animation/animation.h"

#include <gtest/gtest.h>

#include "support/fresh_game.h"

namespace wf {
namespace {

class AnimationEventTest : public testing::FreshGame {
 protected:
  // The player is given this clip's address, so the clip is a member and lasts for the whole test.
  AnimationClip clip;
  Animation* animation = nullptr;
  std::vector<std::string> heard;
  void SetUp() override {
    FreshGame::SetUp();
    clip.name = "swing";
    clip.length = 1;
    // One event at half of the one-second clip, heard as "Hit:half".
    clip.events = {{0.5f, "Hit", "half"}};
    animation = SceneObject::Create("figure")->AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->AddClip(&clip);
    animation->AddEventListener(Animation::EventListener::FromCallable(
        {reinterpret_cast<std::uintptr_t>(this), 1},
        [this](const std::string& name, const std::string& parameter) { heard.push_back(name + ":" + parameter); }));
  }
};

using AnimationPoseTest = testing::FreshGame;

// The samples add up to 0.4 + 0.2 + 12 x 0.2 = 3.0 seconds. Loop and PingPong pass the middle at
// 0.5, 1.5 and 2.5, so they fire three times; ClampForever passes it once and then holds the end.
TEST_F(AnimationEventTest, AnEventFiresOnceALapAndOnlyOnceForAHeldClip) {
  struct Case {
    AnimWrap wrap;
    std::size_t afterThreeSeconds;
  };
  for (Case c : {Case{AnimWrap::Loop, 3}, Case{AnimWrap::PingPong, 3}, Case{AnimWrap::ClampForever, 1}}) {
    heard.clear();
    animation->GetState("swing")->wrapMode = c.wrap;
    animation->Stop();  // Play goes on from where the state is
    animation->Play("swing");
    animation->Sample(0.4f);
    EXPECT_TRUE(heard.empty());
    animation->Sample(0.2f);
    EXPECT_EQ(heard, std::vector<std::string>{"Hit:half"});
    for (int i = 0; i < 12; ++i) animation->Sample(0.2f);
    EXPECT_EQ(heard.size(), c.afterThreeSeconds) << static_cast<int>(c.wrap);
  }
}

TEST_F(AnimationEventTest, AOnceClipUnderALoopingPlayerFiresOnce) {
  animation->wrapMode = AnimWrap::Loop;
  animation->GetState("swing")->wrapMode = AnimWrap::Once;
  animation->Play("swing");
  // One step across what would be three passes for a looping clip. The state's own Once wins over
  // the player's Loop, so it fires once and stops.
  animation->Sample(2.7f);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_FALSE(animation->IsPlaying("swing"));
}

// Each curve poses the bone its path names, however the clip's curves are reordered or added to after the clip
// was given; a curve for a path the player never bound poses nothing.
TEST_F(AnimationPoseTest, CurvesPoseTheBonesTheirPathsNameAfterTheClipChanges) {
  SceneObject* figure = SceneObject::Create("figure");
  SceneObject* hips = SceneObject::Create("hips");
  SceneObject* arm = SceneObject::Create("arm");
  hips->transform().SetParent(&figure->transform(), false);
  arm->transform().SetParent(&hips->transform(), false);
  // A single key at time 0 gives the same position at every moment, so the sampled time does not
  // matter.
  auto curve = [](std::string path, Vector3 at) {
    BoneCurve c;
    c.path = std::move(path);
    c.positionTimes = {0};
    c.positions = {at};
    return c;
  };
  AnimationClip pose;
  pose.name = "pose";
  pose.length = 1;
  // Paths start below the object that carries the player, so "figure" is not part of them.
  pose.curves = {curve("hips/arm", {1, 0, 0}), curve("hips", {0, 2, 0})};
  auto* animation = figure->AddComponent<Animation>();
  animation->playAutomatically = false;
  animation->AddClip(&pose);
  animation->GetState("pose")->wrapMode = AnimWrap::Loop;
  animation->Play("pose");
  animation->Sample(0.1f);
  EXPECT_EQ(arm->transform().localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(hips->transform().localPosition(), Vector3(0, 2, 0));

  // The two known curves swap places and get new values, so a player that matched curves by index
  // would move the wrong bones. No object exists for "hips/leg".
  pose.curves = {curve("hips", {0, 3, 0}), curve("hips/arm", {4, 0, 0}), curve("hips/leg", {5, 0, 0})};
  animation->Sample(0.1f);
  EXPECT_EQ(hips->transform().localPosition(), Vector3(0, 3, 0));
  EXPECT_EQ(arm->transform().localPosition(), Vector3(4, 0, 0));
}

}  // namespace
}  // namespace wf
