// What each kind of camera-shot step does when it starts, and whether it completes at once or waits for its event.
// A step whose unit, effect or camera is missing is logged and completes at once, so the shot always goes on.
#include <array>

#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/event_bus.h"
#include "platform/base/value.h"
#include "platform/render/camera.h"
#include "presentation/camera_bezier.h"
#include "presentation/camera_shot_helper.h"
#include "presentation/camera_shot_mgr.h"
#include "presentation/camera_shot_stage.h"
#include "presentation/camera_shot_vo.h"

namespace game {
namespace {

// Indexed by the numeric value of FunType, so the order must match the enum: 6 gives "wait". A new
// kind needs its name at its own index and a larger size; a size raised without a name leaves a
// null pointer there.
constexpr std::array<const char*, 19> kKindNames = {
    "cameraShot",       "playPlot",     "SetGameSpeed",  "PlayAction", "PlaySkill",
    "HeroMove",         "wait",         "AddNpc",        "isLockNpc",  "isCloseFightCtrlUpdate",
    "isStopCameraShot", "clearAniShow", "isStartCircle", "effect",     "bright",
    "shootEffect",      "isTruth",      "line",          "infoTxt"};

void Info(const std::string& text) { EDebug::Log(text, false); }

}  // namespace

// The kind is cast from a configuration number and may lie outside the table; 25 then gives the
// text "25". The test for negative values must come before the cast to size_t, which would turn -1
// into a huge index.
std::string FunTypeName(FunType type) {
  const auto value = static_cast<std::int32_t>(type);
  return value >= 0 && value < static_cast<std::int32_t>(kKindNames.size())
             ? kKindNames[static_cast<std::size_t>(value)]
             : std::to_string(value);
}

// Returns AtOnce so that a caller can log and complete in one return statement. PlayAction and
// PlaySkill ignore the result, since they complete at once either way.
CameraShotMgr::Completion CameraShotMgr::Missing(const CameraShotVO& step, const std::string& what) {
  EDebug::LogWarning("camera shot step " + std::to_string(step.id) + " (" + FunTypeName(step.funType) + "): " + what +
                     " missing, the step completes");
  return Completion::AtOnce;
}

// The result tells how the step ends: AtOnce needs no event, Waits leaves the end to a completion
// event, and Never stands for a kind or orbit mode that is not handled. Camera and effect kinds
// are passed on to their own methods.
CameraShotMgr::Completion CameraShotMgr::RunStep(CameraShotVO& step) {
  CameraShotStage& stage = ShotStage();
  // Only 1 selects the heroes; each other value selects the non-hero side.
  const bool hero = step.isHero == 1;
  const std::string unit = "unit " + std::to_string(step.heroOrNpcId);
  switch (step.funType) {
    case FunType::cameraShot:
    case FunType::SetGameSpeed:
    case FunType::isStopCameraShot:
    case FunType::isStartCircle:
    case FunType::bright:
    case FunType::line: return RunCameraStep(step);
    case FunType::effect:
    case FunType::shootEffect: return RunEffectStep(step);
    case FunType::playPlot:
      stage.CallScript("OpenPlot", {wf::Value(step.storyId), wf::Value(0.0f)});
      return Completion::Waits;
    // The clip is started but not waited for, so even a looping action does not hold the shot.
    case FunType::PlayAction:
      if (!stage.PlayAction(hero, step.heroOrNpcId, step.isLoop == 1, step.actionName)) Missing(step, unit);
      return Completion::AtOnce;
    // An effectId of -1 means there is no effect to follow: the unit and effect recorded by an
    // earlier skill step then stay as they are. The step completes as soon as the skill is
    // ordered.
    case FunType::PlaySkill:
      // Recorded first: the skill may show the followed effect before it returns.
      if (step.effectId != -1) {
        curSkillEntity = stage.Unit(hero, step.heroOrNpcId);
        curEffectid = step.effectId;
      }
      if (!stage.ForceUsingSkill(hero, step.heroOrNpcId, step.skillId, step.hostId, step.effectId)) Missing(step, unit);
      return Completion::AtOnce;
    case FunType::HeroMove:
      return stage.MoveUnit(hero, step.heroOrNpcId, step.targetPoint) ? Completion::Waits : Missing(step, unit);
    case FunType::wait: return RunWait(step);
    case FunType::AddNpc:
      stage.CreateAniShowNpcList(step.npcType, step.npcRoundIndex, step.npcId);
      return Completion::AtOnce;
    case FunType::isLockNpc:
      // 1 locks and each other value unlocks, so one kind of step serves both directions.
      if (step.isLockNpc == 1)
        stage.LockNpcBehaviour();
      else
        stage.UnLockNpcBehaviour();
      return Completion::AtOnce;
    case FunType::isCloseFightCtrlUpdate:
      stage.SetFightCtrlUpdateState(step.isCloseFightCtrlUpdate == 1);
      return Completion::AtOnce;
    case FunType::clearAniShow:
      if (step.clearAniShow == 1) stage.ClearAniShowList(step.clearAniShow_I);
      return Completion::AtOnce;
    case FunType::isTruth:
      Info("真实战斗 isTruth " + std::to_string(step.isTruth));
      stage.CameraShotBattle(step.isTruth, step.specialInTruth);
      return Completion::AtOnce;
    case FunType::infoTxt: stage.CallScript("OpenStartAni", {wf::Value(step.type)}); return Completion::Waits;
  }
  // Reached by a kind without a case above, such as 30 in a row; parsing logs such a row but still
  // builds its step.
  return Completion::Never;
}

// Path, speed, brightness and line moves are given the step's id along with their values; the
// orbit calls are not.
CameraShotMgr::Completion CameraShotMgr::RunCameraStep(CameraShotVO& step) {
  CameraShotHelper* h = helper();
  if (step.funType == FunType::isStartCircle) {
    const std::int32_t mode = step.isCircle;
    // Checked before the component, so an unknown mode such as 2 gives Never with or without a
    // camera. It also lets the last branch of the orbit below take -2 for granted.
    if (mode != 1 && mode != -1 && mode != -2 && mode != 0) return Completion::Never;
  }
  if (!h) return Missing(step, "camera-shot component");
  switch (step.funType) {
    case FunType::cameraShot:
      // Registered before the path starts, so that a completion sent from inside Preview is heard
      // too.
      ZEventCenter::AddEventListener("CAMERASHOT_MOVE_COMPLETE",
                                     EventFunc<ZEvent>::Bind<&CameraShotMgr::OnMoveCameraComplete>(this));
      h->IsOpeningMoveUpdate = false;
      h->isCircleCameraMoving = false;
      h->Preview(step.paths, step.rotations, step.speeds, step.focusIds, step.isHeros, step.smooths, step.views,
                 step.rotSpeed, step.isClockWise, step.orthograhics, step.id, step.isConstant);
      return Completion::Waits;
    case FunType::SetGameSpeed:
      // The hold time was already multiplied by the target speed during parsing and must not be
      // scaled again here.
      h->gameSpeedCtrl(step.gameSpeed, step.fromNormalTime, step.waitTime, step.toNormalTime, step.id);
      return Completion::Waits;
    case FunType::isStopCameraShot:
      // Any value other than 1 leaves the camera alone. The path is stopped before the camera is
      // put on the follow pose, so the pose is the last thing applied.
      if (step.isStopCameraShot == 1) {
        h->IsOpeningMoveUpdate = true;
        StopPathOfHelper();
        CameraToFollowPose();
      }
      return Completion::AtOnce;
    case FunType::bright: h->brightChange(step.brightId, step.waitTime, step.id); return Completion::Waits;
    case FunType::line: {
      h->IsOpeningMoveUpdate = false;
      h->isCircleCameraMoving = false;
      StopPathOfHelper();
      // By this point the flags are cleared and the path is stopped, so a missing unit still ends
      // the earlier camera move.
      const bool started =
          h->lineMoveCtrl(step.heroOrNpcId, step.isHero, step.targetPoint, step.dis, step.time, step.isDamp, step.id);
      return started ? Completion::Waits : Missing(step, "unit " + std::to_string(step.heroOrNpcId));
    }
    default: break;
  }
  // The orbit, by its mode.
  if (step.isCircle == 0) {
    h->IsOpeningMoveUpdate = true;
    h->isCircleCameraMoving = false;
    CameraToFollowPose();
    return Completion::AtOnce;
  }
  h->IsOpeningMoveUpdate = false;
  StopPathOfHelper();
  bool started = false;
  // Mode 1 orbits a unit with the row's distance, height and angle; -1 takes none of those three;
  // -2 orbits an effect, so its target id is an effect id. Note that the order of the arguments
  // differs between the calls.
  if (step.isCircle == 1)
    started = h->circleAction(step.circle_TargetId, step.boneName, step.circle_TargetPos, step.circle_Speed,
                              step.circle_Distance, step.circle_High, step.circle_Angle, step.isHero, step.isRight);
  else if (step.isCircle == -1)
    started = h->circleAction_default(step.circle_TargetId, step.boneName, step.circle_TargetPos, step.isRight,
                                      step.circle_Speed, step.isHero);
  else
    started = h->circleAction_Effect(step.circle_TargetId, step.circle_Speed, step.circle_Distance, step.circle_High,
                                     step.circle_Angle, step.isRight);
  if (started) return Completion::Waits;
  return Missing(step, (step.isCircle == -2 ? "effect " : "unit ") + std::to_string(step.circle_TargetId));
}

CameraShotMgr::Completion CameraShotMgr::RunEffectStep(CameraShotVO& step) {
  CameraShotStage& stage = ShotStage();
  // Effect 0 is a command to clear the scene effects, and it must be caught before an object is
  // requested for that id.
  if (step.effectId == 0) {
    stage.ClearSceneEffect();
    return Completion::AtOnce;
  }
  // This step answers for the object from here on: each way out hands it to a play, destroys it or
  // finds it null.
  wf::SceneObject* obj = stage.GetEffectObj(step.effectId);
  // Source -1 means no unit: the effect is placed at a point, for both effect kinds. Only here is
  // a null object an error; a play on a unit may still be served by a pooled one.
  if (step.heroOrNpcId == -1) {
    if (!obj) return Missing(step, "effect " + std::to_string(step.effectId));
    stage.PlaySceneEffect(obj, step.effectPos);
    RecordEffect(step.effectId, obj, obj);
    return Completion::AtOnce;
  }
  const bool hero = step.isHero == 1;
  // Checked before playing, because the fresh copy would otherwise be left in the scene with
  // nothing showing it.
  if (!stage.UnitTransform(hero, step.heroOrNpcId)) {
    if (obj) wf::Destroy(obj);
    return Missing(step, "unit " + std::to_string(step.heroOrNpcId));
  }
  wf::SceneObject* shown = nullptr;
  if (step.funType == FunType::effect) {
    shown = stage.PlayCameraShotEffect(step.effectId, obj, hero, step.heroOrNpcId, step.lifeTime, step.effectPos,
                                       step.hostId, step.isShowInBack == 1, step.playSpeed);
  } else {
    // The target is looked up only for the log; without one the shot is still played.
    if (wf::Transform* target = stage.UnitTransform(false, step.hostId)) {
      Info("target Name " + target->gameObject().name());
      const wf::Vector3 p = target->position();
      Info("target Name " + wf::Value(p).ToText());
    }
    shown = stage.PlayCameraShotShoot(step.effectId, obj, hero, step.heroOrNpcId, step.hostId, step.playSpeed,
                                      step.isatk == 1, step.effectPos, step.tag, step.skillId);
  }
  RecordEffect(step.effectId, obj, shown);
  return Completion::AtOnce;
}

// The copy made for a play that a pooled instance served instead is dropped; the one shown is what the shot
// orbits around later.
void CameraShotMgr::RecordEffect(std::int32_t effectId, wf::SceneObject* made, wf::SceneObject* shown) {
  // If A was made and pooled B is shown, A is destroyed and B recorded. If nothing is shown, A is
  // destroyed and nothing is recorded.
  if (made && made != shown) wf::Destroy(made);
  if (!shown) return;
  // The first object recorded under an id stays: a second play of the same effect is shown but
  // does not replace the entry.
  effectDic.try_emplace(effectId, wf::Ref<wf::SceneObject>(shown));
}

CameraShotMgr::Completion CameraShotMgr::RunWait(const CameraShotVO& step) {
  Info("waitTime " + wf::Value(step.waitTime).ToText());
  temp_float = step.waitTime;
  // Each wait reports its own seconds, so in a group the wait that ends is the one that completes.
  const float seconds = step.waitTime;
  // The callback has to remove its own id, which is known only after DelayCall returns; the shared
  // slot carries it in. This relies on the callback running later, not inside DelayCall.
  auto slot = std::make_shared<std::uint32_t>(0);
  const std::uint32_t id = BehaviourUtil::DelayCall(seconds, [this, seconds, slot] {
    // Removed before the event goes out, because a listener may start the next step and change
    // this list.
    std::erase(pendingWaits_, *slot);
    ZEventCenter::DispatchEvent(ZEvent(WAITTIME_COMPLETE, wf::Value(seconds)));
  });
  *slot = id;
  // The callback holds this manager, so the id is kept to cancel a wait that the shot does not
  // live to see end.
  pendingWaits_.push_back(id);
  return Completion::Waits;
}

}  // namespace game
