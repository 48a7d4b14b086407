// The vertical skill shake (which pauses the follow camera and never lets a weaker shake cut a stronger one) and
// the viewport jitter, worked frame by frame at 1/30 s.
#include <gtest/gtest.h>

#include "platform/base/random.h"
#include "presentation/camera_rig_fixture.h"
#include "presentation/camera_shakes.h"

namespace game {
namespace {

using testing::ExpectNear;

class CameraShakes : public testing::CameraRigTest {
 protected:
  ShakeCamera* Shake() {
    auto* parent = wf::SceneObject::Create("shake");
    return parent->AddComponent<ShakeCamera>();
  }
};

TEST_F(CameraShakes, AWeakerShakeIsIgnoredAStrongerOneRestartsAndTheEndIsTheOrigin) {
  ShakeCamera* shake = Shake();
  ShakeCamera::StartShake(0, 1);
  ShakeCamera::StartShake(1, -1);
  EXPECT_FALSE(ShakeCamera::isshake());

  ShakeCamera::StartShake(0.5f, 1);
  EXPECT_TRUE(ShakeCamera::isshake());
  Frames(15);
  ShakeCamera::StartShake(0.3f, 1);  // weaker: the running one goes on
  EXPECT_FLOAT_EQ(shake->to.y, 0.5f);
  EXPECT_GT(shake->transform().localPosition().y, 0.2f);
  ShakeCamera::StartShake(0.5f, 0.5f);  // as strong: restarts from the bottom
  EXPECT_FLOAT_EQ(shake->duration, 0.5f);
  EXPECT_FLOAT_EQ(shake->transform().localPosition().y, 0);
  Frames(17);
  EXPECT_FALSE(ShakeCamera::isshake());
  ExpectNear(shake->transform().localPosition(), {0, 0, 0});
}

TEST_F(CameraShakes, TheFollowCameraWaitsWhileAShakeRunsAndAShakeFreezesWhilePaused) {
  Rig(1);
  ShakeCamera* shake = Shake();
  wf::Transform* hero = Point("hero", {0, 0, 0});
  follow->ChangeTarget(hero);
  const wf::Vector3 start = follow->transform().localPosition();
  ShakeCamera::StartShake(0.4f, 1);
  hero->set_position({5, 0, 0});
  Frames(10);
  ExpectNear(follow->transform().localPosition(), start);

  wf::Clock::Instance().set_timeScale(0);
  const float height = shake->transform().localPosition().y;
  Frames(60);
  EXPECT_FLOAT_EQ(shake->transform().localPosition().y, height);
  EXPECT_TRUE(ShakeCamera::isshake());
  wf::Clock::Instance().set_timeScale(1);
  Frames(25);
  EXPECT_FALSE(ShakeCamera::isshake());
  Frames(1);
  EXPECT_GT(follow->transform().localPosition().x, start.x);
}

TEST_F(CameraShakes, WithoutAShakeComponentOrAfterItIsGoneNothingWaits) {
  ShakeCamera::StartShake(1, 1);
  EXPECT_FALSE(ShakeCamera::isshake());
  ShakeCamera* shake = Shake();
  ShakeCamera::StartShake(1, 5);
  EXPECT_TRUE(ShakeCamera::isshake());
  wf::Destroy(&shake->gameObject());  // the scene goes mid-shake
  Frames(1);
  EXPECT_FALSE(ShakeCamera::isshake());
  EXPECT_EQ(ShakeCamera::shakeCamera(), nullptr);
}

TEST_F(CameraShakes, TheJitterStepsOnlyOnceMoreThanOneStepOfTimeHasGatheredAndEndsCentred) {
  Rig(1);
  helper->ScreenShake(20, 0.15f, 0.008f);  // one step per 1/20 s: every second frame
  wf::Random::Instance().Script({0.75, 0.25, 1.0, 0.0});
  auto rect = [&] { return wf::Vector4{camera->rect.x, camera->rect.y, camera->rect.width, camera->rect.height}; };
  Frames(1);
  EXPECT_EQ(rect(), (wf::Vector4{0, 0, 1, 1}));
  Frames(1);
  EXPECT_NEAR(camera->rect.x, 0.004f, 1e-6);
  EXPECT_NEAR(camera->rect.y, -0.004f, 1e-6);
  Frames(1);
  EXPECT_NEAR(camera->rect.x, 0.004f, 1e-6);
  Frames(1);
  EXPECT_NEAR(camera->rect.x, 0.008f, 1e-6);
  EXPECT_NEAR(camera->rect.y, -0.008f, 1e-6);
  Frames(1);
  EXPECT_EQ(rect(), (wf::Vector4{0, 0, 1, 1}));
  EXPECT_EQ(wf::Random::Instance().scriptedLeft(), 0u);

  helper->ScreenShake(90, 0.1f);  // the plain form: amplitude 0.008, a new step every frame
  wf::Random::Instance().Script({1.0, 1.0});
  Frames(1);
  EXPECT_NEAR(camera->rect.x, 0.008f, 1e-6);
}

}  // namespace
}  // namespace game
