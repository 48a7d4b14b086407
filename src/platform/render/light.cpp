#include "platform/render/light.h"

#include "platform/base/application.h"
#include "platform/scene/scene.h"

namespace wf {

namespace {
struct Ambient {
  Color color{0.45f, 0.47f, 0.52f, 1};
};

Light* FindLight(SceneObject& object) {
  if (!object.activeSelf()) return nullptr;
  // Asked every frame over the whole scene: the components are looked at in place, with no list made for each.
  for (const auto& c : object.components())
    if (c->IsAlive())
      if (auto* light = dynamic_cast<Light*>(c.get()); light && light->enabled()) return light;
  for (int i = 0; i < object.transform().childCount(); ++i)
    if (Light* l = FindLight(object.transform().GetChild(i)->gameObject())) return l;
  return nullptr;
}
}  // namespace

Color& RenderSettings::ambientLight() { return Lazy<Ambient>().color; }

Light* Light::main() {
  auto& world = SceneWorld::Instance();
  for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
    for (SceneObject* root : scene->GetRootGameObjects())
      if (Light* l = FindLight(*root)) return l;
  return nullptr;
}

}  // namespace wf
