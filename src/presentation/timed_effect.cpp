/*
 * Times delay and run on one counter that restarts between them; removal leads to OnDestroy, which
 * makes the callback.
 */
#include "presentation/timed_effect.h"

#include "platform/base/clock.h"

namespace game {

void TimedEffect::Update() {
  curtime += wf::Clock::Instance().deltaTime();
  if (!isplay && curtime >= delaytime) {
    curtime = 0;
    isplay = true;
  }
  if (isplay && curtime >= lasttime) wf::Destroy(this);
}

void TimedEffect::DestroyGameObjcet() { wf::Destroy(this); }

void TimedEffect::OnDestroy() {
  if (!timeOutCall) return;
  // Emptied before the call, so re-entry cannot fire it twice.
  auto call = std::move(timeOutCall);
  timeOutCall = nullptr;
  call();
}

}  // namespace game
