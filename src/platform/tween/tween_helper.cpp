/*
 * Moves, turns, scales or shakes a scene object over time through a component added to it for each
 * tween. Starting one cancels the unfinished tween of the same kind on that object, while
 * different kinds run side by side. Update counts the time, waits out the delay, has Begin take
 * the starting pose once, then has Apply write the pose for the current fraction. A move and a
 * shake both write the position, so they share the shake's current offset. done_ marks a tween as
 * over for all the lookups here, even while the component is still attached.
 */
#include "platform/tween/tween_helper.h"

#include <cmath>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/random.h"

namespace wf {

namespace {
// The exponential curve never quite arrives: at t = 1 it would give 1 - 2^-10, about 0.999.
// Returning t itself there lands the tween exactly on its target.
float EaseValue(TweenHelperArgs::Ease ease, float t) {
  if (ease == TweenHelperArgs::Ease::Linear || t >= 1) return t;
  return 1.0f - std::pow(2.0f, -10.0f * t);
}
// The nearest way round from one angle to another, as an end angle.
float NearAngle(float from, float to) {
  // From 350 to 10, d is -340, becomes 20, and the result is 370: the end may lie outside 0-360 so
  // that interpolation takes the short way.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return from + d;
}
}  // namespace

TweenHelper* TweenHelper::Start(SceneObject* object, Kind kind, Vector3 target, TweenHelperArgs args) {
  if (!object || !object->IsAlive()) return nullptr;
  Stop(object, kind);
  auto* h = object->AddComponent<TweenHelper>();
  h->kind_ = kind;
  h->target_ = target;
  h->args_ = std::move(args);
  // A time of zero makes Update finish the tween on its first step past the delay.
  if (!std::isfinite(h->args_.time)) h->args_.time = 0;
  return h;
}

TweenHelper* TweenHelper::MoveTo(SceneObject* o, Vector3 p, TweenHelperArgs a) {
  return Start(o, Kind::Move, p, std::move(a));
}
TweenHelper* TweenHelper::RotateTo(SceneObject* o, Vector3 e, TweenHelperArgs a) {
  return Start(o, Kind::Rotate, e, std::move(a));
}
TweenHelper* TweenHelper::ScaleTo(SceneObject* o, Vector3 s, TweenHelperArgs a) {
  return Start(o, Kind::Scale, s, std::move(a));
}
TweenHelper* TweenHelper::ShakePosition(SceneObject* o, Vector3 amount, TweenHelperArgs a) {
  return Start(o, Kind::Shake, amount, std::move(a));
}

namespace {
// A cancelled shake takes its offset along, so the object stands where its path put it.
void Cancel(TweenHelper& h, Vector3& offset, bool& done, bool local) {
  // A cancelled tween does not run its onComplete.
  done = true;
  if (offset != Vector3{0, 0, 0}) {
    Transform& t = h.transform();
    local ? t.set_localPosition(t.localPosition() - offset) : t.set_position(t.position() - offset);
    offset = {0, 0, 0};
  }
  Destroy(&h);
}
}  // namespace

void TweenHelper::Stop(SceneObject* object) {
  if (!object) return;
  for (TweenHelper* h : object->GetComponents<TweenHelper>())
    if (!h->done_) Cancel(*h, h->offset_, h->done_, h->args_.isLocal);
}

void TweenHelper::Stop(SceneObject* object, Kind kind) {
  if (!object) return;
  for (TweenHelper* h : object->GetComponents<TweenHelper>())
    if (h->kind_ == kind && !h->done_) Cancel(*h, h->offset_, h->done_, h->args_.isLocal);
}

int TweenHelper::Count(SceneObject* object) {
  int n = 0;
  if (object)
    for (TweenHelper* h : object->GetComponents<TweenHelper>()) n += h->done_ ? 0 : 1;
  return n;
}

Vector3 TweenHelper::ShakeOffsetOnObject() const {
  for (TweenHelper* h : gameObject().GetComponents<TweenHelper>())
    if (h->kind_ == Kind::Shake && !h->done_) return h->offset_;
  return {0, 0, 0};
}

void TweenHelper::Begin() {
  begun_ = true;
  Transform& t = transform();
  const bool local = args_.isLocal;
  switch (kind_) {
    // Read only once the delay is over, so the path starts from where the object is by then. A
    // running shake's offset is taken out, since Apply adds the current one back at each step.
    case Kind::Move: from_ = (local ? t.localPosition() : t.position()) - ShakeOffsetOnObject(); break;
    case Kind::Rotate: {
      from_ = local ? t.localEulerAngles() : t.eulerAngles();
      target_ = {NearAngle(from_.x, target_.x), NearAngle(from_.y, target_.y), NearAngle(from_.z, target_.z)};
      break;
    }
    case Kind::Scale: from_ = t.localScale(); break;
    case Kind::Shake: break;
  }
}

void TweenHelper::Apply(float t) {
  Transform& tr = transform();
  const bool local = args_.isLocal;
  auto setPosition = [&](Vector3 p) { local ? tr.set_localPosition(p) : tr.set_position(p); };
  const float e = EaseValue(args_.ease, t);
  switch (kind_) {
    case Kind::Move: setPosition(from_ + (target_ - from_) * e + ShakeOffsetOnObject()); break;
    case Kind::Rotate: {
      const Vector3 v = from_ + (target_ - from_) * e;
      local ? tr.set_localEulerAngles(v) : tr.set_eulerAngles(v);
      break;
    }
    case Kind::Scale: tr.set_localScale(from_ + (target_ - from_) * e); break;
    case Kind::Shake: {
      Random& r = Random::Instance();
      const float fade = 1.0f - t;
      const Vector3 next = t >= 1 ? Vector3{0, 0, 0}
                                  : Vector3{r.Range(-target_.x, target_.x), r.Range(-target_.y, target_.y),
                                            r.Range(-target_.z, target_.z)} *
                                        fade;
      const Vector3 now = local ? tr.localPosition() : tr.position();
      // Swaps the old offset for the new, keeping whatever else moved the object: at 10 with an
      // offset of 2, a next of -1 gives 7. The last step's zero offset removes the shake entirely.
      setPosition(now - offset_ + next);
      offset_ = next;
      break;
    }
  }
}

void TweenHelper::Update() {
  if (done_) return;
  elapsed_ += Clock::Instance().deltaTime();
  if (elapsed_ < args_.delay) return;
  if (!begun_) Begin();
  // With a delay of 1 and a time of 2, an elapsed 2 gives 0.5.
  const float t = args_.time > 0 ? std::min(1.0f, (elapsed_ - args_.delay) / args_.time) : 1.0f;
  Apply(t);
  if (t < 1) return;
  done_ = true;
  // args_ and the object's name are still read below, so this relies on Destroy not freeing the
  // component at once.
  Destroy(this);
  // After the end is marked, so the callback can start the next tween of this kind.
  if (args_.onComplete) {
    try {
      args_.onComplete();
    } catch (const std::exception& e) {
      AppLog::Instance().Error(std::string("tween completion on ") + gameObject().name() + ": " + e.what());
    }
  }
}

void TweenHelper::OnDestroy() { done_ = true; }

}  // namespace wf
