// Marks the camera of a non-fight scene that the UI drives; its behaviour waits for the HUD and UI panels work.
#pragma once

#include "platform/scene/scene_object.h"

namespace game {

class UISceneCamera : public wf::Component {};

}  // namespace game
