// Tween components: a value on their object runs from `from` to `to` over `duration` seconds after `delay`. They
// keep to these rules, which panels rely on:
// - nothing is applied during the delay, unless the tween is reset, which applies the start value at once;
// - playing forward never rewinds: a running tween runs on, a finished one jumps to its end;
// - several on one object apply in component order; a finished one switches itself off;
// - the duration may change while it plays (0 finishes on the next step);
// - a finish callback may destroy its tween or its object.
// They run on real time unless told otherwise.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/delegate.h"
#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {

class UITweener : public Component {
 public:
  enum class Method : std::uint8_t { Linear, EaseIn, EaseOut, EaseInOut };
  enum class Style : std::uint8_t { Once, Loop, PingPong };

  Method method = Method::Linear;
  Style style = Style::Once;
  // Keys (time, value) on 0..1 shaping the factor; empty leaves it straight.
  std::vector<std::pair<float, float>> animationCurve;
  bool ignoreTimeScale = true;
  float delay = 0;
  float duration = 1;
  int tweenGroup = 0;
  std::vector<Action> onFinished;
  void AddOnFinished(const Action& a);
  void RemoveOnFinished(const Action& a);
  void SetOnFinished(const Action& a);

  float tweenFactor() const { return factor_; }
  void set_tweenFactor(float f);
  // +1 forward, -1 backward.
  int direction() const { return forward_ ? 1 : -1; }
  float amountPerDelta() const;

  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Toggle() { Play(!forward_); }
  // Back to the start of the current direction, applied at once; the delay counts again on the next play.
  void ResetToBeginning();
  // Applies the value at a factor (shaped by the method and curve).
  void Sample(float factor, bool isFinished);
  float Shape(float factor) const;

  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {}

  void Update() override;

  // Takes over the object's tween of this type (group 0), or adds one: started afresh, once, with no callbacks.
  template <class T>
  static T* Begin(SceneObject* object, float duration);

 protected:
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  // The object's tween of this type in group 0, or a new one; the typed starts set their ends on it before Restart.
  template <class T>
  static T* FindOrAdd(SceneObject* object);
  void Restart(float newDuration);

 private:
  void Finish();
  float factor_ = 0;
  bool forward_ = true;
  bool started_ = false;
  float startTime_ = 0;
};

class TweenPosition : public UITweener {
 public:
  Vector3 from{0, 0, 0}, to{0, 0, 0};
  bool worldSpace = false;
  Vector3 value() const;
  void set_value(Vector3 v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenPosition* Begin(SceneObject* object, float duration, Vector3 position, bool worldSpace = false);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

class TweenScale : public UITweener {
 public:
  Vector3 from{1, 1, 1}, to{1, 1, 1};
  Vector3 value() const { return transform().localScale(); }
  void set_value(Vector3 v) { transform().set_localScale(v); }
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenScale* Begin(SceneObject* object, float duration, Vector3 scale);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

// Fades the widget on its object, else the panel there.
class TweenAlpha : public UITweener {
 public:
  float from = 1, to = 1;
  float value() const;
  void set_value(float a);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenAlpha* Begin(SceneObject* object, float duration, float alpha);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

template <class T>
T* UITweener::FindOrAdd(SceneObject* object) {
  for (T* t : object->GetComponents<T>())
    if (t->tweenGroup == 0) return t;
  return object->AddComponent<T>();
}

template <class T>
T* UITweener::Begin(SceneObject* object, float duration) {
  T* tween = FindOrAdd<T>(object);
  tween->Restart(duration);
  return tween;
}

}  // namespace wf
