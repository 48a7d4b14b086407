// Flat UI widgets that follow points of the 3D world: a world point seen by the scene's main camera becomes the
// point of the UI at the same place on screen, and back. The cameras of the moment are used; nothing is cached.
#pragma once

#include "platform/base/maths.h"
#include "platform/base/object.h"

namespace wf {
class SceneObject;
}

namespace game {

class UI3DWidgetMgr {
 public:
  // Zero when there is no main camera or no UI event camera, so widgets go to the UI origin rather than fail.
  static wf::Vector3 WorldToUI(wf::Vector3 pos);
  static wf::Vector3 UIToWorld(wf::Vector3 pos, float z);
  // The shared panel "Wideget Pool" under the UI root, made on first use (again once destroyed).
  static wf::SceneObject* GetRoot();

  static wf::Ref<wf::SceneObject>& widgetRoot();
};

}  // namespace game
