// The camera-shot player and its camera component, under the names scripts know them by.
#include <memory>

#include "bindings/bindings.h"
#include "core/event_bus.h"
#include "data/story_cfg.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "platform/script/script_collections.h"
#include "presentation/camera_ani_cfg_mgr.h"
#include "presentation/camera_animation_mgr.h"
#include "presentation/camera_bezier.h"
#include "presentation/camera_shot_helper.h"
#include "presentation/camera_shot_mgr.h"

namespace game::bindings {
namespace {

using Mgr = CameraShotMgr;

wf::Ref<Mgr> Instance() { return wf::Ref<Mgr>(&Mgr::Instance()); }
// Static on the manager, so it is registered with Method and scripts need no instance to turn a
// map id and a shot id into one shot id.
std::int32_t ShotId(std::int32_t mapId, std::int32_t cameraShotId) { return Mgr::GetCameraShotId(mapId, cameraShotId); }
// The three adapters below are all registered as "PreviewCameraShot": by shot id, by map and shot
// id, and without arguments. Each calls the overload with the same arguments.
void PreviewById(Mgr* m, std::int32_t id) { m->PreviewCameraShot(id); }
void PreviewByMap(Mgr* m, std::int32_t mapId, std::int32_t id) { m->PreviewCameraShot(mapId, id); }
void PreviewQueued(Mgr* m) { m->PreviewCameraShot(); }
// The rows are turned into a list of plain pointers, which own nothing: the script's rows keep the
// objects alive. The last script argument is accepted but not used, and previewInEditor gets
// nullptr in its place.
void PreviewInEditor(Mgr* m, wf::ValueArray rows, wf::Value) {
  std::vector<cameraShotCfg*> list;
  for (const auto& row : rows) list.push_back(row.As<cameraShotCfg>());
  m->previewInEditor(list, nullptr);
}
void Jump(Mgr* m, wf::Value ev) { m->JumpAllStory(ScriptEventOf(ev)); }
// Builds a new map on each call, with the id as text, so effect 12 is found under "12". The effect
// objects are shared, but adding or removing entries in this map does not change the manager until
// the script writes it back through set_effectDic.
wf::Value EffectDic(Mgr* m) {
  auto dict = std::make_shared<wf::ValueMap>();
  for (const auto& [id, obj] : m->effectDic) dict->entries[std::to_string(id)] = wf::Value(obj);
  return wf::Value(std::static_pointer_cast<wf::Object>(dict));
}
// Scripts write the whole map back: its keys are effect ids as text, its values the effect objects.
void SetEffectDic(Mgr* m, wf::Value dict) {
  // The old entries go before the new value is looked at, so None, or a value that is not a map,
  // leaves the dictionary empty. Entries are then added one by one, and those ahead of an entry
  // that throws stay in place.
  m->effectDic.clear();
  auto* map = dict.As<wf::ValueMap>();
  if (!map) return;
  for (const auto& [key, obj] : map->entries) {
    std::int32_t id = 0;
    auto* shown = obj.As<wf::SceneObject>();
    // The key must parse as an integer and the value must be a scene object. "12" with an object
    // is stored under 12, while a key such as "abc" throws an error that names it.
    if (!wf::TryParseInt(key, id) || !shown) throw wf::Error("effectDic entry " + key + " is no effect id and object");
    // emplace does not overwrite: if two keys parsed to the same id, the first would be kept.
    m->effectDic.emplace(id, wf::Ref<wf::SceneObject>(shown));
  }
}
// These four return a copy of the manager's event names, so that scripts can listen for them by
// constant and need not repeat the text.
std::string WaitTimeComplete() { return Mgr::WAITTIME_COMPLETE; }
std::string ActionDone() { return Mgr::ACTION_DONE; }
std::string SkillDone() { return Mgr::SKILL_DONE; }
std::string StartAniComplete() { return Mgr::START_ANI_COMPLETE; }

void PatrolAwake(CameraAnimationMgr* m, wf::Ref<wf::SceneObject> go, std::string aniName) {
  m->OnAwake(go.Alive(), aniName);
}

// camera.cpp has a function of the same name for another class. They do not clash because each
// sits in its own file's unnamed namespace.
wf::Ref<CameraShotHelper> HelperInstance() { return wf::Ref<CameraShotHelper>(CameraShotHelper::instance()); }

}  // namespace

// Members whose signature already suits scripts are registered directly by member pointer. The
// adapters above serve the rest: overloads, references that need Alive(), events and the effect
// map.
void RegisterCameraShots() {
  wf::TypeBuilder<Mgr>("CameraShotMgr")
      .Method<&Instance>("Instance")
      .Method<&ShotId>("GetCameraShotId")
      .MethodOf<&PreviewById>("PreviewCameraShot")
      .MethodOf<&PreviewByMap>("PreviewCameraShot")
      .MethodOf<&PreviewQueued>("PreviewCameraShot")
      .MethodOf<&PreviewInEditor>("previewInEditor")
      .Method<&Mgr::Execute>("Execute")
      .Method<&Mgr::OnEnd>("OnEnd")
      .Method<&Mgr::Open>("Open")
      .Method<&Mgr::Close>("Close")
      .Method<&Mgr::ClosePeak>("ClosePeak")
      .MethodOf<&Jump>("JumpAllStory")
      .Method<&Mgr::isCameraShotSkillFit>("isCameraShotSkillFit")
      .MethodOf<&EffectDic>("get_effectDic")
      .MethodOf<&SetEffectDic>("set_effectDic")
      .Method<&WaitTimeComplete>("get_WAITTIME_COMPLETE")
      .Method<&ActionDone>("get_ACTION_DONE")
      .Method<&SkillDone>("get_SKILL_DONE")
      .Method<&StartAniComplete>("get_START_ANI_COMPLETE")
      .Field("isEditorRun", &Mgr::isEditorRun)
      .Field("isCameraShotRunning", &Mgr::isCameraShotRunning)
      .Field("curEffectid", &Mgr::curEffectid);

  using H = CameraShotHelper;
  wf::TypeBuilder<H>("CameraShotHelper")
      .Method<&HelperInstance>("get_instance")
      .Method<&H::Preview>("Preview")
      .Method<&H::gameSpeedCtrl>("gameSpeedCtrl")
      .Method<&H::brightChange>("brightChange")
      .Method<&H::circleAction>("circleAction")
      .Method<&H::circleAction_default>("circleAction_default")
      .Method<&H::circleAction_Effect>("circleAction_Effect")
      .Method<&H::lineMoveCtrl>("lineMoveCtrl")
      .Method<&H::Clear>("Clear")
      .Field("cameraBezier", &H::cameraBezier)
      .Field("IsOpeningMoveUpdate", &H::IsOpeningMoveUpdate)
      .Field("isCircleCameraMoving", &H::isCircleCameraMoving)
      .Field("isLineRunning", &H::isLineRunning)
      .Field("isBrightChange", &H::isBrightChange)
      .Field("isCtrlGameSpeed", &H::isCtrlGameSpeed);

  // The numbers are written out here and not read from a C++ enum, so reordering the entries is
  // harmless but changing a number changes what scripts mean by it. Each entry has the name of a
  // CameraBezier field registered below.
  wf::EnumBuilder("SetType")
      .Entry("points", 0)
      .Entry("rotations", 1)
      .Entry("speed", 2)
      .Entry("focus", 3)
      .Entry("smooth", 4)
      .Entry("view", 5)
      .Entry("bright", 6)
      .Entry("orthographic", 7)
      .Entry("isHero", 8);
  using B = CameraBezier;
  // The fields are bound directly to the component, so a script's write takes effect without a
  // call in between that could check it.
  wf::TypeBuilder<B>("CameraBezier")
      .Method<&B::CheckDefault>("CheckDefault")
      .Method<&B::CheckProcess>("CheckProcess")
      .Method<&B::Move>("Move")
      .Method<&B::Plot>("Plot")
      .Field("points", &B::points)
      .Field("rotations", &B::rotations)
      .Field("speed", &B::speed)
      .Field("focus", &B::focus)
      .Field("isHero", &B::isHero)
      .Field("smooth", &B::smooth)
      .Field("view", &B::view)
      .Field("orthographic", &B::orthographic)
      .Field("rotSpeed", &B::rotSpeed)
      .Field("isClockWise", &B::isClockWise)
      .Field("isConstant", &B::isConstant)
      .Field("bright", &B::bright)
      .Field("cameraShotDoneId", &B::cameraShotDoneId)
      .Field("isStopCameraShot", &B::isStopCameraShot)
      .Field("isAllDown", &B::isAllDown);

  using P = CameraAnimationMgr;
  // OnAwake goes through an adapter for its object reference. IsPlaying has a getter only, so
  // scripts start and stop the patrol with Play and Stop.
  wf::TypeBuilder<P>("CameraAnimationMgr")
      .MethodOf<&PatrolAwake>("OnAwake")
      .Method<&P::Play>("Play")
      .Method<&P::Stop>("Stop")
      .Property<&P::IsPlaying>("IsPlaying")
      .Field("holderObject", &P::holderObject)
      .Field("objAnimator", &P::objAnimator)
      .Method<&ConstantText<&P::PATH>>("get_PATH")
      .Method<&ConstantText<&P::CAMERA_PATROL_PLAY_END>>("get_CAMERA_PATROL_PLAY_END")
      .Method<&ConstantText<&P::CAMERA_PATROL_PLAY_START>>("get_CAMERA_PATROL_PLAY_START");
  // Just one method is open to scripts on this type, and no fields.
  wf::TypeBuilder<CameraAnimation>("CameraAnimation").Method<&CameraAnimation::PlayAnimationEnd>("PlayAnimationEnd");
}

}  // namespace game::bindings
