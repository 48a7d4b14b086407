/*
 * Finds the shared scene objects by name and keeps them for the rest of the game. Init has to come
 * first, because the overlay, the UI camera and the parent of the 3D layer all come from the UI
 * root it finds. Around a load, Reset drops the old layer, mask and heroes, and
 * SceneLoadCompleteInit finds or builds the new objects. The touch locks are separate state: a
 * change of the 2D keys is passed to the input camera at once, while the 3D keys just wait to be
 * asked through IsClick3D.
 */
#include "fight/global_go_mgr.h"

#include "core/edebug.h"
#include "core/event_bus.h"
#include "core/event_names.h"
#include "platform/assets/asset_bundle.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_template.h"
#include "platform/tween/tweener.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_sprite.h"
#include "platform/widgets/ui_widget.h"
#include "ui/ui_scene_camera.h"

namespace game {

void GlobalGOMgr::Init() {
  auto roots = wf::UIRoot::list();
  if (roots.empty()) {
    EDebug::LogError("GlobalGOMgr: no UI root in the scene");
    return;
  }
  uiroot = &roots.front()->gameObject();
  // The UI root carries the board and the notice through every scene load, as the screens above it expect.
  wf::DontDestroyOnLoad(uiroot.Raw());
  if (wf::Transform* camera = uiroot->transform().Find("Camera")) {
    uiparent = camera;
    uiInputCamera = camera->gameObject().GetComponent<wf::UICamera>();
    uiCamera = camera->gameObject().GetComponent<wf::Camera>();
  }
  // Needs uiparent from the step above; with no "Camera" child there is no overlay, and
  // PlayOverEffect does nothing.
  InitOverEffectData();
}

void GlobalGOMgr::InitOverEffectData() {
  if (!uiparent) return;
  wf::Transform* mask = uiparent->Find("Panel_over_effect/Texture_black_mask");
  if (!mask) return;
  over_effect = mask->gameObject().GetComponent<wf::UITexture>();
  if (auto* texture = over_effect.Alive()) {
    texture->set_alpha(0);
    over_tweenAlpha = mask->gameObject().GetComponent<wf::TweenAlpha>();
    if (wf::Transform* panel = mask->parent()) texture->SetAnchor(panel, -2, 0, 2, 0);
    texture->UpdateAnchors();
  }
}

void GlobalGOMgr::PlayOverEffect() {
  if (auto* tween = over_tweenAlpha.Alive()) {
    // Rewound first, since a tween that has already run to its end has nothing left to play
    // forward.
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void GlobalGOMgr::Reset() {
  // The layer hangs under the UI root, which survives scene loads, so it has to be destroyed by
  // hand or each fight would add another.
  if (auto* layer = uiby3d.Alive()) wf::Destroy(layer);
  uiby3d.Reset();
  herosGO.Reset();
  maskGO.Reset();
  if (auto* texture = over_effect.Alive()) texture->set_alpha(0);
}

void GlobalGOMgr::SceneLoadCompleteInit(int bigType) {
  if (bigType < 0) {
    herosGO = wf::SceneObject::Find("Heros");
    PlayerCamera = wf::SceneObject::Find("PlayerCamera");
    // The loop assigns only on a match; without the reset, a scene lacking this camera would keep
    // the old reference.
    SceneCamera.Reset();
    for (wf::Camera* camera : wf::Camera::allCameras())
      if (camera->gameObject().name() == "SceneCamera") SceneCamera = &camera->gameObject();  // the last one wins
    if (auto* scene = SceneCamera.Alive())
      if (!scene->GetComponent<UISceneCamera>()) scene->AddComponent<UISceneCamera>();
    // Sent last, so that listeners already find this scene's cameras in the fields.
    ZEventCenter::DispatchEvent(ZEvent(EventNameMgr::SCREEN_SIZE_CHANGED));
    return;
  }
  auto* source = wf::Resources::Load<wf::TemplateAsset>("UIBY3D");
  if (!source) {
    EDebug::LogError("GlobalGOMgr: the built-in resource \"UIBY3D\" is missing");
    return;
  }
  wf::SceneObject* layer = source->Instantiate(uiroot ? &uiroot->transform() : nullptr);
  uiby3d = layer;
  uiBy3dCamera = layer->GetComponentInChildren<wf::Camera>(true);
  if (auto* camera = uiBy3dCamera.Alive()) camera->set_enabled(false);
  int uiLayer = wf::Layers::NameToLayer("UIBY3D");
  // Adds one bit and keeps the other layers: layer 8 would add 256. The test on uiLayer keeps a
  // negative number out of the shift.
  if (auto* camera = uiCamera.Alive(); camera && uiLayer >= 0) camera->cullingMask |= 1u << uiLayer;
  // The rename must come before the lookup of the mask, whose path contains this name.
  layer->set_name("UIBY3D");
  layer->transform().set_localPosition({0, 0, 0});
  layer->transform().set_localScale({1, 1, 1});
  maskGO = wf::SceneObject::Find("UI Root/UIBY3D/3dmask");
  if (auto* mask = maskGO.Alive()) {
    if (auto* texture = mask->GetComponent<wf::UITexture>()) texture->set_enabled(true);
    // The texture is enabled but its object is inactive, so activating the object is enough to
    // show the mask.
    mask->SetActive(false);
  }
}

void GlobalGOMgr::Lock2DTouchEvent(const std::string& key) {
  // A key counts once however often it is locked, and one unlock frees it. With "a" and "b" held,
  // unlocking "a" leaves the UI input off until "b" goes too.
  key2dDic.emplace(key, key);
  ClickControl(IsClick2D());
}

void GlobalGOMgr::UnLock2DTouchEvent(const std::string& key) {
  key2dDic.erase(key);
  ClickControl(IsClick2D());
}

void GlobalGOMgr::ClickControl(bool isClick) {
  auto* input = uiInputCamera.Alive();
  if (!input) return;
  // True switches the input on even while keys are held; false switches it off only if a key is
  // held.
  bool on = isClick || IsClick2D();
  input->useMouse = on;
  input->useTouch = on;
  input->useKeyboard = on;
  input->useController = on;
}

void GlobalGOMgr::Lock3DTouchEvent(const std::string& key) { key3dDic.emplace(key, key); }

void GlobalGOMgr::UnLock3DTouchEvent(const std::string& key) { key3dDic.erase(key); }

void GlobalGOMgr::ClearLock() {
  key3dDic.clear();
  key2dDic.clear();
  // Both sets are empty by now, so the input camera is switched on to match.
  ClickControl(true);
}

}  // namespace game
