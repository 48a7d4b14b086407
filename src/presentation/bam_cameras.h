// A scene camera and whether it was switched on when a show took the screen over, so the show can give it back as
// it found it.
#pragma once

#include <vector>

#include "platform/base/object.h"

namespace wf {
class Camera;
}

namespace game {

struct BAMCameras {
  wf::Ref<wf::Camera> camera;
  bool initEnable = false;  // switched on when the record was made
};

// Every camera of the loaded scenes, switched on or off, on active objects or not.
std::vector<BAMCameras> RecordSceneCameras();

}  // namespace game
