// The demo story's steps: reading a row into a step, and what each kind does when it runs.
#include <cmath>
#include <stdexcept>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/fight_enum.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/monster.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "data/map_data.pb.h"
#include "data/story_cfg.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/tween/tweener.h"
#include "presentation/story_mgr.h"
#include "presentation/story_stage.h"

namespace game {
namespace {

using FunType = StoryMgr::FunType;

constexpr std::int32_t kSummonEffect = 365;  // the appearance effect of a monster the story calls in

// The kinds that act on the unit of `param1` (its id) and `param2` (the hero flag).
bool ActsOnUnit(FunType kind) {
  // This list decides two things: whether the constructor reads param1 and param2 as unit id and
  // hero flag, and whether RunStep goes to RunUnitStep. A new unit kind needs an entry here and a
  // case there; other kinds use param1 for values of their own, such as the seconds of a wait.
  switch (kind) {
    case FunType::moveCamera:
    case FunType::playAction:
    case FunType::userSkill:
    case FunType::scale:
    case FunType::addMonster:
    case FunType::addBuff:
    case FunType::addRage:
    case FunType::trigger:
    case FunType::reduceHP:
    case FunType::changeCamTar:
    case FunType::addSkill:
    case FunType::LockView:
    case FunType::rotate:
    case FunType::setPos: return true;
    default: return false;
  }
}

std::int32_t Int(const std::string& text) { return wf::ParseInt(text); }
float Float(const std::string& text) { return wf::ParseFloat(text); }
// Only a number above zero counts as set: "1" is true, "0" and "-1" are false.
bool Flag(const std::string& text) { return wf::ParseInt(text) > 0; }

// Kinds that act on a unit start at param3, as the constructor has already taken the first two
// columns; the rest start at param1. A throw halfway leaves the step partly filled, so it must not
// run.
void ReadParams(StoryMgr::StoryVO& s, const demoStoryCfg& row) {
  switch (s.funType) {
    case FunType::guide: s.guideID = Int(row.param1); return;
    case FunType::moveCamera:
      s.isMove = Flag(row.param3);
      s.moveTime = Float(row.param4);
      return;
    case FunType::playAction:
      s.actionName = row.param3;
      s.actionTime = Float(row.param4);
      return;
    case FunType::wait: s.waitTime = Float(row.param1); return;
    case FunType::userSkill:
    case FunType::addSkill: s.skillID = Int(row.param3); return;
    case FunType::playPlot:
      s.plotID = Int(row.param1);
      s.isPauseFB = Flag(row.param2);
      return;
    case FunType::scale:
      s.formScale = Float(row.param3);
      s.toScale = Float(row.param4);
      s.scaleTime = Float(row.param5);
      return;
    // The unit in param1 is the summoner; param3 names the monster to make.
    case FunType::addMonster:
      s.npcID = Int(row.param3);
      s.initBuffID = Int(row.param4);
      return;
    case FunType::timeScale: s.timeScale = Float(row.param1); return;
    case FunType::addBuff: s.buffID = Int(row.param3); return;
    case FunType::addRage: s.rage = Int(row.param3); return;
    case FunType::trigger: s.effID = Int(row.param3); return;
    case FunType::reduceHP: s.hpValue = Float(row.param3); return;
    case FunType::changeCamTar:
      s.isMove = Flag(row.param3);
      s.moveTime = Float(row.param4);
      s.objName = row.param5;
      return;
    case FunType::pause: s.isPauseFB = Flag(row.param1); return;
    case FunType::LockView: {
      s.fov = Float(row.param3);
      s.dis = Float(row.param4);
      s.objName = row.param5;
      // "30_45" gives rotX 30 and rotY 45. Empty pieces are kept, so "30_45_" splits into three
      // and is refused, as is a lone "30".
      const auto angles = wf::SplitKeepEmpty(row.param6, "_");
      if (angles.size() != 2) throw wf::FormatError("a locked view's angles are two numbers joined by '_'");
      s.rotX = Float(angles[0]);
      s.rotY = Float(angles[1]);
      return;
    }
    case FunType::UnLockView: return;
    case FunType::rotate: s.rotY = Float(row.param3); return;
    case FunType::screenShake:
      s.ssFps = Float(row.param1);
      s.ssTime = Float(row.param2);
      return;
    case FunType::addTeamSkillRage: s.rage = Int(row.param1); return;
    case FunType::setPos:
      s.rotY = Float(row.param3);
      s.pos = {Float(row.param4), Float(row.param5), Float(row.param6)};
      return;
  }
}

// Only logs. An unknown kind is reported once when its row is read and again whenever the step is
// run.
void NotImplemented(std::int32_t kind) {
  EDebug::Log(EString::EFormat("该剧情功能点没有实现 funType:{0}", kind), false);
}

const char* ResultName(EFightRst result) {
  switch (result) {
    case EFightRst::EFIGHT_OK: return "EFIGHT_OK";
    case EFightRst::EFIGHT_ERR: return "EFIGHT_ERR";
    case EFightRst::EFIGHT_ERR_DISTANCE: return "EFIGHT_ERR_DISTANCE";
    case EFightRst::EFIGHT_ERR_NOSKILL: return "EFIGHT_ERR_NOSKILL";
    case EFightRst::EFIGHT_ERR_NOTARGET: return "EFIGHT_ERR_NOTARGET";
    case EFightRst::EFIGHT_ERR_CDTIME: return "EFIGHT_ERR_CDTIME";
    case EFightRst::EFIGHT_ERR_NOANGER: return "EFIGHT_ERR_NOANGER";
    case EFightRst::EFIGHT_ERR_DISUSE: return "EFIGHT_ERR_DISUSE";
    case EFightRst::EFIGHT_ERR_DISNORMAL: return "EFIGHT_ERR_DISNORMAL";
    case EFightRst::EFIGHT_ERR_USEING: return "EFIGHT_ERR_USEING";
    case EFightRst::EFIGHT_ERR_DISUSEING: return "EFIGHT_ERR_DISUSEING";
    case EFightRst::EFIGHT_ERR_UNFIGHT: return "EFIGHT_ERR_UNFIGHT";
  }
  // Reached only for a value outside the enumerators; the caller then prints the number instead.
  return nullptr;
}

}  // namespace

StoryMgr::StoryVO::StoryVO(const demoStoryCfg& row) : id(row.id), funType(static_cast<FunType>(row.funType)) {
  // The raw number is tested because the cast above accepts any value, including ones with no
  // enumerator.
  if (!IsKnownKind(row.funType)) {
    NotImplemented(row.funType);
    return;
  }
  try {
    if (ActsOnUnit(funType)) {
      tempID = Int(row.param1);
      isHero = Flag(row.param2);
    }
    ReadParams(*this, row);
  } catch (const std::exception& error) {
    // The error is kept rather than thrown, so one unreadable row does not stop the others from
    // loading; RunStep throws it if the story gets that far.
    broken = error.what();
  }
}

// The unit is looked up when the step runs, not when its row is read. The reference owns nothing,
// so use it within the step and do not store it.
CombatEntity& StoryMgr::UnitOf(const StoryVO& step) {
  CombatEntity* unit = CinemaStage().GetEntityByID(step.isHero, step.tempID).Alive();
  if (!unit) throw wf::Error("no unit " + std::to_string(step.tempID) + (step.isHero ? " among the heroes" : ""));
  return *unit;
}

// Checks come before any effect: unknown kind, unreadable row, missing unit. The result tells the
// caller whether to go straight on (AtOnce), wait for something to finish (Waits) or stay put
// (Stop).
StoryMgr::Next StoryMgr::RunStep(StoryVO& step) {
  const auto kind = static_cast<std::int32_t>(step.funType);
  if (!IsKnownKind(kind)) {
    NotImplemented(kind);
    return Next::Stop;
  }
  // Must precede UnitOf, since a row that failed to parse may have no valid unit id.
  if (!step.broken.empty()) throw wf::Error("the row does not read: " + step.broken);
  if (ActsOnUnit(step.funType)) return RunUnitStep(step, UnitOf(step));
  StoryStage& stage = CinemaStage();
  switch (step.funType) {
    case FunType::guide: stage.CallScript("TriggerGuide", {wf::Value(step.guideID)}); return Next::Waits;
    case FunType::wait:
      // The timer captures nothing and only sends WAIT_COMPLETE, so it never touches this manager
      // directly; the handle is kept in waitCall_.
      waitCall_ = BehaviourUtil::DelayCall(step.waitTime, [] { ZEventCenter::DispatchEvent(ZEvent(WAIT_COMPLETE)); });
      return Next::Waits;
    case FunType::playPlot:
      if (step.isPauseFB) {
        // The flag records that a plot took the behaviour lock, and the lock is taken before the
        // plot opens. A plot without isPauseFB changes neither.
        plotFrozen_ = true;
        stage.LockNpcBehaviour();
      }
      stage.CallScript("OpenPlot", {wf::Value(step.plotID), wf::Value(0.0f)});
      return Next::Waits;
    case FunType::timeScale:
      // Marks that the clock was set past the keyed factors, which RestoreKeyedTimeScale undoes.
      timeScaleSet_ = true;
      stage.SetEngineTimeScale(step.timeScale);
      return Next::AtOnce;
    case FunType::pause:
      // Uses the idle lock, separate from the one a plot takes; a later pause row with its flag at
      // 0 releases it.
      if (step.isPauseFB) {
        idleFrozen_ = true;
        stage.LockNpcBehaviourIdle();
      } else {
        idleFrozen_ = false;
        stage.UnLockNpcBehaviourIdle();
      }
      return Next::AtOnce;
    case FunType::UnLockView: stage.UnLockView(); return Next::AtOnce;
    case FunType::screenShake: stage.ScreenShake(step.ssFps, step.ssTime); return Next::AtOnce;
    case FunType::addTeamSkillRage: stage.AddTeamSkillRage(step.rage); return Next::AtOnce;
    default: return Next::AtOnce;
  }
}

// Camera kinds pass the id on instead of the unit, because the stage takes ids; the lookup in
// RunStep has still proved that the unit exists.
StoryMgr::Next StoryMgr::RunUnitStep(StoryVO& step, CombatEntity& unit) {
  StoryStage& stage = CinemaStage();
  // Turns an absent part of the unit into an error naming the unit and the part, instead of a null
  // dereference.
  auto need = [&unit](auto& part, const char* what) -> auto& {
    if (!part) throw wf::Error("unit " + std::to_string(unit.id) + " has no " + what);
    return *part;
  };
  switch (step.funType) {
    case FunType::moveCamera:
      stage.MoveCamera(step.isHero, step.tempID, step.isMove, step.moveTime, 0);
      return Next::Waits;
    case FunType::playAction:
      need(unit.characterAnim, "clip player").Play(step.actionName, step.actionTime, false);
      return Next::AtOnce;
    case FunType::userSkill: {
      const EFightRst result = need(unit.fightCtrl, "skill controller").UseSkillByID(step.skillID);
      // A refused skill is no exception: it is logged as a warning and the story stops at this
      // step.
      if (result == EFightRst::EFIGHT_OK) return Next::AtOnce;
      const char* name = ResultName(result);
      EDebug::LogWarning(EString::EFormat("技能使用错误 id:{0} 结果:{1}", step.skillID,
                                          name ? std::string(name) : std::to_string(static_cast<int>(result))),
                         false);
      return Next::Stop;  // a skip moves the story on
    }
    case FunType::scale: {
      unit.SetViewModel(true);
      // Each scale step adds a new tween. The ends are set before ResetToBeginning so that it
      // starts from the new values: formScale 1 and toScale 2 grow the unit from (1,1,1) to
      // (2,2,2). Ignoring the time scale keeps scaleTime in real seconds even after a timeScale
      // step.
      auto* tween = unit.gameObject().AddComponent<wf::TweenScale>();
      tween->from = wf::Vector3{1, 1, 1} * step.formScale;
      tween->to = wf::Vector3{1, 1, 1} * step.toScale;
      tween->duration = step.scaleTime;
      tween->style = wf::UITweener::Style::Once;
      tween->ignoreTimeScale = true;
      tween->ResetToBeginning();
      tween->PlayForward();
      return Next::AtOnce;
    }
    case FunType::addMonster: AddMonster(step, unit); return Next::AtOnce;
    case FunType::addBuff: need(unit.buffCtrl, "buff controller").AddBuff(step.buffID, &unit); return Next::AtOnce;
    case FunType::addRage: unit.AddRage(static_cast<float>(step.rage)); return Next::AtOnce;
    case FunType::trigger:
      // Set before the trigger call, so the flag already matches this effect when OnTriggerFun
      // runs; an effID of 0 clears it.
      unit.IsBirthEffect = step.effID > 0;
      unit.OnTriggerFun(step.effID);
      return Next::AtOnce;
    case FunType::reduceHP: {
      // hpValue is the share of full health to come down to, not the amount to take. With maxHp
      // 1000, hp 800 and hpValue 0.3, over is 0.5 and the hit is 500, which leaves 300. A unit
      // already at or below the share is left alone, so this step never heals.
      const float over = unit.hp() / unit.maxHp - step.hpValue;
      if (over > 0) unit.ReduceHP(wf::RoundHalfEven(over * unit.maxHp), {}, EDamageType::NORMAL);
      return Next::AtOnce;
    }
    case FunType::changeCamTar:
      stage.ChangeCameraTarget(step.isHero, step.tempID, step.isMove, step.moveTime, step.objName);
      return Next::AtOnce;
    case FunType::addSkill: need(unit.fightCtrl, "skill controller").ForceAddSkill(step.skillID); return Next::AtOnce;
    case FunType::LockView:
      stage.LockView(step.isHero, step.tempID, step.fov, step.dis, step.rotX, step.rotY, step.objName);
      return Next::AtOnce;
    // Clears any tilt on x and z, whereas setPos below keeps both and replaces only the y angle.
    case FunType::rotate: unit.transform().set_eulerAngles({0, step.rotY, 0}); return Next::AtOnce;
    case FunType::setPos: {
      const wf::Vector3 euler = unit.transform().eulerAngles();
      unit.transform().set_position(step.pos);
      unit.transform().set_eulerAngles({euler.x, step.rotY, euler.z});
      return Next::AtOnce;
    }
    default: return Next::AtOnce;
  }
}

// The monster appears where its summoner stands, facing its way, at its level, and joins its fight at once.
void StoryMgr::AddMonster(const StoryVO& step, CombatEntity& summoner) {
  JSCLevelMonsterConfig placement;
  const wf::Vector3 at = summoner.transform().position();
  placement.set_x(at.x);
  placement.set_y(at.y);
  placement.set_z(at.z);
  // Only the y angle is carried over, so a tilted summoner still gives an upright placement.
  placement.set_rot(summoner.transform().eulerAngles().y);
  placement.set_id(step.npcID);
  placement.set_lv(summoner.level);
  Monster* monster = CinemaStage().CreatNpc(placement, wf::Ref<CombatEntity>(&summoner)).Alive();
  if (!monster) throw wf::Error("monster " + std::to_string(step.npcID) + " could not be made");
  monster->isImmediateActive = true;
  // Takes the summoner's target as it is at this moment; later changes of it are not followed
  // here.
  monster->set_atkTarget(summoner.atkTarget());
  monster->OnTriggerFun(wf::Ref<CombatEntity>(&summoner), kSummonEffect);
  // The starting buff is optional: an id of 0 or a monster without a buff controller is passed
  // over, while an addBuff step throws in the second case.
  if (step.initBuffID > 0 && monster->buffCtrl) monster->buffCtrl->AddBuff(step.initBuffID, monster);
}

}  // namespace game
