// The camera-shot player and its camera component, under the names scripts know them by.
#include <memory>

#include "bindings/bindings.h"
#include "core/event_bus.h"
#include "data/story_cfg.h"
#include "platform/base/type_info.h"
#include "platform/script/script_collections.h"
#include "presentation/camera_ani_cfg_mgr.h"
#include "presentation/camera_animation_mgr.h"
#include "presentation/camera_shot_helper.h"
#include "presentation/camera_shot_mgr.h"

namespace game::bindings {
namespace {

using Mgr = CameraShotMgr;

wf::Ref<Mgr> Instance() { return wf::Ref<Mgr>(&Mgr::Instance()); }
std::int32_t ShotId(std::int32_t mapId, std::int32_t cameraShotId) { return Mgr::GetCameraShotId(mapId, cameraShotId); }
void PreviewById(Mgr* m, std::int32_t id) { m->PreviewCameraShot(id); }
void PreviewByMap(Mgr* m, std::int32_t mapId, std::int32_t id) { m->PreviewCameraShot(mapId, id); }
void PreviewQueued(Mgr* m) { m->PreviewCameraShot(); }
void PreviewInEditor(Mgr* m, wf::ValueArray rows, wf::Value) {
  std::vector<cameraShotCfg*> list;
  for (const auto& row : rows) list.push_back(row.As<cameraShotCfg>());
  m->previewInEditor(list, nullptr);
}
void Jump(Mgr* m, wf::Value ev) { m->JumpAllStory(ScriptEventOf(ev)); }
wf::Value EffectDic(Mgr* m) {
  auto dict = std::make_shared<wf::ValueMap>();
  for (const auto& [id, obj] : m->effectDic) dict->entries[std::to_string(id)] = wf::Value(obj);
  return wf::Value(std::static_pointer_cast<wf::Object>(dict));
}
std::string WaitTimeComplete() { return Mgr::WAITTIME_COMPLETE; }
std::string ActionDone() { return Mgr::ACTION_DONE; }
std::string SkillDone() { return Mgr::SKILL_DONE; }
std::string StartAniComplete() { return Mgr::START_ANI_COMPLETE; }

void PatrolAwake(CameraAnimationMgr* m, wf::Ref<wf::SceneObject> go, std::string aniName) {
  m->OnAwake(go.Alive(), aniName);
}

wf::Ref<CameraShotHelper> HelperInstance() { return wf::Ref<CameraShotHelper>(CameraShotHelper::instance()); }

}  // namespace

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
      .Method<&H::gameSpeedCtrl>("gameSpeedCtrl")
      .Method<&H::brightChange>("brightChange")
      .Method<&H::Clear>("Clear")
      .Field("IsOpeningMoveUpdate", &H::IsOpeningMoveUpdate)
      .Field("isCircleCameraMoving", &H::isCircleCameraMoving)
      .Field("isLineRunning", &H::isLineRunning)
      .Field("isBrightChange", &H::isBrightChange)
      .Field("isCtrlGameSpeed", &H::isCtrlGameSpeed);

  using P = CameraAnimationMgr;
  wf::TypeBuilder<P>("CameraAnimationMgr")
      .MethodOf<&PatrolAwake>("OnAwake")
      .Method<&P::Play>("Play")
      .Method<&P::Stop>("Stop")
      .Property<&P::IsPlaying>("IsPlaying")
      .Field("holderObject", &P::holderObject)
      .Field("objAnimator", &P::objAnimator);
  wf::TypeBuilder<CameraAnimation>("CameraAnimation").Method<&CameraAnimation::PlayAnimationEnd>("PlayAnimationEnd");
}

}  // namespace game::bindings
