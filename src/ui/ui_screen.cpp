// What follows the screen's size: the UI root's design height, the scene camera's distance, the full-screen mask,
// and the notice of a size change that they hear.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/edebug.h"
#include "core/event_bus.h"
#include "fight/update_tick.h"
#include "platform/base/application.h"
#include "platform/base/device.h"
#include "platform/base/type_info.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/widgets/ui_sprite.h"
#include "platform/widgets/ui_widget.h"
#include "ui/ui_scene_camera.h"
#include "ui/ui_widgets.h"

namespace game {
namespace {

// 16:9. DistanceFor tests for strictly wider, so a 1920 x 1080 screen keeps its default distance.
constexpr float kWide = 1.7777778f;

struct PnlDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<UIPnl>("UIPnl").Method<&UIPnl::SetData>("SetData").info();
};
struct RootScaleDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<UIRootScale>("UIRootScale")
                                  .Field("aspectRatioHeight", &UIRootScale::aspectRatioHeight)
                                  .Field("aspectRatioWidth", &UIRootScale::aspectRatioWidth)
                                  .Field("runOnlyOnce", &UIRootScale::runOnlyOnce)
                                  .Field("shang", &UIRootScale::shang)
                                  .Field("xia", &UIRootScale::xia)
                                  .info();
};
struct MaskDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<FullMask>("FullMask").info();
};
struct SceneCameraDescription {
  const wf::TypeInfo* info = &wf::TypeBuilder<UISceneCamera>("UISceneCamera").info();
};

// The toolkit's notice of a new screen size: listeners hear it on the first frame the size differs.
class ScreenWatch : public IZUpdate {
 public:
  // Components add themselves in Awake and are not taken out when destroyed; dead references are
  // dropped at the next size change.
  std::vector<wf::Ref<UIRootScale>> roots;
  std::vector<wf::Ref<UISceneCamera>> cameras;
  // The size at creation is the baseline. It raises no notice, as the components fit themselves to
  // it when they start.
  int width = wf::Screen::width(), height = wf::Screen::height();
  void ZUpdate() override {
    if (wf::Screen::width() == width && wf::Screen::height() == height) return;
    width = wf::Screen::width(), height = wf::Screen::height();
    std::erase_if(roots, [](auto& r) { return !r; });
    std::erase_if(cameras, [](auto& c) { return !c; });
    for (auto r : roots)
      if (UIRootScale* root = r.Alive()) root->OnResize();
    for (auto c : cameras)
      if (UISceneCamera* cam = c.Alive(); cam && cam->enabled()) cam->Adjust();
  }
};
// Makes the watch at the first registration and adds it to AllUpdate just once, so all components
// share one size check.
struct ScreenWatchState {
  std::shared_ptr<ScreenWatch> watch;
  ScreenWatch& Get() {
    if (!watch) {
      watch = std::make_shared<ScreenWatch>();
      AllUpdate::AddUpdate(watch);
    }
    return *watch;
  }
};

}  // namespace

// The lookup is by string, so the name given to WF_UI_SCRIPTED must match the registered one; a
// mismatch shows only at run time.
const wf::TypeInfo* ScriptedType(const char* name) { return wf::TypeRegistry::Instance().Find(name); }

const wf::TypeInfo& UIPnl::Type() { return *wf::Lazy<PnlDescription>().info; }
const wf::TypeInfo& UIRootScale::Type() { return *wf::Lazy<RootScaleDescription>().info; }
const wf::TypeInfo& FullMask::Type() { return *wf::Lazy<MaskDescription>().info; }
const wf::TypeInfo& UISceneCamera::Type() { return *wf::Lazy<SceneCameraDescription>().info; }

void UIPnl::Awake() {
  EDebug::Log("UIPnl");
  panel = wf::Ref<wf::UIPanel>(GetComponent<wf::UIPanel>());
}

void UIPnl::SetData(const wf::ValueArray& datas) {
  if (datas.empty()) return;
  // The first value is a base depth and the panel goes one above it: 10 gives 11. The depth is
  // kept even when there is no panel.
  depth = datas[0].AsInt() + 1;
  if (wf::UIPanel* p = panel.Alive()) p->set_depth(depth);
}

// A screen narrower than the design gets a taller root, so the design's full width still fits:
// 1920 x 1080 on 1280 x 1024 gives 1920 / 1.25 = 1536. Wider screens keep the design height, as do
// sizes of zero or less, which would break the division.
int UIRootScale::ManualHeight(int designWidth, int designHeight, int screenWidth, int screenHeight) {
  if (designHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return designHeight;
  const float design = static_cast<float>(designWidth) / static_cast<float>(designHeight);
  const float screen = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  if (design > screen) return static_cast<int>(std::floor(static_cast<float>(designWidth) / screen));
  return designHeight;
}

void UIRootScale::Awake() { wf::Lazy<ScreenWatchState>().Get().roots.emplace_back(this); }

void UIRootScale::Start() {
  // Climbs from this object to the nearest UIRoot. If there is none, Adapt leaves the height alone
  // and does the rest.
  for (wf::Transform* t = &transform(); t && !mRoot; t = t->parent())
    mRoot = wf::Ref<wf::UIRoot>(t->gameObject().GetComponent<wf::UIRoot>());
  Adapt();
  mStarted = true;
}

void UIRootScale::OnResize() {
  // Without runOnlyOnce, Update already adapts every frame. With it, Adapt has disabled the
  // component, so this notice is what fits it again. Before Start the root has not been looked up
  // yet.
  if (mStarted && runOnlyOnce) Adapt();
}

void UIRootScale::Adapt() {
  if (wf::UIRoot* root = mRoot.Alive())
    root->manualHeight = ManualHeight(aspectRatioWidth, aspectRatioHeight, wf::Screen::width(), wf::Screen::height());
  if (runOnlyOnce) set_enabled(false);
  // The colliders of both bars take the widgets' current size, so the touch area matches the
  // picture.
  for (auto* bar : {shang.Alive(), xia.Alive()})
    if (bar)
      if (auto* box = bar->gameObject().GetComponent<wf::BoxCollider>())
        box->set_size({static_cast<float>(bar->width()), static_cast<float>(bar->height()), 0});
  // Sent at the end of every Adapt, changed size or not, so listeners must bear repeats.
  ZEventCenter::DispatchEvent(ZEvent("Screen_Size_Changed"));
}

float UISceneCamera::DistanceFor(float aspect, float defaultZ) {
  // Wide screens ignore defaultZ: just past 16:9 the result is about 94, and at an aspect of
  // 2.1653 it is about 86.
  if (aspect > kWide) return (aspect - kWide) / -0.38755557f * 8 + 94;
  return defaultZ;
}

void UISceneCamera::Awake() {
  // ScreenWatch skips disabled cameras, so outside the editor the Adjust below is the one that
  // sets the distance.
  set_enabled(wf::Device::Instance().isEditor());
  // Must be read before Adjust overwrites z; otherwise a wide screen's distance would be taken for
  // the default.
  defaultZ = transform().localPosition().z;
  wf::Lazy<ScreenWatchState>().Get().cameras.emplace_back(this);
  Adjust();
}

// Nothing to unregister: ScreenWatch drops the dead reference itself.
void UISceneCamera::OnDestroy() {}

void UISceneCamera::Adjust() {
  mWidth = wf::Screen::width();
  mHeight = wf::Screen::height();
  // No height, no aspect: the camera stays where it is.
  if (mHeight <= 0) return;
  wf::Vector3 p = transform().localPosition();
  p.z = DistanceFor(static_cast<float>(mWidth) / static_cast<float>(mHeight), defaultZ);
  transform().set_localPosition(p);
}

void FullMask::Start() {
  transform().set_localScale({1, 1, 1});
  transform().set_localPosition({0, 0, 0});
  auto panels = wf::UIPanel::list();
  if (auto* widget = GetComponent<wf::UIWidget>(); widget && !panels.empty()) {
    widget->updateAnchors =
        wf::Device::Instance().isEditor() ? wf::UIAnchorUpdate::OnUpdate : wf::UIAnchorUpdate::OnStart;
    // Anchors to the first panel in the list and reaches 400 units past each of its edges.
    widget->SetAnchor(&panels.front()->transform(), -400, -400, 400, 400);
    widget->set_enabled(false);
    widget->set_enabled(true);
    widget->UpdateAnchors();
  }
  // The work is done once, in Start.
  set_enabled(false);
}

}  // namespace game
