/*
 * Ties the widget toolkit into the application: the constructor hooks input routing into the scene
 * world's frame, panel drawing into the render device's overlay pass and a hit test into the
 * gestures. Draw refreshes roots and batches through UpdateAll, then draws the panels. A
 * std::exception from input or from one panel is logged, and the other panels still run.
 */
#include "platform/widgets/ui_system.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/input/gestures.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/scene/scene.h"
#include "platform/widgets/ui_events.h"
#include "platform/widgets/ui_widget.h"

namespace wf {

namespace {
void RouteInput() {
  try {
    UICamera::ProcessFrame();
  } catch (const std::exception& e) {
    AppLog::Instance().Error(std::string("UI input: ") + e.what());
  }
}
bool OverUI(Vector2 screen) { return UICamera::IsOverUI(screen); }
}  // namespace

UISystem& UISystem::Instance() { return Lazy<UISystem>(); }

UISystem::UISystem() {
  SceneWorld::Instance().AddFrameHook(Action::Bind<&RouteInput>());
  RenderDevice::Instance().AddOverlay(Action::Bind<&UISystem::Draw>(this));
  Gestures::Instance().SetUiHitTest(Gestures::UiHitTest::Bind<&OverUI>());
}

UISystem::~UISystem() {
  auto& app = Application::Current();
  // Find comes first, so that teardown touches a service only while the application still holds
  // it.
  if (app.Find<SceneWorld>()) SceneWorld::Instance().RemoveFrameHook(Action::Bind<&RouteInput>());
  if (app.Find<RenderDevice>()) RenderDevice::Instance().RemoveOverlay(Action::Bind<&UISystem::Draw>(this));
}

glm::mat4 UISystem::ScreenProjection() const {
  // One unit is one pixel: on a 1280 by 720 screen, (640, 360) lands in the centre.
  return glm::ortho(0.0f, static_cast<float>(Screen::width()), 0.0f, static_cast<float>(Screen::height()), -1e5f, 1e5f);
}

void UISystem::UpdateAll() {
  // Roots go first, since they set the position and scale that the world corners below them depend
  // on.
  for (UIRoot* root : UIRoot::list()) root->Refresh();
  for (UIPanel* p : UIPanel::list()) {
    try {
      p->UpdateBatches();
    } catch (const std::exception& e) {
      AppLog::Instance().Error(std::string("UI panel ") + p->gameObject().name() + ": " + e.what());
    }
  }
}

void UISystem::Draw() {
  UpdateAll();
  const glm::mat4 projection = ScreenProjection();
  for (UIPanel* p : UIPanel::list()) {
    try {
      p->Draw(projection);
    } catch (const std::exception& e) {
      AppLog::Instance().Error(std::string("UI panel ") + p->gameObject().name() + ": " + e.what());
    }
  }
}

}  // namespace wf
