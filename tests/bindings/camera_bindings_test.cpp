// The battle camera as scripts reach it: the close-up move, the follow camera's orbit events and properties, the
// shake flag and its tween fields, and the camera classes' text constants, all through their descriptions.
#include <gtest/gtest.h>

#include "bindings/bindings.h"
#include "core/event_bus.h"
#include "platform/base/type_info.h"
#include "platform/widgets/ui_types.h"
#include "presentation/camera_move.h"
#include "presentation/camera_rig_fixture.h"
#include "presentation/camera_shakes.h"

namespace game::testing {
namespace {

class CameraBindings : public CameraRigTest {
 protected:
  // The base set-up comes first because it prepares the rig that the tests build on; the
  // registrations then add the descriptions that Type looks up.
  void SetUp() override {
    CameraRigTest::SetUp();
    wf::RegisterWidgetTypes();  // as a game run does before the scripts register theirs
    bindings::RegisterCoreEvents();
    bindings::RegisterCameraShots();
    bindings::RegisterCamera();
  }
  // Throws instead of returning null, so a type that was never registered fails the test with its
  // name rather than through a null dereference.
  static const wf::TypeInfo& Type(const char* name) {
    const wf::TypeInfo* info = wf::TypeRegistry::Instance().Find(name);
    if (!info) throw std::runtime_error(std::string("no type ") + name);
    return *info;
  }
  // The overload is found by name and argument count, so args must hold exactly as many values as
  // the method takes. Static methods are called with a null self.
  static wf::Value Call(const char* type, const char* method, void* self, wf::ValueArray args = {}) {
    const wf::MethodInfo* m = Type(type).FindMethod(method, static_cast<int>(args.size()));
    if (!m) throw std::runtime_error(std::string(type) + " has no " + method);
    return m->invoke(self, args);
  }
  static wf::Value Read(const char* type, const char* field, const void* self) {
    const wf::FieldInfo* f = Type(type).FindField(field);
    if (!f) throw std::runtime_error(std::string(type) + " has no field " + field);
    return f->get(self);
  }
  // An event a script made, carrying the round that ended and the number of rounds.
  static wf::Value RoundEnded(std::int32_t round, std::int32_t total) {
    // The event is constructed through its description, as a script would do it. ScriptEventOf
    // gives a reference to the native event inside the value, so what is filled in below travels
    // with ev.
    wf::Value ev(Type("ZEvent").construct());
    ZEvent& made = bindings::ScriptEventOf(ev);
    made.name = "BATTLE_ENDED";
    made.arg = wf::Value(round);
    made.arg1 = wf::Value(total);
    return ev;
  }
};

// Constants are exposed as static getters with a get_ prefix, which is why no object is passed.
// Scripts compare these texts with event names, so each one must match to the letter.
TEST_F(CameraBindings, ScriptsReadTheCameraClassesTextConstants) {
  const struct {
    const char* type;
    const char* name;
    const char* text;
  } cases[] = {
      {"CameraHelper", "get_MOVE_COMPLETE", "Camera_MOVE_COMPLETE"},
      {"CameraHelper", "get_CHANGE_TARGET_COMPLETE", "CHANGE_TARGET_COMPLETE"},
      {"CameraSmoothFollow", "get_RX_FIXED", "Camera_RX_FIXED"},
      {"CameraAnimationMgr", "get_PATH", "Misc/patrolCamera/{0}.prefab"},
      {"CameraAnimationMgr", "get_CAMERA_PATROL_PLAY_END", "CAMERA_PATROL_PLAY_END"},
      {"CameraAnimationMgr", "get_CAMERA_PATROL_PLAY_START", "CAMERA_PATROL_PLAY_START"},
  };
  for (const auto& c : cases) EXPECT_EQ(Call(c.type, c.name, nullptr).AsText(), c.text) << c.name;
}

TEST_F(CameraBindings, ScriptsMoveTheCameraInAndOutOfACloseUp) {
  auto* object = Rig(1);
  follow->ChangeTarget(Point("heroes", {0, 0, 0}));
  auto* move = object->AddComponent<CameraMove>();
  move->initOffset = {0, 0, -4};
  // Taken before NearBy, because the expected speed is measured from where the camera stood when
  // the move began.
  const wf::Vector3 from = object->transform().localPosition();
  Call("CameraMove", "NearBy", move,
       {wf::Value(wf::Ref<wf::Transform>(Point("caster", {2, 0, 6}))), wf::Value(1.0f), wf::Value(3.0f),
        wf::Value(wf::Vector3(0, 1, 0))});
  EXPECT_FALSE(follow->enabled());
  // The goal is the caster's position plus the lift passed in plus initOffset: (2, 0, 6) + (0, 1,
  // 0) + (0, 0, -4) = (2, 1, 2). With 1 as the second argument, speed_near is the whole way from
  // the start to that point.
  ExpectNear(Read("CameraMove", "cameraTarget", move).AsVector(), {2, 1, 2});
  ExpectNear(Read("CameraMove", "speed_near", move).AsVector(), wf::Vector3(2, 1, 2) - from);
  EXPECT_FLOAT_EQ(Read("CameraMove", "mFarTime", move).AsFloat(), 1.5f);
  EXPECT_TRUE(Read("CameraMove", "bZoomIn", move).AsBool());

  // FarAway reuses the same component: it clears the zoom-in flag and sets the running time back
  // to 0 for the way out.
  Call("CameraMove", "FarAway", move);
  EXPECT_FALSE(Read("CameraMove", "bZoomIn", move).AsBool());
  EXPECT_FLOAT_EQ(Read("CameraMove", "curtime", move).AsFloat(), 0.0f);
}

TEST_F(CameraBindings, ScriptsSwitchTheOrbitThroughTheFollowCamerasBattleHandlers) {
  Rig(2);  // in battle: pitch 40 at 8; out of battle: pitch 20 at 12
  Call("CameraSmoothFollow", "BattleStart", follow, {RoundEnded(0, 0)});
  EXPECT_FLOAT_EQ(follow->rx, 40);
  EXPECT_FLOAT_EQ(follow->distance, 8);
  EXPECT_TRUE(Read("CameraSmoothFollow", "ifMoveOnStatrBattle", follow).AsBool());

  Call("CameraSmoothFollow", "BattelEnd", follow, {RoundEnded(2, 3)});  // the last round keeps the battle orbit
  EXPECT_FLOAT_EQ(follow->rx, 40);
  // Rounds count from 0, so round 2 of 3 was the last one while round 0 of 3 is not. Here the
  // pitch drops from 40 to 20 and the distance grows from 8 to 12.
  Call("CameraSmoothFollow", "BattelEnd", follow, {RoundEnded(0, 3)});
  EXPECT_FLOAT_EQ(follow->rx, 20);
  EXPECT_FLOAT_EQ(Read("CameraSmoothFollow", "distance", follow).AsFloat(), 12);
  // A value that holds no event is refused with an exception instead of being taken as an empty
  // event.
  EXPECT_ANY_THROW(Call("CameraSmoothFollow", "BattelEnd", follow, {wf::Value("not an event")}));
}

TEST_F(CameraBindings, ScriptsReadAndWriteTheFollowAndShakeProperties) {
  Rig(1);
  // The property looks like a plain field to scripts, but on the native side it is read through a
  // function. Setting it by description and reading it both ways shows that the two agree.
  const wf::FieldInfo* opening = Type("CameraSmoothFollow").FindField("IsOpeningMoveUpdate");
  ASSERT_NE(opening, nullptr);
  opening->set(follow, wf::Value(false));
  EXPECT_FALSE(follow->IsOpeningMoveUpdate());
  EXPECT_FALSE(opening->get(follow).AsBool());

  wf::Transform* heroes = Point("heroes", {0, 0, 0});
  // Object references cross as a wf::Ref inside the value, and As gives back the same native
  // pointer.
  Call("CameraSmoothFollow", "set_target", follow, {wf::Value(wf::Ref<wf::Transform>(heroes))});
  EXPECT_EQ(Call("CameraSmoothFollow", "get_target", follow).As<wf::Transform>(), heroes);

  Frames(1);  // the helper starts
  EXPECT_FALSE(Read("CameraHelper", "inScaler", helper).AsBool());
  // The widest field of view is taken from the camera when the helper starts, so this reading
  // depends on the frame run above.
  EXPECT_FLOAT_EQ(Read("CameraHelper", "fieldMax", helper).AsFloat(), camera->fieldOfView);
  EXPECT_EQ(Call("CameraHelper", "get_csf", helper).As<CameraSmoothFollow>(), follow);

  Call("ShakeCamera", "set_isshake", nullptr, {wf::Value(true)});
  EXPECT_TRUE(ShakeCamera::isshake());
  EXPECT_TRUE(Call("ShakeCamera", "get_isshake", nullptr).AsBool());
  // The flag is static and outlives this test's rig, so it is put back for the tests that follow.
  ShakeCamera::set_isshake(false);
}

TEST_F(CameraBindings, ASceneSetsTheShakesTweenFieldsThroughItsDescription) {
  auto* holder = wf::SceneObject::Create("shake");
  auto* shake = holder->AddComponent<ShakeCamera>();
  // The description is asked from the component itself, not looked up by name. A scene that fills
  // in fields goes by the object's own type, so the tween fields have to be reachable from there.
  const wf::TypeInfo* info = shake->GetTypeInfo();
  ASSERT_NE(info, nullptr);
  for (const char* name : {"duration", "style", "method", "from", "to", "worldSpace"})
    EXPECT_NE(info->FindField(name), nullptr) << name;
  info->FindField("duration")->set(shake, wf::Value(0.25f));
  info->FindField("to")->set(shake, wf::Value(wf::Vector3(0, 2, 0)));
  EXPECT_FLOAT_EQ(shake->duration, 0.25f);
  ExpectNear(shake->to, {0, 2, 0});
}

}  // namespace
}  // namespace game::testing
