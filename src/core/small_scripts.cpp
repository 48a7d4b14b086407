/*
 * Small behaviours driven by the shared clock, each on its own time base. ColorChanger takes its
 * mesh once in Start; Update then recolours every vertex, with the phase taken from the virtual
 * Distance that ColorChangerVertex overrides.
 */
#include "core/small_scripts.h"

#include <cmath>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/render/renderer.h"

namespace game {

float ScriptComponentBase::time() { return wf::Clock::Instance().time(); }
float ScriptComponentBase::deltaTime() { return wf::Clock::Instance().deltaTime(); }

ShortcutsHelper& ShortcutsHelper::instance() { return wf::Lazy<ShortcutsHelper>(); }

AnQuIOSSDKMsg& AnQuIOSSDKMsg::Instance() { return wf::Lazy<AnQuIOSSDKMsg>(); }

void EffectRotate::Awake() { mTransform = wf::Ref<wf::Transform>(&transform()); }

void EffectRotate::Update() {
  if (!mTransform) return;
  float dt = wf::Clock::Instance().unscaledDeltaTime();
  // With SpeedY 90 and a frame of 0.02 s the turn is 1.8 degrees.
  mTransform->Rotate({SpeedX * dt, SpeedY * dt, SpeedZ * dt});
}

void ColorChanger::Start() {
  auto* filter = gameObject().GetComponent<wf::MeshFilter>();
  if (!filter) return;
  wf::Mesh* own = filter->mesh();  // this object's own copy, so shared meshes keep their colours
  mesh = wf::Ref<wf::Mesh>(own);
  meshColors.assign(own->vertices.size(), wf::Color{});
}

float ColorChanger::Distance(const wf::Mesh&, std::size_t) const { return wf::Magnitude(transform().position()) / 3; }

float ColorChangerVertex::Distance(const wf::Mesh& m, std::size_t vertex) const {
  return wf::Magnitude(m.vertices[vertex]);
}

void ColorChanger::Update() {
  wf::Mesh* m = mesh.Alive();
  // Distance indexes the vertices by colour position, so a mesh resized since Start is skipped, as
  // is a destroyed one.
  if (!m || meshColors.size() != m->vertices.size()) return;
  float t = wf::Clock::Instance().timeSinceLevelLoad();
  for (std::size_t i = 0; i < meshColors.size(); ++i) {
    float d = Distance(*m, i);
    // The absolute value folds each sine into 0 to 1, and the differing rates drift the channels
    // apart.
    meshColors[i] = {std::fabs(std::sin(t + d)), std::fabs(std::sin(d + 0.45f * t)), std::fabs(std::sin(d + 1.2f * t)),
                     1};
  }
  m->colors = meshColors;
  m->MarkChanged();
}

void Set60Fps::Start() { wf::Clock::Instance().set_targetFrameRate(60); }

}  // namespace game
