// The floating HP numbers over units: set up with each fight, cleared when the fight scene goes.
#pragma once

#include "platform/base/object.h"
#include "platform/scene/scene_object.h"

namespace game {

class HeadUpBloodMgr : public wf::Object {
 public:
  static HeadUpBloodMgr& Instance();
  // Finds the numbers' parent under the 3D-in-UI layer of the fight scene.
  void Init();
  void Clear();

  wf::Ref<wf::SceneObject> parent;
};

}  // namespace game
