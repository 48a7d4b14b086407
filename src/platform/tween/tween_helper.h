// The tweening helper, apart from the tween components: moves, turns, scales or shakes an object over game time,
// after a delay, with linear or exponential ease-out (the default) easing. A move, a turn and a shake may run at
// once on one object (the shake rides on the move); a new tween of a kind replaces the running one of that kind.
// The completion callback runs after the tween has ended, so it may start the next one. It dies with its object.
#pragma once

#include <cstdint>

#include "platform/base/delegate.h"
#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {

struct TweenHelperArgs {
  enum class Ease : std::uint8_t { Linear, EaseOutExpo };
  float time = 1;
  float delay = 0;
  Ease ease = Ease::EaseOutExpo;
  bool isLocal = false;
  Action onComplete;
};

class TweenHelper : public Component {
 public:
  enum class Kind : std::uint8_t { Move, Rotate, Scale, Shake };

  static TweenHelper* MoveTo(SceneObject* object, Vector3 position, TweenHelperArgs args = {});
  static TweenHelper* RotateTo(SceneObject* object, Vector3 eulerDegrees, TweenHelperArgs args = {});
  static TweenHelper* ScaleTo(SceneObject* object, Vector3 scale, TweenHelperArgs args = {});
  // Shakes the position by up to `amount` on each axis, fading to nothing over the time.
  static TweenHelper* ShakePosition(SceneObject* object, Vector3 amount, TweenHelperArgs args = {});
  // Cancels every running tween of the object (or of one kind); no completion callback runs.
  static void Stop(SceneObject* object);
  static void Stop(SceneObject* object, Kind kind);
  static int Count(SceneObject* object);

  Kind kind() const { return kind_; }
  bool isRunning() const { return IsAlive() && !done_; }
  // The shake's offset now, which a move keeps on top of its path.
  Vector3 shakeOffset() const { return offset_; }

  void Update() override;
  void OnDestroy() override;

 private:
  static TweenHelper* Start(SceneObject* object, Kind kind, Vector3 target, TweenHelperArgs args);
  void Begin();
  void Apply(float t);
  Vector3 ShakeOffsetOnObject() const;
  Kind kind_ = Kind::Move;
  Vector3 target_{0, 0, 0};
  Vector3 from_{0, 0, 0};
  Vector3 offset_{0, 0, 0};
  TweenHelperArgs args_;
  float elapsed_ = 0;
  bool begun_ = false;
  bool done_ = false;
};

}  // namespace wf
