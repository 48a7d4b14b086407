/*
 * Swaps the scene's cameras for a patrol camera and back. OnAwake records the cameras with their
 * enabled state and prepares the patrol object switched off; Play turns the recorded cameras off
 * and the patrol on, and Stop reverses both. The end of the animation is only announced as an
 * event, so its listener has to call Stop.
 */
#include "presentation/camera_animation_mgr.h"

#include "core/edebug.h"
#include "core/event_bus.h"
#include "core/scene_node.h"
#include "fight/fight_assets.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace game {

// Inactive cameras are recorded as well, in both the active and the persistent scene, each with
// its present enabled flag.
std::vector<BAMCameras> RecordSceneCameras() {
  std::vector<BAMCameras> out;
  wf::SceneWorld& world = wf::SceneWorld::Instance();
  for (wf::Scene* scene : {&world.activeScene(), &world.persistentScene()})
    for (wf::SceneObject* root : scene->GetRootGameObjects())
      for (wf::Camera* camera : root->GetComponentsInChildren<wf::Camera>(true))
        out.push_back({wf::Ref<wf::Camera>(camera), camera->enabled()});
  return out;
}

void CameraAnimationMgr::OnAwake(wf::SceneObject* go, const std::string& aniName) {
  holderObject = wf::Ref<wf::SceneObject>(go);
  if (go) go->set_name("CameraAniamtionMgr");
  // Recorded before the patrol object is made, so that its camera is not in the list and Play does
  // not switch it off.
  cameraList = RecordSceneCameras();
  // An aniName of "win" gives "Misc/patrolCamera/win.prefab".
  const std::string path = wf::ReplaceAll(PATH, "{0}", aniName);
  auto* patrol = FightAssets::GetLoadedAsset<wf::TemplateAsset>(path);
  if (!patrol) {
    EDebug::LogWarning("patrol camera not loaded: " + path);
  } else if (wf::SceneObject* made = patrol->Instantiate()) {
    SceneNodeHierarchy::ChangeParent(made, go, true);
    made->set_name("Camera");
    made->SetActive(false);
    objAnimator = wf::Ref<wf::SceneObject>(made);
  }
  isPlaying_ = false;
}

void CameraAnimationMgr::Play() {
  wf::SceneObject* patrol = objAnimator.Alive();
  if (!patrol) {
    ZEventCenter::DispatchEvent(ZEvent(CAMERA_PATROL_PLAY_END));
    return;
  }
  for (auto& entry : cameraList)
    if (wf::Camera* camera = entry.camera.Alive()) camera->set_enabled(false);
  patrol->SetActive(true);
  isPlaying_ = true;
}

void CameraAnimationMgr::Stop() {
  // Each camera gets its recorded state back, so one that was off before stays off. Cameras
  // destroyed meanwhile are skipped.
  for (auto& entry : cameraList)
    if (wf::Camera* camera = entry.camera.Alive()) camera->set_enabled(entry.initEnable);
  if (wf::SceneObject* patrol = objAnimator.Alive()) patrol->SetActive(false);
  isPlaying_ = false;
}

void CameraAnimationMgr::OnDestroy() {
  if (wf::SceneObject* holder = holderObject.Alive()) wf::Destroy(holder);
  holderObject = nullptr;
  objAnimator = nullptr;
  cameraList.clear();
  isPlaying_ = false;
}

void CameraAnimation::PlayAnimationEnd() {
  ZEventCenter::DispatchEvent(ZEvent(CameraAnimationMgr::CAMERA_PATROL_PLAY_END));
}

const wf::TypeInfo* CameraAnimation::GetTypeInfo() const {
  return wf::TypeRegistry::Instance().Find("CameraAnimation");
}

}  // namespace game
