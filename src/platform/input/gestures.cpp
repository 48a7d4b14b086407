#include "platform/input/gestures.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/input/touch_input.h"
#include "platform/scene/scene.h"

namespace wf {

Gestures& Gestures::Instance() { return Lazy<Gestures>(); }

Gestures::Gestures() {
  SceneWorld::Instance().AddFrameHook(Action::Bind<&Gestures::Step>(this));
  hooked_ = true;
}

Gestures::~Gestures() {
  if (hooked_ && Application::Current().Find<SceneWorld>())
    SceneWorld::Instance().RemoveFrameHook(Action::Bind<&Gestures::Step>(this));
}

bool Gestures::IsPointerOverUI() const { return IsOverUI(Input::Instance().pointerPosition()); }

template <class H, class G>
void Gestures::Raise(const std::vector<H>& list, const G& gesture) {
  for (const H& h : std::vector<H>(list)) {
    try {
      h(gesture);
    } catch (const std::exception& e) {
      AppLog::Instance().Error(std::string("gesture listener: ") + e.what());
    }
  }
}

void Gestures::Step() { Recognise(); }

void Gestures::Recognise() {
  const Input& input = Input::Instance();
  const float now = Clock::Instance().realtimeSinceStartup();
  const float tolerance = tapMoveCm / 2.54f * dpi;
  std::vector<Finger> tapped;
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& t = input.GetTouch(i);
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == t.fingerId; });
    if (t.phase == TouchPhase::Began) {
      if (filter_ && !filter_(t.fingerId, t.position)) continue;
      if (IsOverUI(t.position)) continue;
      fingers_.push_back({t.fingerId, t.position, t.beganAt, true});
      lastPinchDistance_ = -1;
      continue;
    }
    if (it == fingers_.end()) continue;
    if (glm::distance(t.position, it->start) > tolerance) it->tapPossible = false;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      if (t.phase == TouchPhase::Ended && it->tapPossible && now - it->beganAt <= maxTapSeconds && fingers_.size() == 1)
        tapped.push_back({it->id, t.position, it->beganAt, true});
      fingers_.erase(it);
      lastPinchDistance_ = -1;
    }
  }
  // A finger that the input no longer knows (a reset, a lost release) is dropped.
  std::erase_if(fingers_, [&](const Finger& f) { return input.FindTouch(f.id) == nullptr; });

  if (fingers_.size() >= 2) {
    for (Finger& f : fingers_) f.tapPossible = false;  // two fingers down is a pinch, never a tap
    Vector2 a = input.FindTouch(fingers_[0].id)->position, b = input.FindTouch(fingers_[1].id)->position;
    const float distance = glm::distance(a, b);
    if (lastPinchDistance_ >= 0 && distance != lastPinchDistance_) {
      PinchGesture p;
      p.fingerCount = static_cast<int>(fingers_.size());
      p.center = (a + b) * 0.5f;
      p.deltaPixels = distance - lastPinchDistance_;
      p.deltaCm = p.deltaPixels / dpi * 2.54f;
      Raise(pinches_, p);
    }
    lastPinchDistance_ = distance;
  }
  if (float wheel = input.wheelDelta(); wheel != 0) {
    Vector2 at = input.pointerPosition();
    if ((!filter_ || filter_(Input::kMouseFinger, at)) && !IsOverUI(at)) {
      PinchGesture p;
      p.center = at;
      p.deltaPixels = wheel * wheelNotchPixels;
      p.deltaCm = p.deltaPixels / dpi * 2.54f;
      Raise(pinches_, p);
    }
  }
  for (const Finger& f : tapped) {
    TapGesture tap;
    tap.position = f.start;
    tap.fingerId = f.id;
    const bool second = now - lastTapAt_ <= doubleTapSeconds && glm::distance(f.start, lastTapAtPosition_) <= tolerance;
    tap.tapCount = second ? 2 : 1;
    Raise(taps_, tap);
    if (second) {
      Raise(doubleTaps_, tap);
      lastTapAt_ = -1000;  // a third tap starts a new pair
    } else {
      lastTapAt_ = now;
      lastTapAtPosition_ = f.start;
    }
  }
}

}  // namespace wf
