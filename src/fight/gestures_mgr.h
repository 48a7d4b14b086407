// The fight's touch control: a tap on an enemy makes the hero team focus on it, a tap on the ground walks the
// captain (or the whole team) there under a marker, a double tap makes that walk a run, and a pinch (the wheel on a
// desktop) zooms the battle camera by narrowing its field of view. One component of the fight scene, disabled
// until the scene has loaded. Sources by concern:
//   gestures_mgr.cpp      life, the zoom and the pinch
//   gestures_mgr_tap.cpp  taps: what they hit, the captain's path and the marker
#pragma once

#include <cstdint>
#include <vector>

#include "core/event_bus.h"
#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {
class ParticleSystem;
class Path;
struct PinchGesture;
struct TapGesture;
}  // namespace wf

namespace game {

class Hero;

class GesturesMgr : public wf::Component {
 public:
  // The live component, none after it is destroyed.
  static GesturesMgr* instance();

  // Engine layers the taps look at. The terrain objects share their layer with the ground-height rule.
  static constexpr const char* kUnitLayer = "Player";
  static constexpr const char* kGroundLayer = "Ground";

  float zoomSpeed = 5;  // zoom units per centimetre of pinch
  float minZoomAmount = 0;
  float maxZoomAmount = 50;
  float SmoothSpeed = 4;
  bool isAllowPinch = false;
  float defaultFov = 0;
  float idealZoomAmount = 0;
  float zoomAmount = 0;
  bool isDoubleClick = false;
  bool isPinch = false;
  wf::Ref<wf::ParticleSystem> clickEff;
  std::vector<wf::Vector3> captainPositions;  // the ground point of the move in progress; at most one

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The tap logic, for the script layer as well: a screen point in pixels from the bottom left.
  void OnTap(wf::Vector2 pos);
  void SetPinch(bool isAllow) { isAllowPinch = isAllow; }
  void SetZoomAmount(float min, float max);

  float ZoomAmount() const { return zoomAmount; }
  void set_ZoomAmount(float value);
  float IdealZoomAmount() const { return idealZoomAmount; }
  void set_IdealZoomAmount(float value);
  float ZoomPercent() const;
  float DefaultFov() const { return defaultFov; }
  void set_DefaultFov(float value) { defaultFov = value; }

  // The recogniser's handlers.
  void OnTapGesture(const wf::TapGesture& tap);
  void OnDoubleTapGesture(const wf::TapGesture& tap);
  void OnPinchGesture(const wf::PinchGesture& pinch);
  // The captain's path search for a ground tap has answered.
  void OnPathComplete(wf::Path* path);

  void OnSceneLoadOK(ZEvent& ev);

 private:
  bool TapAccepted() const;
  bool TapUnit(wf::Vector3 origin, wf::Vector3 direction);
  void TapGround(wf::Vector3 origin, wf::Vector3 direction);
  void DropStaleRequest();
  void MoveHeroes(Hero& captain, wf::Vector3 destination);
  void ShowMarker(wf::Vector3 destination);
  void Hook(bool on);
  static std::uint32_t GroundMask();

  wf::Ref<Hero> requestedOf_;  // the captain whose search the stored point waits for
};

}  // namespace game
