// Clip players: an Animation component holds named clip states and poses the transforms below it. Several
// states can blend while a cross-fade runs; a state keeps its speed between plays. Sampling costs only the bones a
// clip moves; skinning is paid later, when the mesh is drawn or baked.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/delegate.h"
#include "platform/base/maths.h"
#include "platform/base/object.h"
#include "platform/scene/scene_object.h"

namespace wf {

enum class AnimWrap : std::uint8_t { Default, Once, Loop, PingPong, ClampForever };

// Keys of one bone: times in seconds, values linearly interpolated (rotations by slerp).
struct BoneCurve {
  std::string path;  // child path from the animated object, "hips/spine"
  std::vector<float> rotationTimes;
  std::vector<Quaternion> rotations;
  std::vector<float> positionTimes;
  std::vector<Vector3> positions;
  std::vector<float> scaleTimes;
  std::vector<Vector3> scales;
};

// A named moment in a clip. When playback passes it the Animation calls its listeners, then sends the function
// name as a message to its object's components (with the parameter, when there is one).
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
};

class AnimationClip : public Object {
 public:
  std::string name;
  float length = 0;
  float frameRate = 30;
  AnimWrap wrapMode = AnimWrap::Default;
  std::vector<BoneCurve> curves;
  std::vector<AnimationEvent> events;
};

class Animation;

class AnimationState {
 public:
  const std::string& name() const { return name_; }
  float length() const { return clip_ ? clip_->length : 0; }
  float speed = 1;
  float time = 0;
  float weight = 0;
  bool enabled = false;  // false with weight > 0 freezes the pose where it is
  AnimWrap wrapMode = AnimWrap::Default;
  float normalizedTime() const { return length() > 0 ? time / length() : 0; }
  void set_normalizedTime(float t) { time = t * length(); }
  AnimationClip* clip() const { return clip_.Alive(); }

 private:
  friend class Animation;
  std::string name_;
  Ref<AnimationClip> clip_;
  float fadeTarget = 0;
  float fadeSpeed = 0;  // weight per second towards fadeTarget
  bool playing = false;
  std::vector<std::size_t> curveBindings_;  // the binding each curve of the clip posed last, by the curve's place
};

class Animation : public Component {
 public:
  AnimWrap wrapMode = AnimWrap::Once;  // for states that have none of their own
  std::string defaultClipName;
  bool playAutomatically = true;

  void AddClip(AnimationClip* clip, std::string name = {});
  // Null when there is no state of that name.
  AnimationState* operator[](std::string_view name);
  AnimationState* GetState(std::string_view name) { return (*this)[name]; }
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }
  AnimationClip* clip() const;  // the default clip

  // Plays a state alone from where it is; false when there is none of that name.
  bool Play(std::string_view name);
  bool Play();  // the default clip
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Rewind(std::string_view name);
  void Rewind();
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  // Listeners for clip events: (event function name, string parameter).
  using EventListener = Delegate<void(const std::string&, const std::string&)>;
  void AddEventListener(const EventListener& listener);
  void RemoveEventListener(const EventListener& listener);

  // Advances every playing state by `seconds` and poses the bones. The frame loop calls Update.
  void Sample(float seconds);
  void Update() override;
  void Start() override;

 private:
  float Wrapped(const AnimationState& s, float t) const;
  void Apply();
  std::size_t BindingOf(AnimationState& s, std::size_t curve, const std::string& path) const;
  void FireEvents(AnimationState& s, float from, float to);
  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<EventListener> listeners_;
  struct Binding {
    Ref<Transform> bone;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    float weight;
  };
  std::vector<Binding> bindings_;
  std::vector<std::string> bindingPaths_;
};

}  // namespace wf
