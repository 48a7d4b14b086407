/*
 * Finds or makes the one persistent scene object and remembers it for later calls.
 */
#include "core/global_object.h"

#include "platform/scene/scene.h"

namespace game {

namespace {
struct GlobalObjectState {
  wf::Ref<wf::SceneObject> globalObject;
};
}  // namespace

wf::SceneObject* GlobalObject::GlobalObj() {
  auto& s = wf::Lazy<GlobalObjectState>();
  if (!s.globalObject) {
    // The search comes first so that an object already carrying this name is adopted, not doubled.
    wf::SceneObject* found = wf::SceneObject::Find("_GlobalObject");
    if (!found) found = wf::SceneObject::Create("_GlobalObject");
    wf::DontDestroyOnLoad(found);
    s.globalObject = found;
  }
  return s.globalObject.Alive();
}

}  // namespace game
