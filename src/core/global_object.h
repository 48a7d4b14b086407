// The persistent scene object "_GlobalObject" that carries the long-lived components (the frame pump, the timer
// host, the service locator, the error overlay), and the lazily made single instance.
#pragma once

#include "platform/base/application.h"
#include "platform/scene/scene_object.h"

namespace game {

class GlobalObject {
 public:
  // Found by name or made, kept across scene loads; found or made again once destroyed.
  static wf::SceneObject* GlobalObj();

  // The global object's component of type T, added only when it has none.
  template <class T>
  static T* AddComponent() {
    wf::SceneObject* o = GlobalObj();
    if (T* existing = o->GetComponent<T>()) return existing;
    return o->AddComponent<T>();
  }
};

// One T for the game, made with its default constructor on first read. It lives until the application resets.
template <class T>
class Singleton {
 public:
  static T& Instance() { return wf::Lazy<T>(); }
};

}  // namespace game
