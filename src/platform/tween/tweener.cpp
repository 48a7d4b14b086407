/*
 * Moves a factor between 0 and 1 as time passes, shapes it by easing and curve, and has the tween
 * type write the blend of its two ends to the object. A typed Begin reads the current value as the
 * start, sets the end and calls Restart; Update then advances the factor and samples it. When a
 * Once tween passes either end, Finish applies the last value, switches the component off and then
 * runs the callbacks.
 */
#include "platform/tween/tweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/widgets/ui_widget.h"

namespace wf {

void UITweener::AddOnFinished(const Action& a) {
  if (std::find(onFinished.begin(), onFinished.end(), a) == onFinished.end()) onFinished.push_back(a);
}
void UITweener::RemoveOnFinished(const Action& a) { std::erase(onFinished, a); }
void UITweener::SetOnFinished(const Action& a) { onFinished.assign(1, a); }

// NaN would pass through the clamp, so a non-finite factor becomes 0. Nothing is applied to the
// object here.
void UITweener::set_tweenFactor(float f) { factor_ = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }

// Factor change per second, signed by direction: a duration of 0.5 gives 2 forward and -2
// backward.
float UITweener::amountPerDelta() const {
  const float d = duration > 0 && std::isfinite(duration) ? 1.0f / duration : 1000.0f;
  return forward_ ? d : -d;
}

void UITweener::Play(bool forward) {
  forward_ = forward;
  set_enabled(true);
  // Not a rewind: the next step carries on from the factor where it stands (a finished one ends at once).
}

void UITweener::ResetToBeginning() {
  // Makes the next Update count the delay again from its own time.
  started_ = false;
  factor_ = forward_ ? 0.0f : 1.0f;
  Sample(factor_, false);
}

float UITweener::Shape(float val) const {
  val = std::clamp(val, 0.0f, 1.0f);
  constexpr float pi = std::numbers::pi_v<float>;
  switch (method) {
    case Method::Linear: break;
    case Method::EaseIn: val = 1.0f - std::sin(0.5f * pi * (1.0f - val)); break;
    case Method::EaseOut: val = std::sin(0.5f * pi * val); break;
    case Method::EaseInOut: val = val - std::sin(val * 2 * pi) / (2 * pi); break;
  }
  // The curve takes the eased value as its time, and fewer than two keys are ignored. Keys must
  // ascend in time, as the scan stops at the first key at or past the value. With (0,0), (0.5,1),
  // (1,0), 0.25 gives 0.5. Key values are not clamped, so a curve may overshoot the ends.
  if (animationCurve.size() >= 2) {
    const auto& k = animationCurve;
    if (val <= k.front().first) return k.front().second;
    if (val >= k.back().first) return k.back().second;
    for (std::size_t i = 1; i < k.size(); ++i)
      if (val <= k[i].first) {
        const float span = k[i].first - k[i - 1].first;
        const float t = span > 0 ? (val - k[i - 1].first) / span : 1.0f;
        return k[i - 1].second + (k[i].second - k[i - 1].second) * t;
      }
  }
  return val;
}

void UITweener::Sample(float factor, bool isFinished) { OnUpdate(Shape(factor), isFinished); }

void UITweener::Restart(float newDuration) {
  // Delay, method and time source keep their earlier settings. Callbacks are cleared, so a caller
  // adds its own after Begin.
  started_ = false;
  duration = newDuration;
  factor_ = 0;
  forward_ = true;
  style = Style::Once;
  animationCurve.clear();
  onFinished.clear();
  set_enabled(true);
  if (newDuration <= 0) {
    Sample(1, true);
    set_enabled(false);
  }
}

void UITweener::Update() {
  const Clock& clock = Clock::Instance();
  float delta = ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
  const float now = ignoreTimeScale ? clock.realtimeSinceStartup() : clock.time();
  if (!started_) {
    // The first step adds no time, so the frame before the start does not count towards the tween.
    delta = 0;
    started_ = true;
    startTime_ = now + delay;
  }
  if (now < startTime_) return;
  factor_ += duration > 0 ? amountPerDelta() * delta : (forward_ ? 1.0f : -1.0f);
  if (style == Style::Loop) {
    // Wraps both ways: 1.25 becomes 0.25, and -0.25 becomes 0.75.
    if (factor_ > 1) factor_ -= std::floor(factor_);
    if (factor_ < 0) factor_ -= std::floor(factor_);
  } else if (style == Style::PingPong) {
    if (factor_ > 1) {
      // Reflects the overshoot and turns round: 1.25 becomes 0.75, now going backward.
      factor_ = 1 - (factor_ - std::floor(factor_));
      forward_ = !forward_;
    } else if (factor_ < 0) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      forward_ = !forward_;
    }
  }
  if (style == Style::Once && (duration <= 0 || factor_ > 1 || factor_ < 0)) {
    Finish();
    return;
  }
  Sample(factor_, false);
}

void UITweener::Finish() {
  // Drops the overshoot, so 1.03 lands exactly on the end value.
  factor_ = std::clamp(factor_, 0.0f, 1.0f);
  Sample(factor_, true);
  // Must come before the callbacks: one that restarts this tween would otherwise be switched off
  // again.
  set_enabled(false);
  // A callback may destroy this tween or its object, or start it again: work from a copy and stop once gone.
  const std::vector<Action> calls = onFinished;
  for (const Action& call : calls) {
    if (!IsAlive()) break;
    try {
      call();
    } catch (const std::exception& e) {
      AppLog::Instance().Error(std::string("tween finished on ") + gameObject().name() + ": " + e.what());
    }
  }
}

// ---- position, scale, alpha

Vector3 TweenPosition::value() const { return worldSpace ? transform().position() : transform().localPosition(); }

void TweenPosition::set_value(Vector3 v) {
  if (worldSpace)
    transform().set_position(v);
  else
    transform().set_localPosition(v);
}

void TweenPosition::OnUpdate(float f, bool) { set_value(from * (1.0f - f) + to * f); }

TweenPosition* TweenPosition::Begin(SceneObject* object, float duration, Vector3 position, bool worldSpace) {
  auto* t = FindOrAdd<TweenPosition>(object);
  t->worldSpace = worldSpace;
  // Read after worldSpace is set, since value() picks its space by that flag. Both ends must be in
  // place before Restart, which samples at once for a zero duration.
  t->from = t->value();
  t->to = position;
  t->Restart(duration);
  return t;
}

void TweenScale::OnUpdate(float f, bool) { set_value(from * (1.0f - f) + to * f); }

TweenScale* TweenScale::Begin(SceneObject* object, float duration, Vector3 scale) {
  auto* t = FindOrAdd<TweenScale>(object);
  t->from = t->value();
  t->to = scale;
  t->Restart(duration);
  return t;
}

float TweenAlpha::value() const {
  if (auto* w = gameObject().GetComponent<UIWidget>()) return w->alpha();
  if (auto* p = gameObject().GetComponent<UIPanel>()) return p->alpha();
  return 1;
}

// Looks in the same order as value(), widget first. With neither present nothing is written,
// though the tween still runs to its end.
void TweenAlpha::set_value(float a) {
  if (auto* w = gameObject().GetComponent<UIWidget>())
    w->set_alpha(a);
  else if (auto* p = gameObject().GetComponent<UIPanel>())
    p->set_alpha(a);
}

void TweenAlpha::OnUpdate(float f, bool) { set_value(from + (to - from) * f); }

TweenAlpha* TweenAlpha::Begin(SceneObject* object, float duration, float alpha) {
  auto* t = FindOrAdd<TweenAlpha>(object);
  t->from = t->value();
  t->to = alpha;
  t->Restart(duration);
  return t;
}

}  // namespace wf
