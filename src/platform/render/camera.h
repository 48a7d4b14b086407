// Cameras draw in order of depth, each into the window or its render texture, through its viewport and culling
// mask.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {

class RenderTexture;

enum class CameraClear : std::uint8_t { SolidColor, Depth, Nothing };

struct ViewRect {
  float x = 0, y = 0, width = 1, height = 1;  // fractions of the target, from the bottom left
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  std::uint32_t cullingMask = 0xffffffffu;
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  ViewRect rect;
  Ref<RenderTexture> targetTexture;

  // The first enabled camera tagged "MainCamera"; null when none.
  static Camera* main();
  // Every enabled camera on an active object, in draw order (depth, then creation).
  static std::vector<Camera*> allCameras();

  // Pixel size of what it draws into; the screen's when it has no target texture.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 worldToCameraMatrix() const;
  // Screen points are in pixels from the bottom left, z the distance from the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // A ray from the camera through a screen point: origin and unit direction.
  void ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const;

  void OnEnable() override;
  void OnDisable() override;
};

// The size of the screen (window or offscreen surface) in pixels.
struct Screen {
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace wf
