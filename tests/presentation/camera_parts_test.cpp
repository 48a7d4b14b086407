// The close-up move's speed profile, the drag pan's limits and chase, and the tween copier.
#include <gtest/gtest.h>

#include "combat/rules/team_skill_mgr.h"
#include "platform/input/touch_input.h"
#include "platform/tween/tweener.h"
#include "presentation/camera_mouse_move_pvp.h"
#include "presentation/camera_move.h"
#include "presentation/camera_rig_fixture.h"
#include "presentation/tween_tool.h"
#include "support/fresh_game.h"

namespace game {
namespace {

using testing::ExpectNear;

// Tests three smaller camera pieces without the helper: the move that carries a close-up there and
// back, the pan that follows a dragged pointer, and the tool that copies tweens to another object.
// The pan and the copier get plain objects of their own; the move runs on the rig's follow.
// Expected positions come from the inputs, with a frame of 1/30 s.
class CameraParts : public testing::CameraRigTest {};

TEST_F(CameraParts, TheCloseUpMoveStartsAtTwiceTheMeanSpeedAndArrivesInItsTime) {
  Rig(1, false);
  follow->ChangeTarget(Point("hero", {0, 0, 0}));
  Frames(1);
  const wf::Vector3 start = follow->transform().localPosition();
  auto* move = follow->gameObject().AddComponent<CameraMove>();
  // Set by hand because no helper does it here. As it equals the start position, the way is
  // exactly the caster's 10 units along x.
  move->initOffset = start;  // the follow offset behind the origin
  move->NearBy(Point("caster", {10, 0, 0}), 1, 2, {0, 0, 0});
  EXPECT_FALSE(follow->enabled());
  Frames(1);  // v dt (2 - dt / (T/2)) of the way's 10 units a second
  // The first step is 10/30 x (2 - 0.0667) = 0.644 units, nearly twice the mean of 0.333.
  ExpectNear(follow->transform().localPosition(), start + wf::Vector3{10.0f / 30 * (2 - (1.0f / 30) / 0.5f), 0, 0});
  Frames(30);
  // On arrival the component switches itself off but stays, because FarAway still needs it; after
  // the way back of 2 s, 62 frames here, it is gone and the follow is on.
  EXPECT_FALSE(move->enabled());
  EXPECT_NEAR(follow->transform().localPosition().x, start.x + 10, 0.4f);
  EXPECT_FALSE(follow->enabled());

  move->FarAway();  // no heroes' point here: it ends where it is
  Frames(62);
  EXPECT_EQ(follow->gameObject().GetComponent<CameraMove>(), nullptr);
  EXPECT_TRUE(follow->enabled());
}

TEST_F(CameraParts, TheDragLimitsClampXAlwaysAndYAndZOnlyWhenGiven) {
  auto* object = wf::SceneObject::Create("cam");
  object->AddComponent<wf::Camera>();
  auto* pan = object->AddComponent<CameraMouseMove_PVP>();
  // The text is speed_minX,maxX_minY,maxY_minZ,maxZ, with the last two ranges optional.
  pan->Init("8_32,52_10,17_42,67");
  EXPECT_EQ(pan->cameraMoveSpeed, 8);
  EXPECT_TRUE(pan->CanMoveCamera && pan->CanMoveY && pan->CanMoveZ);
  // The height comes from the second argument and not from the point: 30 is cut to 17 here, while
  // 12 in the next check is within 10 to 17 and stays.
  ExpectNear(pan->Limited({0, 0, 0}, 30), {32, 17, 42});
  ExpectNear(pan->Limited({60, 0, 50}, 12), {52, 12, 50});
  // A second Init on the same pan must also clear the Y and Z limits left by the first.
  pan->Init("5_32,52");
  EXPECT_EQ(pan->cameraMoveSpeed, 5);
  EXPECT_FALSE(pan->CanMoveY || pan->CanMoveZ);
  ExpectNear(pan->Limited({0, 100, -100}, 30), {32, 30, -100});
}

TEST_F(CameraParts, ALimitTextThatDoesNotReadLeavesThePanOffAndIsLogged) {
  // In order: no range at all, a speed that is no number, an X range with one bound, a bound that
  // is no number, then Y and Z ranges with one bound. A single bad part rejects the whole text.
  for (const char* text : {"8", "x_32,52", "8_32", "8_32,a", "8_32,52_10", "8_32,52_10,17_42"}) {
    auto* object = wf::SceneObject::Create("cam");
    object->AddComponent<wf::Camera>();
    auto* pan = object->AddComponent<CameraMouseMove_PVP>();
    wf::testing::LogLines log;
    pan->Init(text);
    EXPECT_FALSE(pan->CanMoveCamera) << text;
    EXPECT_TRUE(log.Has(text)) << text;
    wf::DestroyImmediate(object);
  }
}

TEST_F(CameraParts, ADragPullsTheCameraAgainstThePointerAndStopsForTeamSkillsAndPinches) {
  auto* object = wf::SceneObject::Create("cam");
  object->transform().set_position({40, 15, 50});
  auto* cam = object->AddComponent<wf::Camera>();
  cam->orthographic = true;  // screen to world then moves evenly with the pointer
  auto* pan = object->AddComponent<CameraMouseMove_PVP>();
  pan->Init("8_32,52_10,17_42,67");
  auto& input = wf::Input::Instance();
  const wf::Vector2 down{400, 300};
  // The frame after the press records where the camera stood; the drag is measured from there.
  input.InjectMouseButton(true, down);
  Frames(1);
  ExpectNear(pan->cameraScreenPoint, {40, 15, 50});
  input.InjectMouseMove(down + wf::Vector2{200, 0});
  Frames(1);
  const float dragged = pan->offsetPosition.x;
  EXPECT_GT(dragged, 0);
  // Dragging right gives a positive offset and moves the camera left, from 40 towards the limit of
  // 32 and not past it.
  const wf::Vector3 aim = pan->Limited(pan->targetPosition, 15);
  EXPECT_LT(object->transform().position().x, 40);
  EXPECT_GE(aim.x, 32);

  // The button stays down from here to the end, so just the two flags can be what holds the camera
  // still.
  TeamSkillMgr::Instance().isUseingSkill = true;
  const wf::Vector3 held = object->transform().position();
  Frames(3);
  ExpectNear(object->transform().position(), held);
  TeamSkillMgr::Instance().isUseingSkill = false;
  pan->CanMoveCamera = false;  // the fight is over
  Frames(3);
  ExpectNear(object->transform().position(), held);
  input.InjectMouseButton(false, down);
}

TEST_F(CameraParts, TheTweenCopierCopiesItsTweensAndKeepsTheCopyLookingAtTheTarget) {
  // The copier finds its target by this name, so the object has to exist before the first frame.
  auto* look = wf::SceneObject::Create("TweenTool_target");
  look->transform().set_position({0, 0, 10});
  auto* tool = wf::SceneObject::Create("tool");
  auto* tween = tool->AddComponent<wf::TweenPosition>();
  tween->from = {0, 0, 0};
  tween->to = {5, 0, 0};
  tween->duration = 2;
  tween->delay = 0.5f;
  tween->style = wf::UITweener::Style::PingPong;
  // The original is off and serves as a pattern; the copy must come out switched on all the same.
  tween->set_enabled(false);
  auto* copier = tool->AddComponent<TweenTool>();
  auto* other = wf::SceneObject::Create("otherCamera");
  Frames(1);
  EXPECT_EQ(copier->targetObj.Alive(), look);
  copier->PlayAnimation(other);
  auto copies = other->GetComponents<wf::TweenPosition>();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->to, (wf::Vector3{5, 0, 0}));
  EXPECT_FLOAT_EQ(copies[0]->duration, 2);
  EXPECT_FLOAT_EQ(copies[0]->delay, 0.5f);
  EXPECT_EQ(copies[0]->style, wf::UITweener::Style::PingPong);
  EXPECT_TRUE(copies[0]->enabled());

  other->transform().set_position({10, 0, 10});
  copier->isStart = true;
  Frames(1);
  // The direction is worked out from where the copy stands after the frame, about (-1, 0, 0), so a
  // step of its own tween would not upset the check.
  ExpectNear(other->transform().forward(), wf::Normalized(look->transform().position() - other->transform().position()),
             1e-3f);
}

}  // namespace
}  // namespace game
