/*
 * Maps points between the main camera's view and the UI, and keeps one shared panel object for
 * widgets. Both conversions look up the cameras on each call and give zero when either is missing.
 * GetRoot holds its panel through a reference that goes dead with the object, so a call after its
 * destruction builds a new one.
 */
#include "ui/ui3d_widget_mgr.h"

#include "platform/base/application.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_widget.h"

namespace game {
namespace {

struct WidgetRootState {
  wf::Ref<wf::SceneObject> root;
};

// The first root in the list that has an event camera wins.
wf::UICamera* EventCamera() {
  for (wf::UIRoot* root : wf::UIRoot::list())
    if (auto* cam = root->eventCamera()) return cam;
  return nullptr;
}

}  // namespace

wf::Ref<wf::SceneObject>& UI3DWidgetMgr::widgetRoot() { return wf::Lazy<WidgetRootState>().root; }

// The toolkit's world space is screen pixels from the bottom left, so the UI camera's screen point is its world point.
wf::Vector3 UI3DWidgetMgr::WorldToUI(wf::Vector3 pos) {
  wf::Camera* main = wf::Camera::main();
  if (!main || !EventCamera()) return {0, 0, 0};
  wf::Vector3 screen = main->WorldToScreenPoint(pos);
  return {screen.x, screen.y, 0};
}

wf::Vector3 UI3DWidgetMgr::UIToWorld(wf::Vector3 pos, float z) {
  wf::Camera* main = wf::Camera::main();
  if (!main || !EventCamera()) return {0, 0, 0};
  // WorldToUI drops the depth, so the way back needs z from the caller.
  return main->ScreenToWorldPoint({pos.x, pos.y, z});
}

wf::SceneObject* UI3DWidgetMgr::GetRoot() {
  wf::Ref<wf::SceneObject>& root = widgetRoot();
  if (wf::SceneObject* alive = root.Alive()) return alive;
  wf::SceneObject* made = wf::SceneObject::Create("Wideget Pool");
  wf::UICamera* cam = EventCamera();
  wf::UIRoot* uiRoot = cam ? wf::UIRoot::FindFor(cam->transform()) : nullptr;
  if (uiRoot) {
    made->transform().SetParent(&uiRoot->transform(), false);
    made->set_layer(uiRoot->gameObject().layer());
  }
  auto* panel = made->AddComponent<wf::UIPanel>();
  panel->set_depth(-10001);
  panel->sortingOrder = -10001;
  // With no UI root as parent, nothing else would carry the panel through a scene change.
  if (!uiRoot) wf::DontDestroyOnLoad(made);
  root = wf::Ref<wf::SceneObject>(made);
  return made;
}

}  // namespace game
