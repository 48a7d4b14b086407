// The touch control's life with the fight scene, the zoom and the pinch.
#include "fight/gestures_mgr.h"

#include <algorithm>

#include "combat/units/hero.h"
#include "core/edebug.h"
#include "core/scene_node.h"
#include "fight/fight_assets.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "platform/assets/asset_bundle.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/input/gestures.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"

namespace game {

namespace {
constexpr const char* kSceneLoadOK = "SCENE_LOAD_OK";
constexpr const char* kMarkerPath = "Effect/dianji.prefab";
constexpr const char* kMarkerName = "dianji";
// Keeps the field of view above zero: a default of 40 with a zoom of 50 would give -10, and 0.1 is
// used instead.
constexpr float kMinFov = 0.1f;

struct GesturesStatics {
  wf::Ref<GesturesMgr> instance;
};
GesturesStatics& Statics() { return wf::Lazy<GesturesStatics>(); }
}  // namespace

GesturesMgr* GesturesMgr::instance() { return Statics().instance.Alive(); }

void GesturesMgr::Awake() {
  Statics().instance = wf::Ref<GesturesMgr>(this);
  if (auto* marker = FightAssets::GetLoadedAsset<wf::TemplateAsset>(kMarkerPath)) {
    wf::SceneObject* copy = marker->Instantiate();
    // Without an "Effects" object the copy stays where Instantiate put it and still serves as the
    // marker.
    if (wf::SceneObject* effects = wf::SceneObject::Find("Effects"))
      copy->transform().SetParent(&effects->transform(), false);
    wf::SceneObject* child = SceneNodeVisitor::FindChild(copy, kMarkerName);
    clickEff = wf::Ref<wf::ParticleSystem>(child ? child->GetComponent<wf::ParticleSystem>() : nullptr);
    if (auto* ps = clickEff.Alive()) {
      ps->playOnAwake = false;  // it would start by itself on its first frame
      ps->Stop();
    }
  }
  if (!clickEff) EDebug::LogWarning("GesturesMgr: Effect/dianji.prefab gives no marker, ground taps show none");
  set_enabled(false);  // nothing to steer until the scene has loaded
  isAllowPinch = true;
  ZEventCenter::AddEventListener(kSceneLoadOK, EventFunc<ZEvent>::Bind<&GesturesMgr::OnSceneLoadOK>(this));
  // The handlers are hooked while the component is still disabled; TapAccepted tests enabled() and
  // so turns early taps away.
  Hook(true);
}

void GesturesMgr::OnSceneLoadOK(ZEvent&) {
  set_enabled(true);
  // One load is enough to enable the component. OnDestroy removes the listener too, for a
  // component that goes before its scene has loaded.
  ZEventCenter::RemoveEventListener(kSceneLoadOK, EventFunc<ZEvent>::Bind<&GesturesMgr::OnSceneLoadOK>(this));
}

void GesturesMgr::Start() {
  isDoubleClick = false;
  isPinch = false;
  // The unzoomed view from which set_ZoomAmount subtracts, so it has to be read before any zoom
  // has narrowed the camera.
  if (wf::Camera* camera = wf::Camera::main()) defaultFov = camera->fieldOfView;
}

void GesturesMgr::Update() {
  if (!isPinch) return;
  // Covers a share of the remaining distance in each frame: at 0.05 s and speed 4 the share is
  // 0.2, so a zoom of 0 with a goal of 10 goes to 2, then to 3.6. The clamp stops a long frame
  // from overshooting the goal.
  const float t = wf::Clamp01(wf::Clock::Instance().deltaTime() * SmoothSpeed);
  set_ZoomAmount(zoomAmount + (idealZoomAmount - zoomAmount) * t);
}

void GesturesMgr::OnDestroy() {
  ZEventCenter::RemoveEventListener(kSceneLoadOK, EventFunc<ZEvent>::Bind<&GesturesMgr::OnSceneLoadOK>(this));
  Hook(false);
  // A search may still be running; its answer must not call into a destroyed component.
  if (Hero* captain = requestedOf_.Alive())
    captain->RemovePathCallback(wf::Seeker::PathCallback::Bind<&GesturesMgr::OnPathComplete>(this));
  // A newer component may have put itself here in its Awake, and its entry has to stay.
  if (Statics().instance.Raw() == this) Statics().instance = {};
}

void GesturesMgr::Hook(bool on) {
  // The recogniser is made on first use; at tear-down of the whole game it may be gone already.
  if (!on && !wf::Application::Current().Find<wf::Gestures>()) return;
  auto& gestures = wf::Gestures::Instance();
  const auto tap = wf::Gestures::TapHandler::Bind<&GesturesMgr::OnTapGesture>(this);
  const auto doubleTap = wf::Gestures::TapHandler::Bind<&GesturesMgr::OnDoubleTapGesture>(this);
  const auto pinch = wf::Gestures::PinchHandler::Bind<&GesturesMgr::OnPinchGesture>(this);
  if (on) {
    gestures.AddTapListener(tap);
    gestures.AddDoubleTapListener(doubleTap);
    gestures.AddPinchListener(pinch);
    return;
  }
  gestures.RemoveTapListener(tap);
  gestures.RemoveDoubleTapListener(doubleTap);
  gestures.RemovePinchListener(pinch);
  // The recogniser is shared and can outlive this component, so a filter left on it would go on
  // acting after the fight.
  gestures.ClearGlobalTouchFilter();
}

// ---- Zoom. ----

void GesturesMgr::SetZoomAmount(float min, float max) {
  minZoomAmount = min;
  maxZoomAmount = max;
}

// A larger zoom means a narrower view: with a default of 60, a zoom of 20 sets the field of view
// to 40. The camera changes at once, without smoothing.
void GesturesMgr::set_ZoomAmount(float value) {
  zoomAmount = wf::Clamp(value, minZoomAmount, maxZoomAmount);
  if (wf::Camera* camera = wf::Camera::main()) camera->fieldOfView = std::max(defaultFov - zoomAmount, kMinFov);
}

// Moves only the goal; the camera follows in Update while isPinch is set.
void GesturesMgr::set_IdealZoomAmount(float value) { idealZoomAmount = wf::Clamp(value, minZoomAmount, maxZoomAmount); }

// A fraction from 0 to 1 in spite of the name: a zoom of 20 in the range 0 to 50 gives 0.4.
float GesturesMgr::ZoomPercent() const {
  if (maxZoomAmount <= minZoomAmount) return 0;  // no range to be part of
  return (zoomAmount - minZoomAmount) / (maxZoomAmount - minZoomAmount);
}

// ---- Gestures. ----

void GesturesMgr::OnPinchGesture(const wf::PinchGesture& pinch) {
  if (pinch.fingerCount < 2 || !isAllowPinch) return;
  // The checkpoint's zoom switch: a fight whose checkpoint closes the zoom takes no pinch.
  GameMgr* mgr = GameMgr::instance();
  if (!mgr || !mgr->isCameraScale) return;
  // Added to the goal and not to the current zoom, so quick pinches add up while the camera still
  // lags. At zoomSpeed 5, a spread of 2 cm moves a goal of 10 to 20.
  set_IdealZoomAmount(idealZoomAmount + zoomSpeed * pinch.deltaCm);
  // Stays set after the fingers lift, so the easing can finish; a completed ground move clears it.
  isPinch = true;
}

// Moves nobody by itself: OnPathComplete hands the flag to the next move and then clears it.
void GesturesMgr::OnDoubleTapGesture(const wf::TapGesture&) { isDoubleClick = true; }

}  // namespace game
