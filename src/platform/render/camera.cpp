/*
 * Tracks the enabled cameras and converts between world space and pixels. Enabling and disabling
 * edit a shared list, which allCameras filters and sorts for drawing and main searches by tag. The
 * conversions all combine the projection and view matrices with the pixel size, which comes from
 * the target texture or else from the shared screen size.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/application.h"
#include "platform/render/mesh.h"

namespace wf {

namespace {
struct CameraList {
  std::vector<Ref<Camera>> cameras;  // in order of enabling
};
struct ScreenSize {
  int width = 1280, height = 720;
};
}  // namespace

int Screen::width() { return Lazy<ScreenSize>().width; }
int Screen::height() { return Lazy<ScreenSize>().height; }
void Screen::SetSize(int width, int height) {
  Lazy<ScreenSize>().width = std::max(1, width);
  Lazy<ScreenSize>().height = std::max(1, height);
}

void Camera::OnEnable() {
  auto& list = Lazy<CameraList>().cameras;
  if (std::find(list.begin(), list.end(), Ref<Camera>(this)) == list.end()) list.emplace_back(this);
}

void Camera::OnDisable() {
  auto& list = Lazy<CameraList>().cameras;
  list.erase(std::remove(list.begin(), list.end(), Ref<Camera>(this)), list.end());
}

std::vector<Camera*> Camera::allCameras() {
  auto& list = Lazy<CameraList>().cameras;
  std::erase_if(list, [](const Ref<Camera>& c) { return !c; });
  std::vector<Camera*> out;
  for (auto& c : list)
    if (c->isActiveAndEnabled()) out.push_back(c.Alive());
  // A stable sort keeps cameras of equal depth in the order they were enabled; one that is
  // switched off and on again moves behind its equals.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

// With several tagged cameras, the one with the lowest depth wins.
Camera* Camera::main() {
  for (Camera* c : allCameras())
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

int Camera::pixelWidth() const {
  int full = targetTexture ? targetTexture->width() : Screen::width();
  // At least one pixel, so that aspect and the screen conversions never divide by zero.
  return std::max(1, static_cast<int>(static_cast<float>(full) * rect.width));
}

int Camera::pixelHeight() const {
  int full = targetTexture ? targetTexture->height() : Screen::height();
  return std::max(1, static_cast<int>(static_cast<float>(full) * rect.height));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

// The world is left-handed with +z forward; GL's eye space looks down -z, so the view flips z.
glm::mat4 Camera::worldToCameraMatrix() const {
  return glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * transform().worldToLocalMatrix();
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1);
  glm::vec4 clip = projectionMatrix() * eye;
  // A perspective w of 0 means the point lies in the camera's own plane, where the division is
  // undefined.
  if (clip.w == 0) return {0, 0, -eye.z};
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // The view centre (0, 0) lands on x = 640 at width 1280. The returned z is measured along the
  // view axis and is negative behind the camera.
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), -eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float nx = screen.x / static_cast<float>(pixelWidth()) * 2 - 1;
  float ny = screen.y / static_cast<float>(pixelHeight()) * 2 - 1;
  glm::mat4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  // Find the depth value whose eye distance is screen.z.
  glm::vec4 eyePoint(0, 0, -screen.z, 1);
  // Depth after projection depends only on the distance along the view axis, so a point straight
  // ahead serves for every pixel.
  glm::vec4 clip = projectionMatrix() * eyePoint;
  float nz = clip.w != 0 ? clip.z / clip.w : 0;
  glm::vec4 world = inverse * glm::vec4(nx, ny, nz, 1);
  return world.w != 0 ? Vector3(world) / world.w : Vector3(world);
}

void Camera::ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
  Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, farClipPlane * 0.5f});
  // Perspective rays all start at the camera's position; orthographic ones run parallel, each from
  // its own point on the near plane.
  origin = orthographic ? nearPoint : transform().position();
  direction = Normalized(farPoint - (orthographic ? nearPoint : origin));
}

}  // namespace wf
