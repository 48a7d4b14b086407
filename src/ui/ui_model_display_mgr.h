// Shows 3D models inside the UI on two stages, heroes and pets. A component on the scene object
// "UI_ModelDisplay", made on first read and kept across scene loads.
#pragma once

#include "platform/scene/scene_object.h"

namespace game {

class UIModelDisplayMgr : public wf::Component {
 public:
  static UIModelDisplayMgr& Instance();
  // Makes each stage once; a second call leaves one of each.
  void Init();

  wf::Ref<wf::SceneObject> heroStage;
  wf::Ref<wf::SceneObject> petStage;
  int heroModelId = -1;
  int petModelId = -1;
};

}  // namespace game
