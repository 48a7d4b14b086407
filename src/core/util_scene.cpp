// Util's ground height, character-shader swap, image files, curves, vibration and the panel springs.
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/event_bus.h"
#include "core/util.h"
#include "platform/base/application.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace game {

namespace {

// One ready flag per direction, so an up event never holds back a down event. True means the next
// call may raise its event.
struct PanelSprings {
  bool panelUp = true;
  bool panelDown = true;
};

// Raises the event unless it did within the last second; the guard re-arms on scaled time.
void Spring(bool PanelSprings::*guard, const char* eventName) {
  auto& springs = wf::Lazy<PanelSprings>();
  if (!(springs.*guard)) return;
  // The flag drops before the dispatch, so a listener that triggers the same spring again returns
  // at the check above instead of recursing.
  springs.*guard = false;
  ZEventCenter::DispatchEvent(ZEvent(eventName));
  // The delayed call looks the flags up again through the member pointer rather than keeping the
  // reference from this call for a second.
  BehaviourUtil::DelayCall(1.0f, [guard] { wf::Lazy<PanelSprings>().*guard = true; });
}

}  // namespace

float Util::GetYPos(wf::Vector3 position) {
  wf::RaycastHit hit;
  std::uint32_t ground = wf::Layers::GetMask({"Ground", "Ground2", kTerrainObjectLayer});
  // The ray starts 100 above the point, so ground up to that height over it is still found. A hit
  // at height 7 gives 7.1; a miss leaves the height as it came in.
  if (wf::Physics::Raycast(position + wf::Vector3(0, 100, 0), {0, -1, 0}, hit, wf::kInfinity, ground))
    return hit.point.y + 0.1f;
  return position.y;
}

wf::Vector3 Util::GetPhysicsPos(wf::Vector3 position) { return {position.x, GetYPos(position), position.z}; }

void Util::ChangeShader(wf::SceneObject* obj, wf::Color color, std::string_view newShaderName,
                        std::string_view oldshaderName) {
  if (!obj) return;
  wf::Shader* shader = wf::Shader::Find(newShaderName);
  for (auto* renderer : obj->GetComponentsInChildren<wf::SkinnedMeshRenderer>()) {
    wf::Material* old = renderer->sharedMaterial();
    // The test reads the shared material, so a renderer that does not match is skipped before its
    // own copy is asked for.
    if (!old || !old->shader() || old->shader()->name() != oldshaderName) continue;
    // The renderer's own copy of its material takes the new look; the shared one stays as it was.
    wf::Material* own = renderer->material();
    own->set_shader(shader);
    own->SetColor("_Color", color);
  }
}

std::shared_ptr<wf::Texture2D> Util::ReadTexture2D(std::string_view imgPath) {
  try {
    auto bytes = wf::ReadFile(std::string(imgPath));
    // An unreadable file and a file that is no image both return null without a log line here;
    // other exceptions are logged below and also end as null.
    if (!bytes) return nullptr;
    auto texture = std::make_shared<wf::Texture2D>();
    try {
      texture->LoadImage(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), std::string(imgPath));
    } catch (const wf::Error&) {
      return nullptr;  // not an image: the texture goes with its last owner
    }
    return texture;
  } catch (const std::exception& ex) {
    EDebug::LogError(ex.what());
    return nullptr;
  }
}

wf::Vector3 Util::CalculateCubicBezierPoint(float t, wf::Vector3 p0, wf::Vector3 p1, wf::Vector3 p2) {
  float u = 1 - t;
  // Three points make this a quadratic curve. The weights add up to 1: t = 0.5 gives 0.25, 0.5 and
  // 0.25, while t = 0 and t = 1 give p0 and p2 exactly.
  return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

std::vector<wf::Vector3> Util::GetBeizerList(wf::Vector3 startPoint, wf::Vector3 controlPoint, wf::Vector3 endPoint,
                                             std::int32_t segmentNum) {
  std::vector<wf::Vector3> points;
  if (segmentNum <= 0) return points;
  points.reserve(static_cast<std::size_t>(segmentNum));
  // Counting from 1 leaves the start point out and ends on the end point: four segments give t =
  // 0.25, 0.5, 0.75 and 1.
  for (std::int32_t i = 1; i <= segmentNum; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segmentNum);
    wf::Vector3 p = CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint);
    points.push_back(p);
    wf::AppLog::Instance().Info(wf::Value(p).ToText());
  }
  return points;
}

void Util::MobileVebrate() { wf::Device::Instance().Vibrate(); }

void Util::PanelUp() { Spring(&PanelSprings::panelUp, "EV_TANHUANG_UP"); }
void Util::PanelDown() { Spring(&PanelSprings::panelDown, "EV_TANHUANG_DOWN"); }

}  // namespace game
