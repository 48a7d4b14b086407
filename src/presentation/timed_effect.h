// A timer that templates and the script layer put on scene objects: after `delaytime` it runs for `lasttime`, then
// takes itself off its object (the object stays) and calls its callback, once.
#pragma once

#include <functional>

#include "platform/scene/scene_object.h"

namespace game {

class TimedEffect : public wf::Component {
 public:
  float lasttime = 0;
  float delaytime = 0;
  bool isplay = false;
  float curtime = 0;
  std::function<void()> timeOutCall;

  void SetData(std::function<void()> call) { timeOutCall = std::move(call); }
  void DestroyGameObjcet();

  void Start() override { curtime = 0; }
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
