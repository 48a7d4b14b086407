// A camera path of a camera shot: the camera runs a smooth curve through the step's points, turning by the
// points' rotations or towards their focus units, with their field of view or orthographic size. Once at its last
// point, or stopped, it raises "CAMERASHOT_MOVE_COMPLETE" on every physics step until the next path replaces it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace game {

enum class SetType : std::int32_t {
  points = 0,
  rotations = 1,
  speed = 2,
  focus = 3,
  smooth = 4,
  view = 5,
  bright = 6,
  orthographic = 7,
  isHero = 8,
};

class CameraBezier : public wf::Component {
 public:
  static constexpr const char* MOVE_COMPLETE = "CAMERASHOT_MOVE_COMPLETE";

  std::vector<wf::Vector3> points;
  std::vector<wf::Vector3> rotations;
  std::vector<float> speed;  // milliseconds
  std::vector<wf::Ref<wf::SceneObject>> focus;
  std::vector<std::int32_t> isHero;
  std::vector<float> smooth;
  std::vector<float> view;
  std::vector<float> orthographic;  // -1: perspective
  std::vector<float> rotSpeed;      // milliseconds
  std::vector<std::int32_t> isClockWise;
  std::vector<std::int32_t> isConstant;
  std::vector<float> bright;

  std::int32_t cameraShotDoneId = 0;
  bool isStopCameraShot = false;
  bool isAllDown = false;
  bool isLerp = true;
  float lerpInterval = 0.08f;
  float defaultSpeed = 1000, defaultSmooth = 1, defaultView = 51.2f, defaultOrthographic = -1;
  float time = 0, time2 = 0;
  std::int32_t time_I = 0;
  float time_F = 0;
  std::int32_t pt = 0;
  std::int32_t timeInt = 0;
  float newTime = 0;
  bool isRoted = false;

  // A -1 takes the default of its list; other values (and every focus) pass unchanged.
  float CheckDefault(float value, SetType str) const;
  void CheckProcess();
  void Move();
  wf::Vector3 Plot(float t) const;

  void Start() override;
  void FixedUpdate() override;

 private:
  int count() const { return static_cast<int>(points.size()); }
  int Segment() const;  // the point the current segment runs to
  wf::Vector3 P(int k) const;
  void Lens(int i);
  void Turn(int i);
};

}  // namespace game
