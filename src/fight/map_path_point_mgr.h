// The level's march points as scene objects, one a point, named by the point's number.
#pragma once

#include <vector>

#include "platform/scene/scene_object.h"

namespace game {

class MapPathPointMgr : public wf::Component {
 public:
  // The started one; none until it starts and again once its object is gone with the scene.
  static wf::Ref<MapPathPointMgr>& Instance();

  void Start() override;

  std::vector<wf::Ref<wf::SceneObject>> targetObjs;
};

}  // namespace game
