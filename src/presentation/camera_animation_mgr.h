// The level-end camera animation, supplied by the script layer; it raises "CAMERA_PATROL_PLAY_END" at its end.
#pragma once

#include "platform/scene/scene_object.h"

namespace game {

class CameraAnimationMgr : public wf::Component {
 public:
  static constexpr const char* CAMERA_PATROL_PLAY_END = "CAMERA_PATROL_PLAY_END";
  bool IsPlaying() const { return isPlaying; }
  void Play();
  // Ends the animation and gives the scene cameras back.
  void Stop();

  bool isPlaying = false;
};

}  // namespace game
