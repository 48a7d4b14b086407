// The completion events of a running shot. Outside a parallel group any of them completes the current step; in a
// group the event's argument names the member it completes, by the field its kind keeps.
#include "core/edebug.h"
#include "core/event_bus.h"
#include "presentation/camera_shot_mgr.h"
#include "presentation/camera_shot_vo.h"

namespace game {
namespace {

void Info(const std::string& text) { EDebug::Log(text, false); }

// The integer an event carries; none for any other kind of argument.
std::optional<std::int32_t> IntArg(const wf::Value& arg) {
  // The kind is tested first, so an argument of another type counts as no match instead of being
  // read as an integer.
  if (arg.kind() == wf::ValueKind::Int) return arg.AsInt();
  return std::nullopt;
}

}  // namespace

// Searches the group in queue order and returns the id of the first member whose field equals the
// argument, or -1 if the argument has the wrong type or nothing matches. For PlaySkill with
// argument 7, that is the member whose skillId is 7, whatever its own id.
std::int32_t CameraShotMgr::returnCameraShotId(FunType funtype, const wf::Value& arg) {
  if (funtype == FunType::wait) {
    if (arg.kind() != wf::ValueKind::Float) return -1;
    const float seconds = arg.AsFloat();
    for (const StepPtr& member : withQueue) {
      Info("(float)arg " + arg.ToText());
      // The comparison is exact, so the event must carry the very value held in waitTime; a
      // recomputed or rounded time would not match.
      if (member->waitTime == seconds) return member->id;
    }
    return -1;
  }
  const auto value = IntArg(arg);
  if (!value) return -1;
  const std::int32_t a = *value;
  // Picks the field that identifies a member for this kind of event. A kind not listed gives no
  // value, which ends the search with -1, so a new kind of step that may run in a group needs a
  // case here.
  auto field = [funtype](const CameraShotVO& m) -> std::optional<std::int32_t> {
    switch (funtype) {
      case FunType::cameraShot:
      case FunType::SetGameSpeed:
      case FunType::bright:
      case FunType::line: return m.id;
      case FunType::playPlot: return m.storyId;
      case FunType::PlayAction:
      case FunType::HeroMove: return m.heroOrNpcId;
      case FunType::PlaySkill: return m.skillId;
      case FunType::isStartCircle: return m.circle_TargetId;
      default: return std::nullopt;
    }
  };
  // Walks a copy, so the loop stays valid even if withQueue changes meanwhile.
  for (const StepPtr& member : std::vector<StepPtr>(withQueue)) {
    const auto own = field(*member);
    if (!own) return -1;
    if (*own == a) return member->id;
    if (funtype == FunType::cameraShot)  // it comes back with the next camera path or the next shot
      ZEventCenter::RemoveEventListener("CAMERASHOT_MOVE_COMPLETE",
                                        EventFunc<ZEvent>::Bind<&CameraShotMgr::OnMoveCameraComplete>(this));
  }
  return -1;
}

// Common end of the completion handlers: it settles which step is meant and passes the id on.
// OnComplete is called even when nothing was found, so it must cope with -1.
void CameraShotMgr::Resolve(FunType kind, const wf::Value& arg, bool currentOnly) {
  std::int32_t id = -1;
  if (currentOnly || withQueue.empty())
    id = curCameraShot ? curCameraShot->id : -1;
  else
    id = returnCameraShotId(kind, arg);
  temp_Id = id;
  OnComplete(id);
}

void CameraShotMgr::OnMoveCameraComplete(ZEvent& e) {
  Info("0");
  Resolve(FunType::cameraShot, e.arg, false);
}
void CameraShotMgr::OnPlotComplete(ZEvent& e) {
  Info("1");
  Resolve(FunType::playPlot, e.arg, false);
}
void CameraShotMgr::OnGameSpeedComplete(ZEvent& e) {
  Info("2");
  Resolve(FunType::SetGameSpeed, e.arg, false);
}
void CameraShotMgr::OnActionComplete(ZEvent& e) {
  Info("3");
  Resolve(FunType::PlayAction, e.arg, false);
}
void CameraShotMgr::OnSkillComplete(ZEvent& e) {
  Info("4");
  Resolve(FunType::PlaySkill, e.arg, false);
}
void CameraShotMgr::OnMoveComplete(ZEvent& e) {
  Info("5");
  Resolve(FunType::HeroMove, e.arg, false);
}
void CameraShotMgr::OnWaitComplete(ZEvent& e) {
  Info("6");
  Resolve(FunType::wait, e.arg, false);
}
void CameraShotMgr::OnBrightComplete(ZEvent& e) {
  Info("14");
  Resolve(FunType::bright, e.arg, false);
}
void CameraShotMgr::OnLineComplete(ZEvent& e) { Resolve(FunType::line, e.arg, false); }
void CameraShotMgr::OnShootEffectComplete(ZEvent& e) { Resolve(FunType::isStartCircle, e.arg, false); }
// The only handler that passes currentOnly: infoTxt has no field in returnCameraShotId, so a
// search would give -1, and the current step is taken even while a group runs.
void CameraShotMgr::OnStartAniComplete(ZEvent& e) { Resolve(FunType::infoTxt, e.arg, true); }

// Completes no step; it only records the object an effect produced under the effect's integer
// argument.
void CameraShotMgr::OnEffectDone(ZEvent& e) {
  const auto id = IntArg(e.arg);
  auto* shown = e.arg1.As<wf::SceneObject>();
  if (!id || !shown) return;
  // The first object stored for an id stays: try_emplace changes nothing when the key is already
  // present.
  effectDic.try_emplace(*id, wf::Ref<wf::SceneObject>(shown));
}

}  // namespace game
