// The battle camera as scripts see it: the camera helper and its follow camera, the two shakes, the motion-blur
// dash, the drag pan and the tween copier. Their descriptions also let scenes name them as components.
#include "platform/render/camera.h"
#include "bindings/bindings.h"
#include "platform/animation/animation.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"
#include "presentation/camera_helper.h"
#include "presentation/camera_mouse_move_pvp.h"
#include "presentation/camera_move.h"
#include "presentation/camera_shakes.h"
#include "presentation/camera_smooth_follow.h"
#include "presentation/target_motion_blur.h"
#include "presentation/tween_tool.h"

namespace game::bindings {
namespace {

using TransformRef = wf::Ref<wf::Transform>;

// The free functions from here on adapt C++ members to shapes the type builders can register. The
// object comes first, then the script's arguments; scene objects arrive as Refs and are passed on
// through Alive(), and objects going back to scripts are wrapped in a Ref.
wf::Ref<CameraHelper> HelperInstance() { return wf::Ref<CameraHelper>(CameraHelper::instance()); }
wf::Ref<CameraSmoothFollow> Csf(CameraHelper* h) { return wf::Ref<CameraSmoothFollow>(h->csf()); }
void Scaler(CameraHelper* h, TransformRef target, float in, float wait, float out, wf::Vector3 offset) {
  h->Scaler(target.Alive(), in, wait, out, offset);
}
void ScalerClear(CameraHelper* h) { h->ScalerClear(); }
// A digit at the end of an adapter's name counts the script arguments after the object.
// MotionBlur2 and MotionBlur1 are both registered as "MotionBlur"; each argument count needs a
// function of its own, because a function pointer carries neither default arguments nor a choice
// of overloads.
void MotionBlur2(CameraHelper* h, TransformRef target, float distance) { h->MotionBlur(target.Alive(), distance); }
void MotionBlur1(CameraHelper* h, TransformRef target) { h->MotionBlur(target.Alive()); }
void PlayTeam(CameraHelper* h) { h->PlayTeamSkillCamera(); }
void StopTeam(CameraHelper* h) { h->StopTeamSkillCamera(); }
void BreakTeam(CameraHelper* h) { h->BreakTeamSkillCamera(); }
void MoveCamera(CameraHelper* h, bool isHero, std::int32_t id, bool isMove, float time, std::int32_t ai) {
  h->MoveCamera(isHero, id, isMove, time, ai);
}
void ChangeCameraTarget(CameraHelper* h, bool isHero, std::int32_t id, bool isMove, float time, std::string name) {
  h->ChangeCameraTarget(isHero, id, isMove, time, name);
}
// Both are registered as "ScreenShake". The shorter one leaves the delta to the helper.
void Shake2(CameraHelper* h, float fps, float time) { h->ScreenShake(fps, time); }
void Shake3(CameraHelper* h, float fps, float time, float delta) { h->ScreenShake(fps, time, delta); }
void LockView(CameraHelper* h, bool isHero, std::int32_t id, float fov, float dis, float rx, float ry,
              std::string name) {
  h->LockView(isHero, id, fov, dis, rx, ry, name);
}
void UnLockView(CameraHelper* h) { h->UnLockView(); }

// Builds the helper's description. The strings are the names scripts use, so a C++ member can be
// renamed freely as long as its string stays, while a changed string breaks the scripts that use
// it.
void DescribeHelper() {
  using H = CameraHelper;
  wf::TypeBuilder<H> b("CameraHelper");
  b.Field("fieldMin", &H::fieldMin).Field("timeScale", &H::timeScale).Field("initOffset", &H::initOffset);
  b.Field("bInScaler", &H::bInScaler).Field("bZoomIn", &H::bZoomIn).Field("curFieldView", &H::curFieldView);
  b.Field("zoomInDamping", &H::zoomInDamping).Field("zoomOutDamping", &H::zoomOutDamping);
  b.Field("zoomInTime", &H::zoomInTime).Field("mZoomInTime", &H::mZoomInTime).Field("mZoomOutTime", &H::mZoomOutTime);
  b.Field("waitTime", &H::waitTime).Field("baseTime", &H::baseTime);
  b.Field("fieldMax", &H::fieldMax).Field("motionBluring", &H::motionBluring);
  b.Field("isTeamSkillCamera", &H::isTeamSkillCamera).Field("effid", &H::effid);
  b.Field("ry", &H::ry).Field("rx", &H::rx).Field("distance", &H::distance);
  b.Field("lastPos", &H::lastPos).Field("lastFov", &H::lastFov);
  b.Field("ss", &H::ss).Field("tf", &H::tf).Field("effectCamera", &H::effectCamera);
  // ConstantText takes the address of the static text pointer as its template argument and reads
  // the text at the call, so the name is not repeated here as a literal.
  b.Method<&ConstantText<&H::MOVE_COMPLETE>>("get_MOVE_COMPLETE");
  b.Method<&ConstantText<&H::CHANGE_TARGET_COMPLETE>>("get_CHANGE_TARGET_COMPLETE");
  // inScaler is a property with a getter and no setter, unlike the plain fields above, which are
  // bound straight to the members.
  b.Method<&HelperInstance>("instance").MethodOf<&Csf>("get_csf").Property<&H::inScaler>("inScaler");
  b.MethodOf<&Scaler>("Scaler");
  b.MethodOf<&ScalerClear>("ScalerClear").MethodOf<&MotionBlur2>("MotionBlur").MethodOf<&MotionBlur1>("MotionBlur");
  b.MethodOf<&PlayTeam>("PlayTeamSkillCamera").MethodOf<&StopTeam>("StopTeamSkillCamera");
  b.MethodOf<&BreakTeam>("BreakTeamSkillCamera").MethodOf<&MoveCamera>("MoveCamera");
  b.MethodOf<&ChangeCameraTarget>("ChangeCameraTarget").MethodOf<&Shake2>("ScreenShake");
  b.MethodOf<&Shake3>("ScreenShake").MethodOf<&LockView>("LockView").MethodOf<&UnLockView>("UnLockView");
}

// The target is reached through a getter and a setter instead of a field, so a script's assignment
// runs set_target.
TransformRef Target(CameraSmoothFollow* f) { return TransformRef(f->target()); }
void SetTarget(CameraSmoothFollow* f, TransformRef t) { f->set_target(t.Alive()); }
void Change1(CameraSmoothFollow* f, TransformRef t) { f->ChangeTarget(t.Alive()); }
// A None callback becomes an empty Action and does not go through ToDelegate, so a script can
// change the target without asking to be told when the move is over. PlayMove and set_onFinished
// treat their callback the same way.
void Change3(CameraSmoothFollow* f, TransformRef t, float time, wf::Value done) {
  f->ChangeTarget(t.Alive(), time, done.IsNone() ? wf::Action() : wf::ToDelegate<void()>(done));
}
void PlayMove(CameraSmoothFollow* f, TransformRef t, wf::Value done) {
  f->PlayMove(t.Alive(), done.IsNone() ? wf::Action() : wf::ToDelegate<void()>(done));
}
wf::Vector3 OffsetPos(CameraSmoothFollow* f) { return f->OffsetPos(); }
void InitDamping(CameraSmoothFollow* f) { f->InitDamping(); }
// ScriptEventOf throws for a value that is not a bus event, so the follow camera is not called at
// all in that case. The same holds for the two adapters below.
void BattleStart(CameraSmoothFollow* f, wf::Value e) { f->BattleStart(ScriptEventOf(e)); }
void BattelEnd(CameraSmoothFollow* f, wf::Value e) { f->BattelEnd(ScriptEventOf(e)); }
void AddOpeningTween(CameraSmoothFollow* f, wf::Value ev) { f->AddOpeningTween(ScriptEventOf(ev)); }
// Replaces the callback set before; None clears it. Scripts get a setter only, since no matching
// getter is registered.
void SetOnFinished(CameraSmoothFollow* f, wf::Value done) {
  f->onFinished = done.IsNone() ? wf::Action() : wf::ToDelegate<void()>(done);
}

void NearBy(CameraMove* m, TransformRef target, float nearTime, float farTime, wf::Vector3 offset) {
  m->NearBy(target.Alive(), nearTime, farTime, offset);
}
void FarAway(CameraMove* m) { m->FarAway(); }

// Describes two types with a builder each: `b` for the follow camera and `m` for CameraMove. A
// member has to be added to the builder of its own class, as the member pointers differ in type.
void DescribeFollow() {
  using F = CameraSmoothFollow;
  wf::TypeBuilder<F> b("CameraSmoothFollow");
  b.Field("isPlayMove", &F::isPlayMove).Field("isChangeTarget", &F::isChangeTarget);
  b.Field("isNeedRXEvent", &F::isNeedRXEvent).Field("rxError", &F::rxError).Field("isLockTarget", &F::isLockTarget);
  b.Field("isDamping", &F::isDamping).Field("distance", &F::distance).Field("rx", &F::rx).Field("ry", &F::ry);
  b.Field("rz", &F::rz).Field("posDamping", &F::posDamping).Field("lastPos", &F::lastPos);
  b.Field("lastRotation", &F::lastRotation).Field("isStart", &F::isStart);
  b.Field("deltaTime", &F::deltaTime).Field("lastTarget", &F::lastTarget).Field("lastChangeTime", &F::lastChangeTime);
  b.Field("mAnimator", &F::mAnimator).Field("lastTargetPos", &F::lastTargetPos);
  b.Field("lastDistance", &F::lastDistance).Field("mTransform", &F::mTransform);
  b.Field("currentRotation", &F::currentRotation).Field("targetPos", &F::targetPos);
  b.Field("distance_out", &F::distance_out).Field("distance_in", &F::distance_in);
  b.Field("rx_out", &F::rx_out).Field("rx_in", &F::rx_in).Field("alternateTime", &F::alternateTime);
  b.Field("alternateTimer", &F::alternateTimer).Field("ifMoveOnStatrBattle", &F::ifMoveOnStatrBattle);
  // Registered as a method named set_onFinished because the member is a C++ delegate, while a
  // script hands over a Value that must be converted first.
  b.MethodOf<&SetOnFinished>("set_onFinished");
  b.Method<&ConstantText<&F::RX_FIXED>>("get_RX_FIXED");
  b.MethodOf<&Target>("get_target").MethodOf<&SetTarget>("set_target");
  // Has both a getter and a setter, so writing it from a script runs set_IsOpeningMoveUpdate and
  // does not touch a member directly.
  b.Property<&F::IsOpeningMoveUpdate, &F::set_IsOpeningMoveUpdate>("IsOpeningMoveUpdate");
  // The two ChangeTarget entries differ in their arguments: the target alone, or the target with a
  // time and a callback.
  b.MethodOf<&Change1>("ChangeTarget").MethodOf<&Change3>("ChangeTarget").MethodOf<&PlayMove>("PlayMove");
  b.MethodOf<&OffsetPos>("OffsetPos").MethodOf<&InitDamping>("InitDamping");
  b.MethodOf<&BattleStart>("BattleStart").MethodOf<&BattelEnd>("BattelEnd");
  b.MethodOf<&AddOpeningTween>("AddOpeningTween");

  using M = CameraMove;
  wf::TypeBuilder<M> m("CameraMove");
  m.Field("target", &M::target).Field("nearTime", &M::nearTime).Field("farTime", &M::farTime);
  m.Field("mNearTime", &M::mNearTime).Field("mFarTime", &M::mFarTime).Field("curtime", &M::curtime);
  m.Field("bZoomIn", &M::bZoomIn).Field("speed_near", &M::speed_near).Field("speed_far", &M::speed_far);
  m.Field("cameraTarget", &M::cameraTarget).Field("initOffset", &M::initOffset);
  m.MethodOf<&NearBy>("NearBy").MethodOf<&FarAway>("FarAway");
}

// ShakeCamera's functions are static, so these adapters take no object and are registered with
// Method, where adapters with an object in front use MethodOf.
void StartShake(float strength, float time) { ShakeCamera::StartShake(strength, time); }
bool IsShake() { return ShakeCamera::isshake(); }
void SetIsShake(bool on) { ShakeCamera::set_isshake(on); }
wf::Ref<ShakeCamera> TheShake() { return wf::Ref<ShakeCamera>(ShakeCamera::shakeCamera()); }
// Both are registered as "StartShake" on ScreenShake. The camera comes before the optional delta,
// so a script that gives a delta must give the camera too.
void ScreenStart3(ScreenShake* s, float fps, float time, wf::Ref<wf::Camera> cam) {
  s->StartShake(fps, time, cam.Alive());
}
void ScreenStart4(ScreenShake* s, float fps, float time, wf::Ref<wf::Camera> cam, float delta) {
  s->StartShake(fps, time, cam.Alive(), delta);
}

// Describes two separate shakes: ShakeCamera, driven through static functions, and ScreenShake,
// whose calls work on one component and name the camera to shake.
void DescribeShakes() {
  // Kept in a named variable, because the base is added only under a condition before the methods
  // follow.
  wf::TypeBuilder<ShakeCamera> shake("ShakeCamera");
  // A scene sets the shake's easing and play style as it does on any position tween. The widget types are
  // described before the scripts' types in a game run; the script API is written without them.
  if (const wf::TypeInfo* tween = wf::TypeRegistry::Instance().Find("TweenPosition")) shake.Base(*tween);
  shake.Method<&StartShake>("StartShake")
      .Method<&IsShake>("get_isshake")
      .Method<&SetIsShake>("set_isshake")
      .Method<&TheShake>("get_shakeCamera");
  wf::TypeBuilder<ScreenShake>("ScreenShake")
      .Field("shakeTime", &ScreenShake::shakeTime)
      .Field("fps", &ScreenShake::fps)
      .Field("shakeDelta", &ScreenShake::shakeDelta)
      .Field("isshakeCamera", &ScreenShake::isshakeCamera)
      .Field("cam", &ScreenShake::cam)
      .Field("frameTime", &ScreenShake::frameTime)
      .MethodOf<&ScreenStart3>("StartShake")
      .MethodOf<&ScreenStart4>("StartShake");
}

// Two of the arguments are scene references and go through Alive(); the three numbers are passed
// on in the order min, from, to.
void BlurInit(TargetMotionBlur* m, TransformRef target, wf::Ref<wf::Camera> cam, float min, float from, float to) {
  m->Init(target.Alive(), cam.Alive(), min, from, to);
}
// The empty case is TargetMotionBlur::OnFinish, the delegate type this class declares, where the
// follow camera uses wf::Action. None clears the callback.
void SetFnFinish(TargetMotionBlur* m, wf::Value done) {
  m->fnFinish = done.IsNone() ? TargetMotionBlur::OnFinish() : wf::ToDelegate<void()>(done);
}
// The limits stay one text here; Init receives it unparsed, so its format is a matter between the
// script and CameraMouseMove_PVP.
void PanInit(CameraMouseMove_PVP* p, std::string limits) { p->Init(limits); }
void PlayAnimation(TweenTool* t, wf::Ref<wf::SceneObject> obj) { t->PlayAnimation(obj.Alive()); }

// Describes three independent components. Each builder is a single chained expression, since
// nothing in them depends on a condition.
void DescribeCameraParts() {
  wf::TypeBuilder<TargetMotionBlur>("TargetMotionBlur")
      .Field("timeScale", &TargetMotionBlur::timeScale)
      .Field("motionDuration", &TargetMotionBlur::motionDuration)
      .MethodOf<&BlurInit>("Init")
      .MethodOf<&SetFnFinish>("set_fnFinish");
  wf::TypeBuilder<CameraMouseMove_PVP>("CameraMouseMove_PVP")
      .Field("cameraMoveSpeed", &CameraMouseMove_PVP::cameraMoveSpeed)
      .Field("camera_limit", &CameraMouseMove_PVP::camera_limit)
      .Field("CanMoveCamera", &CameraMouseMove_PVP::CanMoveCamera)
      .MethodOf<&PanInit>("Init");
  wf::TypeBuilder<TweenTool>("TweenTool")
      .Field("isStart", &TweenTool::isStart)
      .MethodOf<&PlayAnimation>("PlayAnimation");
}

}  // namespace

// DescribeShakes is the step that depends on earlier registration: it looks up "TweenPosition"
// once, and if that is not in the registry by then, ShakeCamera is described without the base. The
// other three describe their types without looking anything up.
void RegisterCamera() {
  DescribeHelper();
  DescribeFollow();
  DescribeShakes();
  DescribeCameraParts();
}

}  // namespace game::bindings
