// The one entry through which the system steers the battle camera: skill close-ups, the team-skill camera, shakes,
// glides and locked views. A component on the fight scene's main camera, reached through `instance`.
#pragma once

#include "platform/scene/scene_object.h"

namespace game {

class CameraHelper : public wf::Component {
 public:
  static constexpr const char* MOVE_COMPLETE = "Camera_MOVE_COMPLETE";
  static constexpr const char* CHANGE_TARGET_COMPLETE = "CHANGE_TARGET_COMPLETE";

  // The live helper of the fight scene; null without one.
  static CameraHelper* instance();

  // A close-up runs, from its start until the field of view is back at its normal width.
  bool inScaler() const { return bInScaler; }
  bool bInScaler = false;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
