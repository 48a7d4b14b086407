/*
 * Describes engine components to the type registry, so that stored JSON can name them and set
 * their fields. RegisterStoredTypes first installs the lookups that turn a name into a shader,
 * font, atlas or texture, then builds one type entry per component, with LookFields adding the
 * fields that the effect renderers share. The strings given here are the names the JSON has to
 * use, so changing one breaks the scenes and templates already stored with it. NavGraphScanner,
 * one of the registered types, rebuilds the shared path graph when it awakes.
 */
#include "platform/assets/stored_types.h"

#include "platform/animation/keyed_clip.h"
#include "platform/assets/model_view.h"
#include "platform/base/type_info.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/camera_motion_blur.h"
#include "platform/render/effects.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_template.h"

namespace wf {

// Turns the layer names into a bit mask, stores it in the shared graph's settings and scans.
// Colliders made after this call are not in the scan, hence the scanner's place after the ground
// and walls.
void NavGraphScanner::Awake() {
  NavGraph& graph = NavGraph::Instance();
  // One bit per layer: names that resolve to layers 8 and 10 give 256 + 1024 = 1280. A name with
  // no layer is skipped.
  std::uint32_t mask = 0;
  for (const std::string& name : layers)
    if (int layer = Layers::NameToLayer(name); layer >= 0) mask |= 1u << layer;
  // An empty list means every layer, but a list of only unknown names keeps the mask 0, which
  // selects none. The mask has to be set before Scan, which takes no arguments.
  graph.settings.layerMask = layers.empty() ? 0xffffffffu : mask;
  graph.Scan();
}

namespace {
// The look fields every effect renderer shares: {"shader": "Wavefall/Particle"}, a tint, {"texture": "..."}.
template <class T>
TypeBuilder<T>& LookFields(TypeBuilder<T>& type) {
  // The address of an inherited member has the base class's pointer type; the casts turn it into a
  // pointer to a member of T, the type being built. Returning the builder lets the caller go on
  // chaining its own fields.
  return type.Field("shader", static_cast<Ref<Shader> T::*>(&T::shader))
      .Field("tint", static_cast<Color T::*>(&T::tint))
      .Field("texture", static_cast<Ref<Texture> T::*>(&T::texture));
}
}  // namespace

void RegisterStoredTypes() {
  // ModelView stands for the whole set: once it is registered, a repeated call returns without
  // registering anything twice.
  if (TypeRegistry::Instance().Find("ModelView")) return;
  // The return type is spelled out so that the lambda yields a plain Object pointer, whatever
  // pointer type Find returns.
  SetTemplateNameLookup("shader", [](std::string_view name) -> Object* { return Shader::Find(name); });
  SetTemplateNameLookup("font", [](std::string_view name) { return FindFont(name); });
  SetTemplateNameLookup("atlas", [](std::string_view name) { return FindAtlas(name); });
  SetTemplateNameLookup("texture", [](std::string_view name) { return FindTexture(name); });
  TypeBuilder<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("backgroundColor", &Camera::backgroundColor);
  TypeBuilder<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity);
  // The size is registered as a property, so a stored value goes through set_size instead of being
  // written straight into a member; the sphere's radius is handled the same way. The casts serve
  // inherited members, as in LookFields.
  TypeBuilder<BoxCollider>("BoxCollider")
      .Field("center", static_cast<Vector3 BoxCollider::*>(&BoxCollider::center))
      .Field("isTrigger", static_cast<bool BoxCollider::*>(&BoxCollider::isTrigger))
      .Property<&BoxCollider::size, &BoxCollider::set_size>("size");
  TypeBuilder<SphereCollider>("SphereCollider")
      .Field("center", static_cast<Vector3 SphereCollider::*>(&SphereCollider::center))
      .Field("isTrigger", static_cast<bool SphereCollider::*>(&SphereCollider::isTrigger))
      .Property<&SphereCollider::radius, &SphereCollider::set_radius>("radius");
  // Registered without fields: a template can carry the component but sets nothing on it through
  // this entry.
  TypeBuilder<Seeker>("Seeker");
  TypeBuilder<ModelView>("ModelView")
      .Field("model", &ModelView::model)
      .Field("scale", &ModelView::scale)
      .Field("rotation", &ModelView::rotation);
  // A named builder, because LookFields takes a non-const reference, which a temporary cannot bind
  // to. The trail and the line need the same.
  TypeBuilder<ParticleSystem> particles("ParticleSystem");
  LookFields(particles)
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
      .Field("fadeOut", &ParticleSystem::fadeOut)
      .Field("worldSimulation", &ParticleSystem::worldSimulation)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("coneAngle", &ParticleSystem::coneAngle);
  TypeBuilder<TrailRenderer> trail("TrailRenderer");
  LookFields(trail)
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting);
  TypeBuilder<LineRenderer> line("LineRenderer");
  LookFields(line)
      .Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor);
  TypeBuilder<CameraMotionBlur>("CameraMotionBlur")
      .Field("previewScale", &CameraMotionBlur::previewScale)
      .Field("maxVelocity", &CameraMotionBlur::maxVelocity);
  TypeBuilder<Animation>("Animation")
      .Field("defaultClipName", &Animation::defaultClipName)
      .Field("playAutomatically", &Animation::playAutomatically);
  TypeBuilder<KeyedClip>("KeyedClip")
      .Field("clipName", &KeyedClip::clipName)
      .Field("path", &KeyedClip::path)
      .Field("times", &KeyedClip::times)
      .Field("positions", &KeyedClip::positions)
      .Field("rotations", &KeyedClip::rotations)
      .Field("eventTimes", &KeyedClip::eventTimes)
      .Field("eventFunctions", &KeyedClip::eventFunctions);
  TypeBuilder<NavGraphScanner>("NavGraphScanner").Field("layers", &NavGraphScanner::layers);
}

}  // namespace wf
