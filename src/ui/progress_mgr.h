// The cast bars over units' heads.
#pragma once

#include "platform/scene/scene_object.h"

namespace game {

class ProgressMgr {
 public:
  static ProgressMgr& Instance();
  // Finds the bars' parent, "UI Root/UIBY3D/Progress".
  void Init();

  wf::Ref<wf::SceneObject> parent;
};

}  // namespace game
