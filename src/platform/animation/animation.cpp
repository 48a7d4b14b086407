/*
 * Plays keyframe clips on a tree of transforms and blends those that play together. Each Update
 * passes the frame time to Sample, which moves fades and clip times, fires the events passed and
 * calls Apply to pose the bones. bindingPaths_ and bindings_ run in parallel, one entry per bone
 * path, and each state remembers which entry its curves use. AddClip extends the paths and empties
 * the bindings, so the next Apply finds the bones again.
 */
#include "platform/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/base/clock.h"

namespace wf {

namespace {

// Needs ascending times, one per value. Outside the keys the end values hold. With times 0, 1, 3
// and t = 2, upper_bound finds the key at 3, so lo is the key at 1 and f is (2 - 1) / 2 = 0.5. The
// two early returns keep both indices in range.
template <class T, class Mix>
T SampleKeys(const std::vector<float>& times, const std::vector<T>& values, float t, Mix mix) {
  if (values.empty()) return T{};
  if (t <= times.front() || values.size() == 1) return values.front();
  if (t >= times.back()) return values.back();
  auto it = std::upper_bound(times.begin(), times.end(), t);
  std::size_t hi = static_cast<std::size_t>(it - times.begin()), lo = hi - 1;
  float span = times[hi] - times[lo];
  float f = span > 0 ? (t - times[lo]) / span : 0;
  return mix(values[lo], values[hi], f);
}

}  // namespace

void Animation::AddClip(AnimationClip* clip, std::string name) {
  if (!clip) return;
  if (name.empty()) name = clip->name;
  // A name already in use gets the new clip in its existing state, so its time and weight carry on
  // and pointers to that state stay valid.
  AnimationState* existing = (*this)[name];
  auto state = std::make_unique<AnimationState>();
  AnimationState& s = existing ? *existing : *state;
  s.name_ = name;
  s.clip_ = Ref<AnimationClip>(clip);
  s.wrapMode = clip->wrapMode;
  if (!existing) states_.push_back(std::move(state));
  if (defaultClipName.empty()) defaultClipName = name;
  for (const BoneCurve& curve : clip->curves)
    if (std::find(bindingPaths_.begin(), bindingPaths_.end(), curve.path) == bindingPaths_.end())
      bindingPaths_.push_back(curve.path);
  bindings_.clear();  // resolved again on the next sample
}

AnimationState* Animation::operator[](std::string_view name) {
  for (auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

AnimationClip* Animation::clip() const {
  for (auto& s : states_)
    if (s->name_ == defaultClipName) return s->clip();
  return nullptr;
}

// An unknown name changes nothing. The target is not rewound: it goes on from its present time,
// while the others return to zero. Apply poses it at once, without waiting for the next Update.
bool Animation::Play(std::string_view name) {
  AnimationState* target = (*this)[name];
  if (!target) return false;
  for (auto& s : states_) {
    if (s.get() == target) continue;
    s->playing = s->enabled = false;
    s->weight = s->fadeTarget = 0;
    s->time = 0;
  }
  target->playing = target->enabled = true;
  target->weight = target->fadeTarget = 1;
  target->fadeSpeed = 0;
  Apply();
  return true;
}

bool Animation::Play() { return Play(defaultClipName); }

void Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* target = (*this)[name];
  if (!target) return;
  if (fadeLength <= 0) {
    Play(name);
    return;
  }
  // Weight per second: a fade of 0.5 s gives 2, so a step of 0.1 s moves a weight by 0.2.
  float rate = 1 / fadeLength;
  for (auto& s : states_) {
    if (s.get() == target) continue;
    s->fadeTarget = 0;
    s->fadeSpeed = rate;
  }
  // A target that is still playing keeps its weight, so turning back in the middle of a fade does
  // not jump.
  if (!target->playing) target->weight = 0;
  target->playing = target->enabled = true;
  target->fadeTarget = 1;
  target->fadeSpeed = rate;
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = (*this)[name]) s->time = 0;
}

void Animation::Rewind() {
  for (auto& s : states_) s->time = 0;
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->playing = s->enabled = false;
    s->weight = s->fadeTarget = 0;
    s->time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = (*this)[name]) {
    s->playing = s->enabled = false;
    s->weight = s->fadeTarget = 0;
    s->time = 0;
  }
}

bool Animation::IsPlaying(std::string_view name) const {
  for (auto& s : states_)
    if (s->name_ == name) return s->playing;
  return false;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->playing; });
}

void Animation::AddEventListener(const EventListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void Animation::RemoveEventListener(const EventListener& listener) { std::erase(listeners_, listener); }

// s.time itself is not wrapped, only the moment used for the pose. The second fmod handles
// negative times: with len 2, -0.5 becomes -0.5 + 2 = 1.5. A clip without length stays at 0, which
// avoids fmod by zero.
float Animation::Wrapped(const AnimationState& s, float t) const {
  float len = s.length();
  if (len <= 0) return 0;
  AnimWrap mode = s.wrapMode == AnimWrap::Default ? wrapMode : s.wrapMode;
  switch (mode) {
    case AnimWrap::Loop: return std::fmod(std::fmod(t, len) + len, len);
    case AnimWrap::PingPong: return PingPong(t, len);
    default: return std::clamp(t, 0.0f, len);
  }
}

void Animation::FireEvents(AnimationState& s, float from, float to) {
  AnimationClip* c = s.clip();
  if (!c || c->events.empty() || to <= from) return;
  // A zero length would divide by zero below and keep a looping event from ever advancing.
  float len = c->length > 0 ? c->length : 1;
  AnimWrap mode = s.wrapMode == AnimWrap::Default ? wrapMode : s.wrapMode;
  // Only a clip that goes round passes its events again; one held on its last frame passed them once.
  bool laps = mode == AnimWrap::Loop || mode == AnimWrap::PingPong;
  // A step covers from up to but not including to. For a loop of length 2 with an event at 0.5, a
  // step from 1.5 to 4.6 starts in lap 0, skips 0.5, fires at 2.5 and 4.5 and ends at 6.5. Playing
  // backwards fires nothing.
  for (const AnimationEvent& e : c->events) {
    // Events of every lap passed during this step, in time order.
    float lap = laps ? std::floor(from / len) : 0;
    for (float at = lap * len + e.time;; at += len) {
      // A moment at the very end of a clip that goes round once is passed by the step that reaches the end.
      const bool atTheEnd = !laps && at >= len && from < len && to >= len;
      if (at >= to && !atTheEnd) break;
      if (at >= from) {
        // A copy, because a listener may add or remove listeners while the loop runs.
        auto listeners = listeners_;
        for (auto& l : listeners) l(e.functionName, e.stringParameter);
        // The object's components hear the moment too, by the method of its name: a template's animation calls
        // its own behaviours that way.
        if (IsAlive())
          gameObject().SendMessage(e.functionName, e.stringParameter.empty() ? Value() : Value(e.stringParameter));
      }
      if (!laps) break;
    }
  }
}

void Animation::Sample(float seconds) {
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.playing) continue;
    // Fades follow the length of the step, not the clip's speed, and also advance while a state is
    // disabled. min and max stop the weight at its target; a state that has faded to zero stops
    // here without firing events.
    if (s.fadeSpeed > 0 && s.weight != s.fadeTarget) {
      float step = s.fadeSpeed * std::fabs(seconds);
      s.weight =
          s.weight < s.fadeTarget ? std::min(s.fadeTarget, s.weight + step) : std::max(s.fadeTarget, s.weight - step);
      if (s.weight <= 0 && s.fadeTarget <= 0) {
        s.playing = s.enabled = false;
        s.time = 0;
        continue;
      }
    }
    if (!s.enabled) continue;  // frozen: keeps its time and leaves the pose as it is
    float from = s.time;
    s.time += seconds * s.speed;
    FireEvents(s, from, s.time);
  }
  Apply();
  // A clip that plays once stops after it has posed its last frame.
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    AnimWrap mode = s.wrapMode == AnimWrap::Default ? wrapMode : s.wrapMode;
    if (s.playing && s.enabled && (mode == AnimWrap::Once || mode == AnimWrap::Default) && s.time >= s.length()) {
      s.playing = s.enabled = false;
      s.weight = s.fadeTarget = 0;
      s.time = 0;
    }
  }
}

// The place of a curve's path among the bound ones, remembered per state so that a frame compares one path a
// curve instead of searching them all; a clip changed since is looked up afresh.
std::size_t Animation::BindingOf(AnimationState& s, std::size_t curve, const std::string& path) const {
  // The stored index counts only if its path still matches. The filler, bindingPaths_.size(),
  // stands for unknown, and the same value is returned for a path that is not bound, which Apply
  // then skips.
  if (curve < s.curveBindings_.size()) {
    std::size_t known = s.curveBindings_[curve];
    if (known < bindingPaths_.size() && bindingPaths_[known] == path) return known;
  } else {
    s.curveBindings_.resize(curve + 1, bindingPaths_.size());
  }
  auto at =
      static_cast<std::size_t>(std::find(bindingPaths_.begin(), bindingPaths_.end(), path) - bindingPaths_.begin());
  s.curveBindings_[curve] = at;
  return at;
}

void Animation::Apply() {
  if (bindings_.size() != bindingPaths_.size()) {
    bindings_.clear();
    for (const std::string& path : bindingPaths_) {
      // Paths are relative to this transform, and the empty path is the transform itself. A bone
      // that is not found is skipped until the bindings are rebuilt.
      Transform* bone = path.empty() ? &transform() : transform().Find(path);
      bindings_.push_back({Ref<Transform>(bone), {}, {1, 0, 0, 0}, {1, 1, 1}, 0});
    }
  }
  for (Binding& b : bindings_) b.weight = 0;
  bool any = false;
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    AnimationClip* c = s.clip();
    if (!c || !s.playing || !s.enabled || s.weight <= 0) continue;
    float t = Wrapped(s, s.time);
    for (std::size_t k = 0; k < c->curves.size(); ++k) {
      const BoneCurve& curve = c->curves[k];
      std::size_t at = BindingOf(s, k, curve.path);
      if (at >= bindings_.size()) continue;  // a curve added to the clip after it was given: no bone of its own
      Binding& b = bindings_[at];
      if (!b.bone) continue;
      Transform& bone = *b.bone;
      // A channel without keys contributes the bone's present value. Bones are written only after
      // all states are summed, so this is still the pose from before this call.
      Vector3 p = curve.positions.empty() ? bone.localPosition()
                                          : SampleKeys(curve.positionTimes, curve.positions, t,
                                                       [](Vector3 a, Vector3 c2, float f) { return a + (c2 - a) * f; });
      Quaternion r = curve.rotations.empty()
                         ? bone.localRotation()
                         : SampleKeys(curve.rotationTimes, curve.rotations, t,
                                      [](Quaternion a, Quaternion c2, float f) { return glm::slerp(a, c2, f); });
      Vector3 sc = curve.scales.empty() ? bone.localScale()
                                        : SampleKeys(curve.scaleTimes, curve.scales, t,
                                                     [](Vector3 a, Vector3 c2, float f) { return a + (c2 - a) * f; });
      // Only the weight was reset above, so the first contribution must overwrite the sums left
      // from the last call.
      if (b.weight == 0) {
        b.position = p * s.weight, b.rotation = r * s.weight, b.scale = sc * s.weight;
      } else {
        // q and -q are the same rotation, but summed with opposite signs they would cancel out.
        if (glm::dot(b.rotation, r) < 0) r = -r;  // blend along the short way round
        b.position += p * s.weight;
        b.rotation = Quaternion(b.rotation.w + r.w * s.weight, b.rotation.x + r.x * s.weight,
                                b.rotation.y + r.y * s.weight, b.rotation.z + r.z * s.weight);
        b.scale += sc * s.weight;
      }
      b.weight += s.weight;
      any = true;
    }
  }
  if (!any) return;
  for (Binding& b : bindings_) {
    if (b.weight <= 0 || !b.bone) continue;
    // Dividing by the total lets weights add up to anything: positions 4 at weight 0.25 and 10 at
    // 0.5 sum to 6, and 6 / 0.75 gives 8. Normalizing does the same for the rotation. It also
    // means that a bone driven by a single fading clip takes that clip's full pose.
    float inv = 1 / b.weight;
    b.bone->set_localPosition(b.position * inv);
    b.bone->set_localRotation(glm::normalize(b.rotation));
    b.bone->set_localScale(b.scale * inv);
  }
}

void Animation::Start() {
  // AddClip makes the first clip the default when none is named, so an empty name here means that
  // there is nothing to start.
  if (playAutomatically && !defaultClipName.empty()) Play();
}

void Animation::Update() { Sample(Clock::Instance().deltaTime()); }

}  // namespace wf
