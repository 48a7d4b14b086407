/*
 * Checks a component's key and event arrays as it wakes, builds one AnimationClip with a single
 * curve from them, and hands that clip to the Animation on the same object while keeping ownership
 * of it.
 */
#include "platform/animation/keyed_clip.h"

#include <algorithm>

#include "platform/base/error.h"

namespace wf {

namespace {

// A count of zero passes, since a clip may leave out positions or rotations; otherwise there must
// be exactly one value for each key time.
void CheckKeys(std::size_t count, std::size_t keys, const std::string& clip, const char* what) {
  if (count != 0 && count != keys)
    throw Error("clip " + clip + " has " + std::to_string(count) + " " + what + " for " + std::to_string(keys) +
                " key times");
}

}  // namespace

void KeyedClip::Awake() {
  CheckKeys(positions.size(), times.size(), clipName, "positions");
  CheckKeys(rotations.size(), times.size(), clipName, "rotations");
  if (eventTimes.size() != eventFunctions.size())
    throw Error("clip " + clipName + " has " + std::to_string(eventTimes.size()) + " event times for " +
                std::to_string(eventFunctions.size()) + " functions");
  if (!std::is_sorted(times.begin(), times.end())) throw Error("clip " + clipName + " has key times out of order");

  clip_ = std::make_unique<AnimationClip>();
  clip_->name = clipName;
  BoneCurve curve;
  curve.path = path;
  if (!positions.empty()) {
    curve.positionTimes = times;
    curve.positions = positions;
  }
  if (!rotations.empty()) {
    curve.rotationTimes = times;
    for (const Vector3& euler : rotations) curve.rotations.push_back(Euler(euler));
  }
  clip_->curves.push_back(std::move(curve));
  // The length is the latest key or event: keys at 0 and 1.5 with an event at 2 give 2, so the
  // event lies within the clip.
  for (float t : times) clip_->length = std::max(clip_->length, t);
  for (std::size_t i = 0; i < eventTimes.size(); ++i) {
    clip_->events.push_back({eventTimes[i], eventFunctions[i], {}});
    clip_->length = std::max(clip_->length, eventTimes[i]);
  }

  auto* animation = gameObject().GetComponent<Animation>();
  if (!animation) animation = gameObject().AddComponent<Animation>();
  animation->AddClip(clip_.get());
}

}  // namespace wf
